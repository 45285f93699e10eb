/*
 * Ties the mark module's component classes to the strings that scenes know them by, then registers
 * the rotate shader. It has to run before a scene that uses those names is loaded.
 */
#include "sdk/markrecog/MarkRecogComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/markrecog/HandBrush.h"
#include "sdk/markrecog/LineMarkRenderer.h"
#include "sdk/markrecog/LineRendering.h"
#include "sdk/markrecog/MarkCamera.h"
#include "sdk/markrecog/MarkCameraTrackFollow.h"
#include "sdk/markrecog/MarkRotateShader.h"
#include "sdk/markrecog/VantrixMarkRecogManager.h"

namespace Vantrix::V0::MarkRecog {

void RegisterMarkRecogComponents() {
    using Engine::ComponentRegistry;
    // The string, not the C++ type, is what a scene refers to, so renaming a class must leave its
    // string as it is.
    ComponentRegistry::Register<VantrixMarkRecogManager>("Vantrix::V0::MarkRecog::VantrixMarkRecogManager");
    ComponentRegistry::Register<HandBrush>("Vantrix::V0::MarkRecog::HandBrush");
    ComponentRegistry::Register<LineMarkRenderer>("Vantrix::V0::MarkRecog::LineMarkRenderer");
    ComponentRegistry::Register<Sample::LineRendering>("Vantrix::V0::MarkRecog::Sample::LineRendering");
    ComponentRegistry::Register<MarkCamera>("Vantrix::V0::MarkRecog::MarkCamera");
    ComponentRegistry::Register<MarkCameraTrackFollow>("Vantrix::V0::MarkRecog::MarkCameraTrackFollow");
    MarkRotateShader::Register();
}

}  // namespace Vantrix::V0::MarkRecog
