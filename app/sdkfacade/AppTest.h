#pragma once

#include <string>
#include <vector>

#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "platform/dadorira/ARAnchor.h"
#include "platform/dadorira/ARTrackable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace KvApp::SDK {

// A developer panel for trying the SDK facade on a device: shows the announced gestures and
// poses, both hands' poses and the hand status; toggles the facade's visual features; moves a
// test mesh by sliders and a form; cycles through the app's scenes. One panel at a time, kept
// across scene loads; 60 frames per second while it exists; shows the size of a tapped AR
// plane. Its listeners leave the facade with it. Main thread only.
class AppTest : public Engine::Component {
public:
    Engine::Ref<Engine::Text> handGesture, gestureHandstatus, leftHandPose, rightHandPose, curPose, poseHandstatus,
        poseBack, planeSize, meshleveltxt;
    Engine::Ref<Engine::Toggle> handmodel, realHand, mesh, body, sceneMesh, plane;
    Engine::Ref<Engine::GameObject> tofMesh;
    Engine::Ref<Engine::InputField> MeshX, MeshY, MeshZ, MeshScale, MeshPX, MeshPY, MeshPZ;
    Engine::Ref<Engine::Slider> meshlevel, fov, meshRot, meshPos;
    Engine::Ref<Engine::Button> apply;
    // The scenes ResetScene cycles through, in build order (the first maxSceneCount are used).
    std::vector<std::string> sceneNames;
    std::int32_t maxSceneCount = 0;

    static void DeclareFields(Engine::FieldList<AppTest>& f);

    void HandModelToggle(bool on);
    void RealHandToggle(bool on);
    void MeshToggle(bool on);
    void BodyToggle(bool on);
    void SceneMeshToggle(bool on);
    void SetPlaneEnable(bool on);
    void MeshLEvel(float value);
    void Fov(float value) { (void)value; }
    void MeshRot(float value);
    void MeshPos(float value);
    void DebugGesture(HandEvent::GestureResultProperty result, HandEvent::GestureHand hand);
    void DebugPose(HandEvent::PoseIndex pose, HandEvent::HandStatus status);
    // A tap on an AR plane: planeSize shows its extents, z first ("plane z:1.2  Plane x: 0.8");
    // "null" when what was hit is no plane.
    void OnClickARPlane(std::shared_ptr<Platform::DaDorira::ARAnchor> anchor,
                        std::shared_ptr<Platform::DaDorira::ARTrackable> trackable);
    void ResetScene();
    void Apply();
    std::int32_t sceneIndex() const { return sceneIndex_; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine FlashRed();
    std::vector<HandEvent::GestureIndex> Gestures() const;
    std::vector<HandEvent::PoseIndex> Poses() const;

    std::int32_t sceneIndex_ = 0;
    bool duplicate_ = false;   // a second panel: it goes at once and registers nothing
    bool registered_ = false;  // its gesture, pose and plane-tap listeners are on the facade
};

}  // namespace KvApp::SDK
