#include "sdk/dadorira/DaDoriraComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/dadorira/ARFaceMeshManager.h"
#include "sdk/dadorira/BodyGenerator.h"
#include "sdk/dadorira/BodyMaskHelper.h"
#include "sdk/dadorira/BodySkeletonVisualiser.h"
#include "sdk/dadorira/BufferedBackgroundRenderer.h"
#include "sdk/dadorira/CustomTextureMapperRawImage.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/DaDoriraShaders.h"
#include "sdk/dadorira/DaDoriraSlamConnector.h"
#include "sdk/dadorira/DaDoriraTofConnector.h"
#include "sdk/dadorira/LightEstimation.h"
#include "sdk/dadorira/OrbelPointDataController.h"
#include "sdk/dadorira/SampleCoordinateMapperRawImage.h"
#include "sdk/dadorira/sample/BodySkeletonVisualizer.h"
#include "sdk/dadorira/sample/RayHelper.h"
#include "sdk/dadorira/sample/SlamVisualiser.h"
#include "sdk/dadorira/sample/WorldBodyARController.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

void RegisterDaDoriraComponents() {
    RegisterDaDoriraShaders();
    Engine::ComponentRegistry::Register<BufferedBackgroundRenderer>(
        "Vantrix::ThirdParty::DaDoriraConnector::BufferedBackgroundRenderer");
    Engine::ComponentRegistry::Register<DaDoriraSessionHandler>(
        "Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler");
    Engine::ComponentRegistry::Register<DaDoriraTofConnector>(
        "Vantrix::ThirdParty::DaDoriraConnector::DaDoriraTofConnector");
    Engine::ComponentRegistry::Register<DaDoriraSlamConnector>(
        "Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSlamConnector");
    Engine::ComponentRegistry::Register<V0::DaDorira::Sample::CoordinateMapperRawImage>(
        "Vantrix::V0::DaDorira::Sample::CoordinateMapperRawImage");
    Engine::ComponentRegistry::Register<V0::DaDorira::Sample::CustomTextureMapperRawImage>(
        "Vantrix::V0::DaDorira::Sample::CustomTextureMapperRawImage");
    Engine::ComponentRegistry::Register<BodyGenerator>("Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator");
    Engine::ComponentRegistry::Register<BodySkeletonVisualiser>(
        "Vantrix::ThirdParty::DaDoriraConnector::BodySkeletonVisualiser");
    Engine::ComponentRegistry::Register<BodyMaskHelper>("Vantrix::ThirdParty::DaDoriraConnector::BodyMaskHelper");
    Engine::ComponentRegistry::Register<LightEstimation>("Vantrix::ThirdParty::DaDoriraConnector::LightEstimation");
    Engine::ComponentRegistry::Register<::OrbelPointDataController>("OrbelPointDataController");
    Engine::ComponentRegistry::Register<::ARFaceMeshManager>("ARFaceMeshManager");
    Engine::ComponentRegistry::Register<::Common::BodySkeletonVisualizer>("Common::BodySkeletonVisualizer");
    Engine::ComponentRegistry::Register<::BodyARSample::WorldBodyARController>("BodyARSample::WorldBodyARController");
    Engine::ComponentRegistry::Register<::SlamVisualiser>("SlamVisualiser");
    Engine::ComponentRegistry::Register<::RayHelper>("RayHelper");
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
