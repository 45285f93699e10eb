/*
 * Ties three demo component classes to the text keys under which the engine's registry knows them,
 * so a renamed class keeps its key until the string changes too.
 */
#include "app/dadoriademo/DaDoriraDemoComponents.h"

#include "app/dadoriademo/MarkersReport.h"
#include "app/dadoriademo/PlaneTapDemo.h"
#include "app/dadoriademo/TrackablesReport.h"
#include "engine/scene/ComponentRegistry.h"

namespace KvApp {

void RegisterDaDoriraDemoComponents() {
    Engine::ComponentRegistry::Register<MarkersReport>("KvApp::MarkersReport");
    Engine::ComponentRegistry::Register<PlaneTapDemo>("KvApp::PlaneTapDemo");
    Engine::ComponentRegistry::Register<TrackablesReport>("KvApp::TrackablesReport");
}

}  // namespace KvApp
