#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "sdk/hand/HandProperties.h"
#include "sdk/handmodel/AbstractHandModel.h"

namespace Vantrix::V0::Hand {

// Poses the rig of a rigged hand template from the tracked points: places the rig's root
// (HandRoot) on the middle of the wrist and aims it at the hand centre, computes a target
// rotation for every finger bone from the point positions and moves each bone lowpassFactor of
// the way there every frame (normalised linear interpolation). With the recogniser reporting
// the hand centre only, the root follows the centre and turns with the camera instead.
//
// The template: this node, its first child the root, whose first child is the armature (its
// local scale is taken at start-up; the left hand mirrors its z). modelJoints lists the bones
// by Joint; each bone points along its local +y from its parent. A mirrored armature is
// accounted for when the target rotations are computed, so one rig serves both hands.
// Main thread.
class handBoneRemapper3 : public AbstractHandModel {
public:
    enum Joint : std::int32_t {
        Pinky0, Pinky1, Pinky2, Pinky3, PinkyEnd,
        Ring0, Ring1, Ring2, Ring3, RingEnd,
        Mid0, Mid1, Mid2, Mid3, MidEnd,
        Index0, Index1, Index2, Index3, IndexEnd,
        Thumb0, Thumb2, Thumb3, ThumbEnd,
        Wrist, Arm,
        JointCount,
    };
    // Slots of JointPos: 0 to 18 as HandPointIndex (14 is the arm), then the middle of the wrist.
    enum enumInputName : std::int32_t { InputArm = 14, InputWrist = 19, InputCount = 20 };

    // --- Editor-set fields ------------------------------------------------------------------
    float lowpassFactor = 0.35f;
    bool useFistJoints = false;
    bool fixShortFinger = true;
    float ShortFingerLength = 0.04f;  // metres
    Engine::Ref<Engine::Transform> HandRoot;
    std::vector<Engine::Ref<Engine::Transform>> modelJoints;
    bool isOverridingAnimation = false;

    static void DeclareFields(Engine::FieldList<handBoneRemapper3>& f) {
        DeclareBaseFields(f);
        f.Field("lowpassFactor", &handBoneRemapper3::lowpassFactor)
            .Field("useFistJoints", &handBoneRemapper3::useFistJoints)
            .Field("fixShortFinger", &handBoneRemapper3::fixShortFinger)
            .Field("ShortFingerLength", &handBoneRemapper3::ShortFingerLength)
            .Field("HandRoot", &handBoneRemapper3::HandRoot)
            .Field("modelJoints", &handBoneRemapper3::modelJoints)
            .Field("isOverridingAnimation", &handBoneRemapper3::isOverridingAnimation);
    }

    // --- State ------------------------------------------------------------------------------
    std::array<Engine::Vector3, InputCount> JointPos{};
    std::vector<Engine::Quaternion> initRotation;
    std::array<float, 24> DistanceToRoot{};
    std::vector<Engine::Quaternion> remapTarget_rot;
    Engine::Vector3 handInitScale = Engine::Vector3::one();
    std::uint32_t recognizeConfigUpdateIntervalMs = 100;
    std::uint32_t recognizeConfigUpdateIntervalMsOnEditorDebbug = 500;
    // Unscaled engine time (s) of the last settings read; before any read, the earliest time.
    double prevRecognizeConfigUpdated = -1e300;
    std::shared_ptr<RecognizeConfigProperty> currentRecognizeConfig = std::make_shared<RecognizeConfigProperty>();

    // The armature: the first child of this node's first child (null without one).
    Engine::Transform* Armature() const;

    // Moves the computed root R of a short finger (joint point P, anchor A) 2c further from A,
    // c = shortFingerLength - |P - R|, when c is above 0; R unchanged otherwise.
    static Engine::Vector3 FixShortFinger(const Engine::Vector3& root, const Engine::Vector3& joint,
                                          const Engine::Vector3& anchor, float shortFingerLength);

protected:
    void Awake() override;
    void Start() override;
    void DrawHandModel() override;

private:
    Engine::Transform* JointNode(int joint) const;
    void AssignJointPos();
    void RefreshRecognizeConfig();
    void CentreOnly();
    void BendFingers();
    void setRotation(int e, int eRoot, int jTarget, int jRoot);
    void setRotation2(int e, int eRoot, int jTarget1, int jTarget2, int jRoot);
    Engine::Quaternion TargetFrom(int e, int eRoot, int jRoot) const;
};

}  // namespace Vantrix::V0::Hand
