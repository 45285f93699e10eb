#include "sdk/dadorira/DaDoriraComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/dadorira/BufferedBackgroundRenderer.h"
#include "sdk/dadorira/CustomTextureMapperRawImage.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/DaDoriraShaders.h"
#include "sdk/dadorira/DaDoriraSlamConnector.h"
#include "sdk/dadorira/DaDoriraTofConnector.h"
#include "sdk/dadorira/SampleCoordinateMapperRawImage.h"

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
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
