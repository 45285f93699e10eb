/*
 * Turns gesture results announced by the hand manager into listener calls on the main thread, and
 * answers questions about the newest hand frame. A result travels from OnGestureResult, which may
 * run on another thread, into the one-place inbox; LateUpdate then hands it to Dispatch, which
 * calls the matching slot. The hand properties work separately: they fetch the current frame, keep
 * it in handData and map its points through the AR camera. Those that read points pick the hand by
 * cachedStatus, which CurHandStatus and CurPose refresh, so ask one of these first when the hand
 * may have changed.
 */
#include "app/sdkfacade/HandGestureEventsHandle.h"

#include "app/sdkfacade/HandNames.h"
#include "app/shell/DebugFileLogger.h"
#include "engine/core/Console.h"
#include "engine/scene/Transform.h"

namespace KvApp::SDK::HandEvent {

using Common::DebugFileLogger;
using Common::LogMode;
using Engine::Vector3;
using Vantrix::V0::Hand::GestureName;
using Vantrix::V0::Hand::HandData;
using Vantrix::V0::Hand::HandPointIndex;
using Vantrix::V0::Hand::VantrixHandManager;

namespace {

// The dispatch walks the slots in the alphabetical order of the gesture names; a result calls
// at most one slot. After Beard and Finish the result is dropped as well as consumed.
struct DispatchStep {
    // Must be a gesture that has a slot, because Dispatch dereferences the slot pointer without a
    // null check.
    GestureIndex gesture;
    bool dropsResult;
};
constexpr DispatchStep kDispatchOrder[] = {
    {GestureIndex::AirTap, false},    {GestureIndex::Beard, true},      {GestureIndex::Bloom, false},
    {GestureIndex::Bye, false},       {GestureIndex::Chop, false},      {GestureIndex::ComeOn, false},
    {GestureIndex::Darts, false},     {GestureIndex::Eat, false},       {GestureIndex::FingerThrow, false},
    {GestureIndex::Finish, true},     {GestureIndex::Flick, false},     {GestureIndex::HandSwipe, false},
    {GestureIndex::HandThrow, false}, {GestureIndex::Hobby, false},     {GestureIndex::Milk, false},
    {GestureIndex::Nose, false},      {GestureIndex::Others, false},    {GestureIndex::Punch, false},
    {GestureIndex::Shoot, false},     {GestureIndex::SnapFinger, false}, {GestureIndex::ThumbTap, false},
    {GestureIndex::TurnKnob, false},  {GestureIndex::Twinkle, false},
};
// Catches a forgotten or surplus entry, but not a gesture listed twice in place of another.
static_assert(std::size(kDispatchOrder) == HandGestureEventsHandle::kGestureSlots);

// Gestures outside this range, such as None and ReverseSwipe, have no slot, and the slot lookups
// answer null for them.
bool HasSlot(GestureIndex g) { return g >= GestureIndex::Others && g <= GestureIndex::Chop; }
bool HasPoseSlot(PoseIndex p) { return p >= PoseIndex::Fist && p <= PoseIndex::Heart; }

// The registration line's tail: the listener's type, or that there is none.
template <class D>
std::string ListenerText(const D& listener, const char* what, const char* typeName) {
    if (!listener) return std::string("    ") + what + " is null";
    return std::string("    ") + what + ": " + typeName;
}

// The hand manager's newest frame with its record, or null.
std::shared_ptr<const HandData> CurrentHandData() {
    VantrixHandManager* hands = VantrixHandManager::Instance();
    if (!hands) return nullptr;
    std::shared_ptr<const HandData> data = hands->GetHandData();
    // A manager whose frame has no record counts as having no frame, so callers may dereference
    // Data() once they hold a non-null result.
    return data && data->Data() ? data : nullptr;
}

}  // namespace

// Clears the pose slots Fist to ThreeFingers and the FingerThrow slot; listeners in the other
// slots stay registered.
void HandGestureEventsHandle::Init(Engine::Camera* camera) {
    arCamera = camera;
    // Gives HandPoints() a full-length array of zeros to return before the first frame is
    // computed.
    handPoints.assign(HandData::PointsPerHand, Vector3::zero());
    for (int p = 0; p <= static_cast<int>(PoseIndex::ThreeFingers); ++p) poseSlots_[p].Clear();
    if (auto* slot = MutableGestureSlot(GestureIndex::FingerThrow)) slot->Clear();
    handState = HandState{Vector3::zero(), PalmFacing::UnKnow, 0.0f};
}

void HandGestureEventsHandle::StartStream() {
    started = true;
    // The event belongs to the class and not to an instance, so subscribing works before a manager
    // exists; a null instance is only logged.
    VantrixHandManager::OnGestureEstimated.Add({this, &HandGestureEventsHandle::OnGestureResult});
    ++subscriptions_;
    if (!VantrixHandManager::Instance())
        DebugFileLogger::Log("HandGestureEventsHandle  StartStream VantrixHandManager  is null", LogMode::Save);
    DebugFileLogger::Log("HandGestureEventsHandle is started", LogMode::Save);
}

// The inbox is left as it is, so a result published before closing is dispatched after the next
// StartStream.
void HandGestureEventsHandle::CloseStream() {
    started = false;
    VantrixHandManager::OnGestureEstimated.Remove({this, &HandGestureEventsHandle::OnGestureResult});
    if (subscriptions_ > 0) --subscriptions_;
    if (!VantrixHandManager::Instance())
        DebugFileLogger::Log("HandGestureEventsHandle CloseStream VantrixHandManager  is null", LogMode::Save);
    DebugFileLogger::Log("HandGestureEventsHandle is close", LogMode::Save);
}

// Removes as many subscriptions as StartStream added and CloseStream has not taken back: after two
// starts and one close, one removal is still due here.
void HandGestureEventsHandle::OnDestroy() {
    // The class-wide event must not keep calling a destroyed hub.
    for (; subscriptions_ > 0; --subscriptions_)
        VantrixHandManager::OnGestureEstimated.Remove({this, &HandGestureEventsHandle::OnGestureResult});
}

void HandGestureEventsHandle::OnGestureResult(VantrixHandManager*, GestureResultProperty result) {
    DebugFileLogger::Log(std::string("result.gestureIndex:") + GestureName(result.gestureIndex), LogMode::Save);
    // Publishes an immutable copy as a whole and touches no slot, which is what lets this handler
    // run off the main thread. A result still waiting in the inbox is replaced.
    inbox_.store(std::make_shared<const GestureResultProperty>(result));
}

HandGestureEventsHandle::GestureSlotEvent* HandGestureEventsHandle::MutableGestureSlot(GestureIndex g) {
    // Gesture numbers with a slot start at 1 and the array at 0: Others (1) is element 0 and Chop
    // (23) is element 22.
    return HasSlot(g) ? &gestureSlots_[static_cast<int>(g) - 1] : nullptr;
}

const HandGestureEventsHandle::GestureSlotEvent* HandGestureEventsHandle::GestureSlot(GestureIndex g) const {
    return HasSlot(g) ? &gestureSlots_[static_cast<int>(g) - 1] : nullptr;
}

const HandGestureEventsHandle::PoseSlotEvent* HandGestureEventsHandle::PoseSlot(PoseIndex p) const {
    return HasPoseSlot(p) ? &poseSlots_[static_cast<int>(p)] : nullptr;
}

void HandGestureEventsHandle::AddGestureListener(const GestureCallback& listener, GestureIndex gesture) {
    DebugFileLogger::Log(std::string("AddGestureListener: ") + GestureName(gesture) +
                             ListenerText(listener, "_gestureBack", "GestureCallback"),
                         LogMode::None);
    // None is accepted quietly: the call is logged above, but nothing is registered and no error
    // is reported.
    if (gesture == GestureIndex::None) return;
    // Dispatch calls a single slot per result, so a snap listener has to sit in all three slots to
    // hear air taps and blooms too.
    if (gesture == GestureIndex::SnapFinger) {
        for (GestureIndex g : {GestureIndex::AirTap, GestureIndex::Bloom, GestureIndex::SnapFinger})
            MutableGestureSlot(g)->Add(listener);
        return;
    }
    if (GestureSlotEvent* slot = MutableGestureSlot(gesture)) slot->Add(listener);
    else DebugFileLogger::LogError("The parameter you passed in GestureIndex is incorrect");
}

void HandGestureEventsHandle::RemoveGestureListener(const GestureCallback& listener, GestureIndex gesture) {
    if (gesture == GestureIndex::None) return;
    // Mirrors the three registrations made for SnapFinger; removing from one slot alone would
    // leave the listener hearing the other two gestures.
    if (gesture == GestureIndex::SnapFinger) {
        for (GestureIndex g : {GestureIndex::AirTap, GestureIndex::Bloom, GestureIndex::SnapFinger})
            MutableGestureSlot(g)->Remove(listener);
        return;
    }
    if (GestureSlotEvent* slot = MutableGestureSlot(gesture)) slot->Remove(listener);
    else Engine::Console::LogError("The parameter you passed in GestureIndex is incorrect");
}

void HandGestureEventsHandle::AddGestureListener(const PoseCallback& listener, PoseIndex pose) {
    DebugFileLogger::Log(std::string("AddGestureListener: ") + PoseName(pose) + ListenerText(listener, "_poseBack", "PoseCallback"),
                         LogMode::None);
    // Pose numbers start at Fist (0), so they index the array directly, without the shift by one
    // that gestures need. None (999) falls outside the range and ends in the error branch.
    if (HasPoseSlot(pose)) poseSlots_[static_cast<int>(pose)].Add(listener);
    else Engine::Console::LogError("The parameter you passed in PoseIndex is incorrect");
}

void HandGestureEventsHandle::RemoveGestureListener(const PoseCallback& listener, PoseIndex pose) {
    if (HasPoseSlot(pose)) poseSlots_[static_cast<int>(pose)].Remove(listener);
    else Engine::Console::LogError("The parameter you passed in PoseIndex is incorrect");
}

void HandGestureEventsHandle::LateUpdate() {
    if (started) Dispatch();
}

void HandGestureEventsHandle::Dispatch() {
    std::shared_ptr<const GestureResultProperty> taken;
    // Emptied only while it still holds what was read, so a result published meanwhile is
    // never lost: the newest one wins.
    do {
        // Holding the shared pointer keeps the result alive, so its address can't be reused by a
        // newer one and the pointer comparison in ReplaceIf is reliable. If B replaces A after
        // this read, ReplaceIf fails and the next round takes B.
        taken = inbox_.load();
        if (!taken) return;
    } while (!inbox_.ReplaceIf(taken.get(), nullptr));
    pendingResult = taken;
    const GestureResultProperty result = *taken;
    // A result without a step, such as None or ReverseSwipe, passes through the loop unmatched: it
    // is consumed and nobody is called.
    for (const DispatchStep& step : kDispatchOrder) {
        if (step.gesture != result.gestureIndex) continue;
        GestureSlotEvent& slot = *MutableGestureSlot(step.gesture);
        if (!slot.empty()) slot(result, result.gestureHand);
        else if (step.gesture == GestureIndex::SnapFinger)
            DebugFileLogger::Log("SnapFinger_CallBack IS NULL", LogMode::None);
        if (step.dropsResult) pendingResult = nullptr;
        break;
    }
}

// --- Hand properties -------------------------------------------------------------------------

const std::vector<Vector3>* HandGestureEventsHandle::ChosenPoints() {
    std::shared_ptr<const HandData> data = CurrentHandData();
    if (!data) return nullptr;
    // Keeps the frame alive after the local pointer is gone. The raw pointer returned below stays
    // valid only until a later property call replaces handData, so use it at once and don't store
    // it.
    handData = data;
    const auto& record = *data->Data();
    // The side comes from the last status cached, not from this record's own status. Every status
    // other than LeftHand reads the right hand's points.
    const auto& points = cachedStatus == HandStatus::LeftHand ? record.featurePointsLeft : record.featurePointsRight;
    // A short raw record decodes to empty point arrays: no points to read, so no hand data.
    if (!points || points->size() < static_cast<std::size_t>(HandData::PointsPerHand)) return nullptr;
    return points.get();
}

Vector3 HandGestureEventsHandle::WorldPoint(const Vector3& p) const {
    // Swaps the sensor's axes into camera space: (0.1, 0.2, 0.5) becomes (0.2, -0.1, 0.5). Without
    // a camera this local point is returned as it is.
    const Vector3 local(p.y, -p.x, p.z);
    Engine::Camera* camera = arCamera.get();
    return camera ? camera->transform().TransformPoint(local) : local;
}

void HandGestureEventsHandle::ComputeWorldPoints(const std::vector<Vector3>& points) {
    if (handPoints.size() != points.size()) handPoints.assign(points.size(), Vector3::zero());
    for (std::size_t i = 0; i < points.size(); ++i) handPoints[i] = WorldPoint(points[i]);
}

// Without a frame the answer is NoHand but cachedStatus keeps its earlier value, so the next point
// query still uses the hand seen last.
HandStatus HandGestureEventsHandle::CurHandStatus() {
    std::shared_ptr<const HandData> data = CurrentHandData();
    if (!data) return HandStatus::NoHand;
    handData = data;
    cachedStatus = data->Data()->handStatus;
    return cachedStatus;
}

PoseIndex HandGestureEventsHandle::CurPose() {
    std::shared_ptr<const HandData> data = CurrentHandData();
    if (!data) return PoseIndex::None;
    handData = data;
    cachedStatus = data->Data()->handStatus;
    // Fills both poses in one call; the cached status, refreshed just above, then decides which of
    // them is the current one.
    data->GetPoseIndex(leftPose, rightPose);
    curPose = cachedStatus == HandStatus::LeftHand ? leftPose : rightPose;
    return curPose;
}

PoseIndex HandGestureEventsHandle::LeftPose() {
    std::shared_ptr<const HandData> data = CurrentHandData();
    if (!data) return PoseIndex::None;
    handData = data;
    // Updates both stored poses but leaves cachedStatus alone, so asking for one hand's pose
    // doesn't change which hand the point queries read.
    data->GetPoseIndex(leftPose, rightPose);
    return leftPose;
}

PoseIndex HandGestureEventsHandle::RightPose() {
    std::shared_ptr<const HandData> data = CurrentHandData();
    if (!data) return PoseIndex::None;
    handData = data;
    data->GetPoseIndex(leftPose, rightPose);
    return rightPose;
}

Vector3 HandGestureEventsHandle::HandTipPos() {
    const std::vector<Vector3>* points = ChosenPoints();
    if (!points) return Vector3::zero();
    tipPosition = WorldPoint((*points)[static_cast<int>(HandPointIndex::IndexTip)]);
    tipPosition.y += 0.01f;
    return tipPosition;
}

Vector3 HandGestureEventsHandle::HandCenterPos() {
    const std::vector<Vector3>* points = ChosenPoints();
    if (!points) return Vector3::zero();
    centerPosition = WorldPoint((*points)[static_cast<int>(HandPointIndex::HandCenter)]);
    return centerPosition;
}

// The reference is to the hub's own array, which later calls to this method or CurHandNormal
// overwrite in place. Copy it to keep one frame's points.
const std::vector<Vector3>& HandGestureEventsHandle::HandPoints() {
    if (const std::vector<Vector3>* points = ChosenPoints()) ComputeWorldPoints(*points);
    return handPoints;
}

HandState HandGestureEventsHandle::CurHandNormal() {
    const std::vector<Vector3>* points = ChosenPoints();
    // A fresh record, so handState still holds the last palm that was computed.
    if (!points) return HandState{Vector3::zero(), PalmFacing::NoHand, 0.0f};
    ComputeWorldPoints(*points);
    const Vector3& p11 = handPoints[static_cast<int>(HandPointIndex::WristPinkySide)];
    const Vector3& p12 = handPoints[static_cast<int>(HandPointIndex::WristThumbSide)];
    const Vector3& p13 = handPoints[static_cast<int>(HandPointIndex::HandCenter)];
    // Two unit directions, from either side of the wrist to the hand centre, span the palm; their
    // cross product is perpendicular to it.
    const Vector3 e1 = (p13 - p12).normalized();
    const Vector3 e2 = (p13 - p11).normalized();
    const Vector3 m = Vector3::Cross(e1, e2);
    const Vector3 n = m.normalized();
    Engine::Camera* camera = arCamera.get();
    // The angle is measured against the camera's up axis, so the facing follows the camera's tilt;
    // world up stands in when there is no camera.
    const Vector3 up = camera ? camera->transform().up().normalized() : Vector3::up();
    const float angle = Vector3::Angle(n, up);
    // Angles between or beyond the ranges below stay UnKnow: 95 degrees on a right hand, or 80 or
    // 175 on a left one.
    PalmFacing facing = PalmFacing::UnKnow;
    if (cachedStatus == HandStatus::RightHand) {
        // Stores the raw cross product, whose length is the sine of the angle between e1 and e2,
        // and not the unit vector n.
        handState.normal = m;
        if (angle >= 0 && angle <= 80) facing = PalmFacing::Up;
        else if (angle >= 110 && angle <= 180) facing = PalmFacing::Down;
    } else if (cachedStatus == HandStatus::LeftHand) {
        // The wrist sides are mirrored on a left hand, so the normal is negated. The angle still
        // belongs to n before the negation, which is why Up and Down trade places: 120 degrees is
        // Down for a right hand and Up for a left one.
        handState.normal = -m;
        if (angle >= 90 && angle <= 170) facing = PalmFacing::Up;
        else if (angle >= 20 && angle <= 70) facing = PalmFacing::Down;
    }
    // For a cached status that is neither hand, the facing is UnKnow and the angle is new, while
    // the normal keeps its previous value.
    handState.facing = facing;
    handState.angle = angle;
    return handState;
}

}  // namespace KvApp::SDK::HandEvent
