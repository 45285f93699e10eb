#include "app/mediademo/MediaDemoComponents.h"

#include "app/mediademo/ArchiveSceneLoader.h"
#include "app/mediademo/AudioLevelReport.h"
#include "app/mediademo/PhysicsDemoReport.h"
#include "engine/scene/ComponentRegistry.h"

namespace KvApp {

void RegisterMediaDemoComponents() {
    Engine::ComponentRegistry::Register<ArchiveSceneLoader>("KvApp::ArchiveSceneLoader");
    Engine::ComponentRegistry::Register<AudioLevelReport>("KvApp::AudioLevelReport");
    Engine::ComponentRegistry::Register<PhysicsDemoReport>("KvApp::PhysicsDemoReport");
}

}  // namespace KvApp
