/*
 * Turns the tracked points of one hand into rotations for the bones of a rig. Awake records the
 * rest rotations and rest distances that later frames rely on. Each drawn frame then converts the
 * points to world space in JointPos, sets the armature's mirroring, and either bends the fingers
 * or just moves the root, depending on the recogniser's process level. The bending steps share
 * JointPos as input and remapTarget_rot as output. Bones are written only after all the targets
 * are known, so every target is computed against the finger pose left by the previous frame.
 */
#include "sdk/handmodel/handBoneRemapper3.h"

#include <algorithm>

#include "engine/runtime/Time.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/handmodel/HandBones.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::Quaternion;
using Engine::Transform;
using Engine::Vector3;
using P = HandPointIndex;

constexpr int I(P p) { return static_cast<int>(p); }

// The four long fingers in the order they are bent: their root, joint and tip points, their
// first rig bone, and the point a too short computed root is pushed away from (-1: never).
struct Finger {
    P root, joint, tip;
    int j0;
    int anchor;
};
// Each long finger takes five successive Joint values, so j0 + 1 to j0 + 3 reach its next bones:
// Ring0 is 5 and its chain 6, 7, 8. The thumb has no such run (Thumb0, Thumb2, Thumb3) and is bent
// separately.
constexpr Finger kFingers[] = {
    {P::PinkyRoot, P::PinkyJoint, P::PinkyTip, handBoneRemapper3::Pinky0, I(P::WristPinkySide)},
    {P::RingRoot, P::RingJoint, P::RingTip, handBoneRemapper3::Ring0, I(P::WristPinkySide)},
    {P::MidRoot, P::MidJoint, P::MidTip, handBoneRemapper3::Mid0, handBoneRemapper3::InputWrist},
    {P::IndexRoot, P::IndexJoint, P::IndexTip, handBoneRemapper3::Index0, -1},
};

}  // namespace

// The range is tested on the signed value, before the cast could turn a negative joint into a huge
// index. A modelJoints list shorter than JointCount gives null for the rest.
Transform* handBoneRemapper3::JointNode(int joint) const {
    return joint >= 0 && joint < static_cast<int>(modelJoints.size()) ? modelJoints[static_cast<std::size_t>(joint)].get()
                                                                      : nullptr;
}

Transform* handBoneRemapper3::Armature() const {
    Transform* first = transform().GetChild(0);
    return first ? first->GetChild(0) : nullptr;
}

void handBoneRemapper3::Awake() {
    AbstractHandModel::Awake();
    JointPos.fill(Vector3::zero());
    initRotation.assign(JointCount, Quaternion::identity());
    for (int j = 0; j < JointCount; ++j)
        if (Transform* t = JointNode(j)) initRotation[static_cast<std::size_t>(j)] = t->localRotation();
    // Bones that never get a computed target, such as the finger ends, the wrist and the arm, keep
    // their rest rotation as target.
    remapTarget_rot = initRotation;

    // The rig is measured at world scale 1 whatever the scale of the parents.
    Transform& node = transform();
    // The inverse of the parent's scale cancels it: under a parent scaled by 2 the node gets 0.5
    // while the distances are measured. A zero component has no inverse and becomes 1. The node's
    // own scale must be put back afterwards, since AssignJointPos uses it.
    const Vector3 scale = node.localScale();
    if (Transform* parent = node.parent()) {
        const Vector3 s = parent->lossyScale();
        node.localScale({s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1});
    }
    if (Transform* wrist = JointNode(Wrist)) {
        for (const Finger& f : kFingers)
            if (Transform* j1 = JointNode(f.j0 + 1))
                DistanceToRoot[static_cast<std::size_t>(f.j0 + 1)] = Vector3::Distance(j1->position(), wrist->position());
    }
    node.localScale(scale);
}

void handBoneRemapper3::Start() {
    if (Transform* armature = Armature()) handInitScale = armature->localScale();
}

void handBoneRemapper3::DrawHandModel() {
    if (!IsHandDetected() || isOverridingAnimation || HandPoints().empty()) return;
    AssignJointPos();
    if (Transform* armature = Armature()) {
        // Starts from the scale saved in Start, not the current one, so the left hand's z does not
        // change sign every frame. This must precede BendFingers, because TargetFrom recognises a
        // mirrored rig by the armature's negative z scale.
        Vector3 s = handInitScale;
        if (lrHand == HandStatus::LeftHand) s.z = -s.z;
        armature->localScale(s);
    }
    RefreshRecognizeConfig();
    if (currentRecognizeConfig->processLevel != ProcessLevel::HandCenterOnly) {
        BendFingers();
        return;
    }
    CentreOnly();
}

void handBoneRemapper3::AssignJointPos() {
    const std::vector<Vector3>& points = HandPoints();
    const Transform& node = transform();
    const Quaternion rotation = node.rotation();
    const Vector3 scale = node.lossyScale(), position = node.position();
    // Points beyond the last slot are dropped, and with a short list the remaining slots keep
    // their earlier values.
    const std::size_t n = std::min<std::size_t>(points.size(), InputCount);
    for (std::size_t i = 0; i < n; ++i) JointPos[i] = Vector3::Scale(rotation * points[i], scale) + position;
}

void handBoneRemapper3::RefreshRecognizeConfig() {
    VantrixManager* core = VantrixManager::Instance();
    const bool multiNode = core && core->RuntimeSettings()->runMode == RunMode::MultiNode;
    const double intervalMs = multiNode ? recognizeConfigUpdateIntervalMsOnEditorDebbug : recognizeConfigUpdateIntervalMs;
    const double now = Engine::Time::unscaledTimeAsDouble();
    // The whole time elapsed counts, not its part below one second.
    if ((now - prevRecognizeConfigUpdated) * 1000.0 <= intervalMs) return;
    // Stamped before the manager is looked up, so a missing manager or a refused read is tried
    // again after a full interval and not on every frame.
    prevRecognizeConfigUpdated = now;
    VantrixHandManager* hand = VantrixHandManager::Instance();
    if (!hand) return;
    try {
        if (auto config = hand->GetProperty<RecognizeConfigProperty>()) currentRecognizeConfig = config;
    } catch (const std::exception&) {
        // The framework refused the read: the settings last read stay.
    }
}

void handBoneRemapper3::CentreOnly() {
    Transform* root = HandRoot.get();
    if (!root) return;
    VantrixHandManager* hand = VantrixHandManager::Instance();
    std::shared_ptr<CameraOrientationProperty> orientation;
    if (hand) {
        try {
            orientation = hand->GetProperty<CameraOrientationProperty>();
        } catch (const std::exception&) {
        }
    }
    // Without an orientation the root keeps the rotation it has and only its position follows the
    // hand.
    if (orientation) {
        float angle = 0;
        switch (orientation->cameraOrientation) {
            case CameraOrientation::Portrait: angle = -90; break;
            case CameraOrientation::PortraitUpsideDown: angle = 90; break;
            case CameraOrientation::LandscapeRight: angle = 180; break;
            default: angle = 0; break;
        }
        const Vector3 up = lrHand == HandStatus::LeftHand ? Vector3(0, 0, -1) : Vector3::forward();
        // The root's forward axis is first laid along world up, then turned about z by the negated
        // angle: Portrait gives -90, so the turn is +90 degrees.
        root->localRotation(Quaternion::AngleAxis(-angle, Vector3::forward()) * Quaternion::LookRotation(Vector3::up(), up));
    }
    Transform* wrist = JointNode(Wrist);
    const Vector3 offset = wrist ? wrist->position() - root->position() : Vector3::zero();
    root->position(JointPos[I(P::HandCenter)] + offset);
}

Vector3 handBoneRemapper3::FixShortFinger(const Vector3& root, const Vector3& joint, const Vector3& anchor,
                                          float shortFingerLength) {
    const float c = shortFingerLength - Vector3::Distance(joint, root);
    // Written as a negation so that a NaN distance also returns the root unchanged.
    if (!(c > 0)) return root;
    return root + (root - anchor).normalized() * (2 * c);
}

Quaternion handBoneRemapper3::TargetFrom(int e, int eRoot, int jRoot) const {
    const Transform* parent = JointNode(jRoot);
    if (!parent) return Quaternion::identity();
    const Quaternion inverse = Quaternion::Inverse(parent->rotation());
    // The wanted direction is brought into the parent bone's frame, because the result is used as
    // a local rotation. The target bone must therefore be a child of jRoot for it to point the
    // right way.
    Vector3 v = inverse * (JointPos[static_cast<std::size_t>(e)] - JointPos[static_cast<std::size_t>(eRoot)]);
    // Under a mirrored armature a bone turned by q points along the mirror image of q's
    // direction: mirror the wanted direction first (the armature's z, seen from the parent).
    if (const Transform* armature = Armature(); armature && armature->localScale().z < 0) {
        // Reflects v across the plane normal to the axis: with axis (0, 0, 1), v = (0, 1, 0.5)
        // becomes (0, 1, -0.5).
        const Vector3 axis = (inverse * (armature->rotation() * Vector3::forward())).normalized();
        v = v - axis * (2 * Vector3::Dot(v, axis));
    }
    return Quaternion::FromToRotation(Vector3::up(), v);
}

void handBoneRemapper3::setRotation(int e, int eRoot, int jTarget, int jRoot) {
    if (jTarget < 0 || jTarget >= JointCount) return;
    remapTarget_rot[static_cast<std::size_t>(jTarget)] = TargetFrom(e, eRoot, jRoot);
}

void handBoneRemapper3::setRotation2(int e, int eRoot, int jTarget1, int jTarget2, int jRoot) {
    // One tracked direction has to serve two bones, so each takes 70% of the turn: a tip direction
    // 60 degrees off the parent gives 42 degrees on both joints, 84 in total at the fingertip.
    const Quaternion q = Quaternion::Slerp(TargetFrom(e, eRoot, jRoot), Quaternion::identity(), 0.3f);
    remapTarget_rot[static_cast<std::size_t>(jTarget1)] = q;
    remapTarget_rot[static_cast<std::size_t>(jTarget2)] = q;
}

void handBoneRemapper3::BendFingers() {
    Transform* root = HandRoot.get();
    const Vector3 w = (JointPos[I(P::WristPinkySide)] + JointPos[I(P::WristThumbSide)]) / 2.0f;
    // Must be filled before the loop: it is the origin of the first bones' directions and the
    // anchor of the middle finger.
    JointPos[InputWrist] = w;
    if (root) {
        root->position(w);
        const Vector3 f = JointPos[I(P::HandCenter)] - w;
        // The up vector is perpendicular to both the wrist-to-centre direction and the line across
        // the wrist, so the root also rolls with the hand. The root is placed before the loop
        // because the bones' world matrices below depend on it.
        root->LookAt(w + f, Vector3::Cross(f, JointPos[I(P::WristPinkySide)] - JointPos[I(P::WristThumbSide)]));
    }
    for (const Finger& finger : kFingers) {
        const int R = I(finger.root), Pj = I(finger.joint), T = I(finger.tip), j0 = finger.j0;
        if (useFistJoints) {
            setRotation(R, InputWrist, j0, Wrist);
        } else {
            // The first bone rests in this mode, and the tracked root point is replaced by one
            // that fits the rig. Overwriting JointPos is harmless to later frames, as
            // AssignJointPos refills it from the tracked points.
            remapTarget_rot[static_cast<std::size_t>(j0)] = initRotation[static_cast<std::size_t>(j0)];
            if (Transform* bone = JointNode(j0)) {
                // Where the rig puts the finger's root: its first bone's length up that bone.
                const Vector3 along = bone->localToWorldMatrix().MultiplyVector(Vector3::up()).normalized();
                JointPos[static_cast<std::size_t>(R)] = w + along * DistanceToRoot[static_cast<std::size_t>(j0 + 1)];
            }
            if (fixShortFinger && finger.anchor >= 0)
                JointPos[static_cast<std::size_t>(R)] =
                    FixShortFinger(JointPos[static_cast<std::size_t>(R)], JointPos[static_cast<std::size_t>(Pj)],
                                   JointPos[static_cast<std::size_t>(finger.anchor)], ShortFingerLength);
        }
        // Measures from the root slot, so it has to come after that slot was replaced above.
        setRotation(Pj, R, j0 + 1, j0);
        setRotation2(T, Pj, j0 + 2, j0 + 3, j0 + 1);
    }
    setRotation(I(P::ThumbRoot), InputWrist, Thumb0, Wrist);
    setRotation(I(P::ThumbJoint), I(P::ThumbRoot), Thumb2, Thumb0);
    setRotation(I(P::ThumbTip), I(P::ThumbJoint), Thumb3, Thumb2);
    for (int j = 0; j < JointCount; ++j) {
        Transform* t = JointNode(j);
        if (!t) continue;
        // At 0.35 a bone covers about 35% of the remaining turn per frame, so with a still target
        // roughly 27% is left after three frames. A factor of 1 jumps to the target, yet a chain
        // still needs one frame per bone to settle, since each target used its parent's earlier
        // rotation.
        t->localRotation(Quaternion::Lerp(t->localRotation(), remapTarget_rot[static_cast<std::size_t>(j)], lowpassFactor));
    }
}

}  // namespace Vantrix::V0::Hand
