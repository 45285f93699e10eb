/*
 * Ties nine component types to the full names by which files refer to them, so that the engine can
 * look them up by text. The calls do not depend on each other. The strings are stored data:
 * renaming a class must leave its string as it is, or files that use the old name no longer find
 * the type.
 */
#include "sdk/tof/TofViewerComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/tof/AdjustCameraFOV.h"
#include "sdk/tof/CameraRawImage.h"
#include "sdk/tof/PointCloudMeshVisualizer.h"
#include "sdk/tof/ReorientRelativeColorCamera.h"
#include "sdk/tof/TextureMapper3D.h"
#include "sdk/tof/TextureMapperRawImage.h"
#include "sdk/tof/TofDepthConfigTool.h"
#include "sdk/tof/VirtualToFCamera.h"
#include "sdk/tof/colorfulDropdown.h"

namespace Vantrix::V0::Tof {

void RegisterTofViewerComponents() {
    using Engine::ComponentRegistry;
    ComponentRegistry::Register<TextureMapperRawImage>("Vantrix::V0::Tof::TextureMapperRawImage");
    ComponentRegistry::Register<TextureMapper3D>("Vantrix::V0::Tof::TextureMapper3D");
    ComponentRegistry::Register<PointCloudMeshVisualizer>(
        "Vantrix::V0::Tof::PointCloudMeshVisualizer");
    ComponentRegistry::Register<VirtualToFCamera>("Vantrix::V0::Tof::VirtualToFCamera");
    ComponentRegistry::Register<AdjustCameraFOV>("Vantrix::V0::Tof::AdjustCameraFOV");
    ComponentRegistry::Register<ReorientRelativeColorCamera>(
        "Vantrix::V0::Tof::ReorientRelativeColorCamera");
    ComponentRegistry::Register<CameraRawImage>("Vantrix::V0::Tof::CameraRawImage");
    ComponentRegistry::Register<TofDepthConfigTool>("Vantrix::V0::Tof::TofDepthConfigTool");
    // The lower-case first letter is part of the name and has to stay.
    ComponentRegistry::Register<colorfulDropdown>("Vantrix::V0::Tof::colorfulDropdown");
}

}  // namespace Vantrix::V0::Tof
