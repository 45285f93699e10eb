/*
 * Fills the engine's component registry with the connector's and the samples' component types,
 * each under a text key, after registering the shaders that the camera background needs.
 * Everything happens in one function, which has to run before scene or template files that name
 * these components are loaded. A new component needs its header above and a line in that function.
 */
#include "sdk/dadorira/DaDoriraComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/dadorira/ARDiscoveryLogoVisualizer.h"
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
#include "sdk/dadorira/MarkerGenerator.h"
#include "sdk/dadorira/MarkerVisualiser.h"
#include "sdk/dadorira/OrbelPointDataController.h"
#include "sdk/dadorira/PlaneGenerator.h"
#include "sdk/dadorira/PlaneVisualiser.h"
#include "sdk/dadorira/PointCloudVisualiser.h"
#include "sdk/dadorira/SampleCoordinateMapperRawImage.h"
#include "sdk/dadorira/SceneMeshVisualiser.h"
#include "sdk/dadorira/SceneMeshVisualizer.h"
#include "sdk/dadorira/TrackedPlaneVisualizer.h"
#include "sdk/dadorira/sample/BodySkeletonVisualizer.h"
#include "sdk/dadorira/sample/BuildInfo.h"
#include "sdk/dadorira/sample/CompareDaDorira.h"
#include "sdk/dadorira/sample/DaDoriraAnchoredObject.h"
#include "sdk/dadorira/sample/DaDoriraTimeStamp.h"
#include "sdk/dadorira/sample/ObjectPlacement.h"
#include "sdk/dadorira/sample/RayHelper.h"
#include "sdk/dadorira/sample/RotateAroundZAxisOnOrientationChange.h"
#include "sdk/dadorira/sample/RotateImage.h"
#include "sdk/dadorira/sample/SceneMeshARController.h"
#include "sdk/dadorira/sample/SettingsLoadFailReporter.h"
#include "sdk/dadorira/sample/SlamVisualiser.h"
#include "sdk/dadorira/sample/WorldARController.h"
#include "sdk/dadorira/sample/WorldBodyARController.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Each key is a plain string that the compiler does not compare with the type beside it. Renaming
// or moving a class therefore leaves its key as it was, and changing a key breaks the files that
// still use the old one.
void RegisterDaDoriraComponents() {
    // BufferedBackgroundRenderer finds its shaders by name in Awake, so they must be known before
    // an object with that component wakes.
    RegisterDaDoriraShaders();
    // Its DeclareFields lists the two texture sizes and the buffer length but not the materials,
    // which Awake makes when none are set.
    Engine::ComponentRegistry::Register<BufferedBackgroundRenderer>(
        "Vantrix::ThirdParty::DaDoriraConnector::BufferedBackgroundRenderer");
    Engine::ComponentRegistry::Register<DaDoriraSessionHandler>(
        "Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler");
    Engine::ComponentRegistry::Register<DaDoriraTofConnector>(
        "Vantrix::ThirdParty::DaDoriraConnector::DaDoriraTofConnector");
    Engine::ComponentRegistry::Register<DaDoriraSlamConnector>(
        "Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSlamConnector");
    Engine::ComponentRegistry::Register<PlaneGenerator>("Vantrix::ThirdParty::DaDoriraConnector::PlaneGenerator");
    Engine::ComponentRegistry::Register<PlaneVisualiser>("Vantrix::ThirdParty::DaDoriraConnector::PlaneVisualiser");
    Engine::ComponentRegistry::Register<PointCloudVisualiser>(
        "Vantrix::ThirdParty::DaDoriraConnector::PointCloudVisualiser");
    Engine::ComponentRegistry::Register<SceneMeshVisualiser>(
        "Vantrix::ThirdParty::DaDoriraConnector::SceneMeshVisualiser");
    // A different type from the SceneMeshVisualiser just above: only one letter and the namespace
    // tell them apart, so check both when editing either key.
    Engine::ComponentRegistry::Register<Assets::Examples::Common::Visualizer::SceneMeshVisualizer>(
        "Assets::Examples::Common::Visualizer::SceneMeshVisualizer");
    Engine::ComponentRegistry::Register<Common::TrackedPlaneVisualizer>("Common::TrackedPlaneVisualizer");
    Engine::ComponentRegistry::Register<Common::ARDiscoveryLogoVisualizer>("Common::ARDiscoveryLogoVisualizer");
    Engine::ComponentRegistry::Register<MarkerGenerator>("Vantrix::ThirdParty::DaDoriraConnector::MarkerGenerator");
    Engine::ComponentRegistry::Register<MarkerVisualiser>("Vantrix::ThirdParty::DaDoriraConnector::MarkerVisualiser");
    using namespace V0::DaDorira::Sample;
    // The short type names from here on come through the using directive, but the keys still spell
    // out the full namespace. The directive's names count as if declared in Vantrix, so a class of
    // the same name in DaDoriraConnector would hide the sample's one.
    Engine::ComponentRegistry::Register<BuildInfo>("Vantrix::V0::DaDorira::Sample::BuildInfo");
    Engine::ComponentRegistry::Register<CompareDaDorira>("Vantrix::V0::DaDorira::Sample::CompareDaDorira");
    Engine::ComponentRegistry::Register<DaDoriraAnchoredObject>("Vantrix::V0::DaDorira::Sample::DaDoriraAnchoredObject");
    Engine::ComponentRegistry::Register<ObjectPlacement>("Vantrix::V0::DaDorira::Sample::ObjectPlacement");
    Engine::ComponentRegistry::Register<RotateAroundZAxisOnOrientationChange>(
        "Vantrix::V0::DaDorira::Sample::RotateAroundZAxisOnOrientationChange");
    Engine::ComponentRegistry::Register<RotateImage>("Vantrix::V0::DaDorira::Sample::RotateImage");
    // This type registers through a static function of its own, so no key is given here and a
    // change to it belongs in that class.
    DaDoriraTimeStamp::Register();
    Engine::ComponentRegistry::Register<SettingsLoadFailReporter>(
        "Vantrix::V0::DaDorira::Sample::SettingsLoadFailReporter");
    // The leading :: starts the lookup at the global namespace, so a Preview nested in one of the
    // enclosing namespaces could not be picked by mistake. The key is written without it.
    Engine::ComponentRegistry::Register<::Preview::WorldARController>("Preview::WorldARController");
    Engine::ComponentRegistry::Register<::Preview::SceneMeshARController>("Preview::SceneMeshARController");
    Engine::ComponentRegistry::Register<V0::DaDorira::Sample::CoordinateMapperRawImage>(
        "Vantrix::V0::DaDorira::Sample::CoordinateMapperRawImage");
    Engine::ComponentRegistry::Register<V0::DaDorira::Sample::CustomTextureMapperRawImage>(
        "Vantrix::V0::DaDorira::Sample::CustomTextureMapperRawImage");
    // Back to types of the connector's own namespace, which need no qualification in spite of the
    // directive above.
    Engine::ComponentRegistry::Register<BodyGenerator>("Vantrix::ThirdParty::DaDoriraConnector::BodyGenerator");
    Engine::ComponentRegistry::Register<BodySkeletonVisualiser>(
        "Vantrix::ThirdParty::DaDoriraConnector::BodySkeletonVisualiser");
    Engine::ComponentRegistry::Register<BodyMaskHelper>("Vantrix::ThirdParty::DaDoriraConnector::BodyMaskHelper");
    Engine::ComponentRegistry::Register<LightEstimation>("Vantrix::ThirdParty::DaDoriraConnector::LightEstimation");
    // This type and ARFaceMeshManager sit in the global namespace, so their keys are bare class
    // names; SlamVisualiser and RayHelper below follow the same pattern.
    Engine::ComponentRegistry::Register<::OrbelPointDataController>("OrbelPointDataController");
    Engine::ComponentRegistry::Register<::ARFaceMeshManager>("ARFaceMeshManager");
    // Not the connector's BodySkeletonVisualiser registered above: the spelling and the Common
    // namespace differ, and each has its own key.
    Engine::ComponentRegistry::Register<::Common::BodySkeletonVisualizer>("Common::BodySkeletonVisualizer");
    Engine::ComponentRegistry::Register<::BodyARSample::WorldBodyARController>("BodyARSample::WorldBodyARController");
    Engine::ComponentRegistry::Register<::SlamVisualiser>("SlamVisualiser");
    Engine::ComponentRegistry::Register<::RayHelper>("RayHelper");
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
