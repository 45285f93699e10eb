/*
 * Enters the two video component types in the component registry, each under its full name with
 * the namespace.
 */
#include "engine/video/VideoComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoPluginPlayer.h"

namespace Engine {

void RegisterVideoComponents() {
    ComponentRegistry::Register<VideoPlayer>("Engine::VideoPlayer");
    ComponentRegistry::Register<VideoPluginPlayer>("Engine::VideoPluginPlayer");
}

}  // namespace Engine
