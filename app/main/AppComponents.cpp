/*
 * Fills the component registry in a single pass, starting with the engine's modules, going on to
 * the SDK's and ending with app, shell and demo groups. Modules bring their own registration
 * functions, while many of the app's classes are entered here one by one under their qualified
 * names. Two steps do more than enter types: one registers the mask overlay's shader, the other
 * connects the body sample's controller to the shell's screen-change event.
 */
#include "app/main/AppComponents.h"

#include "app/main/HandDisplayReport.h"
#include "app/main/BodyMaskOverlay.h"
#include "app/main/BodyReport.h"
#include "app/main/BodySceneStart.h"
#include "app/main/HandPointsImage.h"
#include "app/main/HandReport.h"
#include "app/main/HandTemplateChoice.h"
#include "app/dadoriademo/DaDoriraDemoComponents.h"
#include "app/main/MarkReport.h"
#include "app/main/PanelReport.h"
#include "app/main/DaDoriraStreamStart.h"
#include "app/main/FacadeDrawReport.h"
#include "app/main/FacadeReport.h"
#include "app/main/SceneTour.h"
#include "app/main/SkyDemoStart.h"
#include "app/main/SkySceneReport.h"
#include "app/main/RecordPreview.h"
#include "app/main/RunReport.h"
#include "app/main/SceneStreamReport.h"
#include "app/mediademo/MediaDemoComponents.h"
#include "app/sdkfacade/SdkFacadeComponents.h"
#include "app/sdkfacade/skyscene/SkyAppController.h"
#include "app/sdkfacade/skyscene/SkyAppControllerDaDorira.h"
#include "app/sdkfacade/skyscene/SkyChangeView.h"
#include "app/sdkfacade/skyscene/SkySceneDef.h"
#include "app/sdkfacade/skyscene/SkyTest.h"
#include "app/shell/DeviceChanged.h"
#include "app/shell/ShellComponents.h"
#include "app/main/StreamReport.h"
#include "app/uidemo/UIDemoComponents.h"
#include "engine/animation/AnimationComponents.h"
#include "engine/audio/AudioComponents.h"
#include "engine/lines/LineComponents.h"
#include "engine/particles/ParticleComponents.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/primitives/PrimitiveComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIComponents.h"
#include "engine/video/VideoComponents.h"
#include "sdk/core/CoreComponents.h"
#include "sdk/dadorira/DaDoriraComponents.h"
#include "sdk/dadorira/sample/AppController.h"
#include "sdk/dadorira/sample/WorldBodyARController.h"
#include "sdk/dadorira/sample/videoBodyARController.h"
#include "sdk/color/ColorComponents.h"
#include "sdk/color/ColorViewerComponents.h"
#include "sdk/coordinate/CoordinateComponents.h"
#include "sdk/mesh/MeshComponents.h"
#include "sdk/plane/PlaneComponents.h"
#include "sdk/slam/SlamComponents.h"
#include "sdk/hand/HandComponents.h"
#include "sdk/handmodel/HandModelComponents.h"
#include "sdk/markrecog/MarkRecogComponents.h"
#include "sdk/tof/TofComponents.h"
#include "sdk/tof/TofViewerComponents.h"

namespace KvApp {

// A component class can compile and link and still be unknown to the registry. A new type that a
// scene or template names needs an entry here or in one of the functions called from here. Nothing
// is returned, so a caller gets no result to test.
void RegisterAppComponents() {
    Engine::RegisterRenderComponents();
    Engine::RegisterUIComponents();
    Engine::RegisterAnimationComponents();
    Engine::RegisterAudioComponents();
    Engine::RegisterVideoComponents();
    Engine::RegisterPhysicsComponents();
    Engine::RegisterParticleComponents();
    Engine::RegisterLineComponents();
    Engine::RegisterPrimitiveComponents();
    // The SDK's modules follow the engine's. Depth and colour each have two calls, one for the
    // module and one for its viewer components, so both are needed to have both groups.
    Vantrix::V0::RegisterCoreComponents();
    Vantrix::V0::Color::RegisterColorComponents();
    Vantrix::V0::Tof::RegisterTofComponents();
    Vantrix::V0::Tof::RegisterTofViewerComponents();
    Vantrix::V0::Color::RegisterColorViewerComponents();
    Vantrix::V0::Slam::RegisterSlamComponents();
    Vantrix::V0::Hand::RegisterHandComponents();
    Vantrix::V0::MarkRecog::RegisterMarkRecogComponents();
    Vantrix::V0::Plane::RegisterPlaneComponents();
    Vantrix::V0::Mesh::RegisterMeshComponents();
    Vantrix::V0::Coordinate::RegisterCoordinateComponents();
    // The template argument picks the class and the string is its key. The compiler doesn't
    // compare the two, so a mistyped or swapped key still builds and shows up only when something
    // looks the component up.
    Engine::ComponentRegistry::Register<RunReport>("KvApp::RunReport");
    Engine::ComponentRegistry::Register<StreamReport>("KvApp::StreamReport");
    Engine::ComponentRegistry::Register<SceneStreamReport>("KvApp::SceneStreamReport");
    Engine::ComponentRegistry::Register<HandReport>("KvApp::HandReport");
    Engine::ComponentRegistry::Register<HandPointsImage>("KvApp::HandPointsImage");
    // The hand model components have a registration function of their own, apart from
    // RegisterHandComponents above, although both sit in the Hand namespace.
    Vantrix::V0::Hand::RegisterHandModelComponents();
    Engine::ComponentRegistry::Register<HandTemplateChoice>("KvApp::HandTemplateChoice");
    Engine::ComponentRegistry::Register<HandDisplayReport>("KvApp::HandDisplayReport");
    Engine::ComponentRegistry::Register<MarkReport>("KvApp::MarkReport");
    Vantrix::ThirdParty::DaDoriraConnector::RegisterDaDoriraComponents();
    // This class registers itself through a static function, so what it enters in the registry is
    // decided there and not in this list.
    Vantrix::V0::DaDorira::Sample::AppController::Register();
    Engine::ComponentRegistry::Register<DaDoriraStreamStart>("KvApp::DaDoriraStreamStart");
    // Covers the markers, plane-tap and trackables demos. Their keys are kept in that function, so
    // they shouldn't be entered a second time here.
    RegisterDaDoriraDemoComponents();
    Engine::ComponentRegistry::Register<BodySceneStart>("KvApp::BodySceneStart");
    Engine::ComponentRegistry::Register<BodyReport>("KvApp::BodyReport");
    Engine::ComponentRegistry::Register<BodyMaskOverlay>("KvApp::BodyMaskOverlay");
    // The overlay also calls this when it awakens, and a guard inside makes repeated calls
    // harmless. Calling it here makes the shader known before any overlay object exists, for
    // instance to code that looks it up by name.
    BodyMaskOverlay::RegisterShader();
    // The SDK's body sample follows screen changes through the shell's device watcher.
    BodyARSample::WorldBodyARController::ScreenChanges = &Common::DeviceChanged::OnDeviceChange;
    // The pointer set just above holds the address of the shell's event, not a copy, so the
    // controller and the shell work on the same object. It is set during registration, which comes
    // before the first scene loads. The key on this line keeps the sample's own namespace and its
    // lower-case class name, and must be spelt that way.
    Engine::ComponentRegistry::Register<BodyARSample::videoBodyARController>("BodyARSample::videoBodyARController");
    Engine::ComponentRegistry::Register<SceneTour>("KvApp::SceneTour");
    Engine::ComponentRegistry::Register<FacadeReport>("KvApp::FacadeReport");
    Engine::ComponentRegistry::Register<FacadeDrawReport>("KvApp::FacadeDrawReport");
    Engine::ComponentRegistry::Register<PanelReport>("KvApp::PanelReport");
    Engine::ComponentRegistry::Register<SkyDemoStart>("KvApp::SkyDemoStart");
    Engine::ComponentRegistry::Register<SkySceneReport>("KvApp::SkySceneReport");
    Engine::ComponentRegistry::Register<RecordPreview>("KvApp::RecordPreview");
    // These keys carry the inner Sky namespace in full. The C++ names leave out KvApp only because
    // this function is already inside it, so the string can't simply be copied from the template
    // argument.
    Engine::ComponentRegistry::Register<Sky::SkySceneDef>("KvApp::Sky::SkySceneDef");
    Engine::ComponentRegistry::Register<Sky::SkyChangeView>("KvApp::Sky::SkyChangeView");
    Engine::ComponentRegistry::Register<Sky::SkyTest>("KvApp::Sky::SkyTest");
    Engine::ComponentRegistry::Register<Sky::SkyAppController>("KvApp::Sky::SkyAppController");
    Engine::ComponentRegistry::Register<Sky::SkyAppControllerDaDorira>("KvApp::Sky::SkyAppControllerDaDorira");
    // The remaining groups come from the media demos, the shell, the SDK facade and the UI demos,
    // each of which keeps its list of types in its own module.
    RegisterMediaDemoComponents();
    Common::RegisterShellComponents();
    SDK::RegisterSdkFacadeComponents();
    RegisterUIDemoComponents();
}

}  // namespace KvApp
