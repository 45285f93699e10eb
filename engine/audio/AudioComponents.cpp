/*
 * Ties the two audio component types to the names under which the component registry knows them.
 */
#include "engine/audio/AudioComponents.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("Engine::AudioSource");
    ComponentRegistry::Register<AudioListener>("Engine::AudioListener");
}

}  // namespace Engine
