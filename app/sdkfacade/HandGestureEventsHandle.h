#pragma once

#include <array>
#include <memory>
#include <vector>

#include "app/sdkfacade/HandState.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Delegate.h"
#include "engine/runtime/Event.h"
#include "engine/core/Published.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "sdk/hand/HandData.h"
#include "sdk/hand/HandTypes.h"
#include "sdk/hand/VantrixHandManager.h"

namespace KvApp::SDK::HandEvent {

using Vantrix::V0::Hand::GestureHand;
using Vantrix::V0::Hand::GestureIndex;
using Vantrix::V0::Hand::GestureResultProperty;
using Vantrix::V0::Hand::HandStatus;
using Vantrix::V0::Hand::PoseIndex;

// A gesture listener: the announced result and the hand that made it (the result's
// gestureHand).
using GestureCallback = Engine::Delegate<void(GestureResultProperty result, GestureHand hand)>;
// A pose listener: stored by the hub, never called.
using PoseCallback = Engine::Delegate<void(PoseIndex pose, HandStatus status)>;

// The gesture hub, beside SDKManager on the SDK object: keeps the hand manager's newest
// announced gesture and, in the late update of the same frame while started, calls the
// listeners of that gesture (one slot per gesture Others..Chop; a SnapFinger listener also
// hears AirTap and Bloom). Answers the hand questions (fingertip, hand centre and all 19 points
// in world space through the AR camera, poses, status, palm normal).
//
// Threads: the result handler may run on any thread (it only publishes the result whole); the
// dispatch, the registrations and the properties run on the main thread.
class HandGestureEventsHandle : public Engine::Component {
public:
    static constexpr int kGestureSlots = 23;  // Others (1) .. Chop (23)
    static constexpr int kPoseSlots = 15;     // Fist (0) .. Heart (14)

    static void DeclareFields(Engine::FieldList<HandGestureEventsHandle>&) {}

    // Once, by SDKManager::Init: the AR camera that maps hand points into the world.
    void Init(Engine::Camera* camera);
    // Starts dispatching and subscribes to the hand manager's announcements (each call once more).
    void StartStream();
    // Stops dispatching and unsubscribes once; a pending result waits for the next start.
    void CloseStream();

    void AddGestureListener(const GestureCallback& listener, GestureIndex gesture);
    void RemoveGestureListener(const GestureCallback& listener, GestureIndex gesture);
    void AddGestureListener(const PoseCallback& listener, PoseIndex pose);
    void RemoveGestureListener(const PoseCallback& listener, PoseIndex pose);

    // The listeners of one gesture slot (Others..Chop) or pose slot; null outside them.
    const Engine::Event<void(GestureResultProperty, GestureHand)>* GestureSlot(GestureIndex gesture) const;
    const Engine::Event<void(PoseIndex, HandStatus)>* PoseSlot(PoseIndex pose) const;

    // --- Hand properties (each reads the hand manager's newest hand data) ----------------------
    HandStatus CurHandStatus();
    PoseIndex CurPose();
    PoseIndex LeftPose();
    PoseIndex RightPose();
    // World point of the index fingertip raised by 0.01; zero without hand data.
    Engine::Vector3 HandTipPos();
    // World point of the hand centre; zero without hand data.
    Engine::Vector3 HandCenterPos();
    // The hub's array of world points, recomputed with hand data, else as last computed.
    const std::vector<Engine::Vector3>& HandPoints();
    // The hub's record with hand data; a fresh NoHand record without.
    HandState CurHandNormal();

    // The result handler of the hand manager's OnGestureEstimated. Any thread.
    void OnGestureResult(Vantrix::V0::Hand::VantrixHandManager* sender, GestureResultProperty result);

protected:
    void LateUpdate() override;
    void OnDestroy() override;

private:
    using GestureSlotEvent = Engine::Event<void(GestureResultProperty, GestureHand)>;
    using PoseSlotEvent = Engine::Event<void(PoseIndex, HandStatus)>;

    void Dispatch();
    GestureSlotEvent* MutableGestureSlot(GestureIndex gesture);
    // The chosen hand's 19 points with hand data; null without (also for a short record).
    const std::vector<Engine::Vector3>* ChosenPoints();
    Engine::Vector3 WorldPoint(const Engine::Vector3& handPoint) const;
    void ComputeWorldPoints(const std::vector<Engine::Vector3>& points);

    std::array<GestureSlotEvent, kGestureSlots> gestureSlots_;
    std::array<PoseSlotEvent, kPoseSlots> poseSlots_;

    Engine::Vector3 tipPosition = Engine::Vector3::zero();
    Engine::Vector3 centerPosition = Engine::Vector3::zero();
    std::vector<Engine::Vector3> handPoints;
    std::shared_ptr<const GestureResultProperty> pendingResult;
    Engine::Published<const GestureResultProperty> inbox_;  // the newest result not yet taken
    Engine::Ref<Engine::Camera> arCamera;
    std::shared_ptr<const Vantrix::V0::Hand::HandData> handData;
    HandState handState;
    HandStatus cachedStatus = HandStatus::RightHand;
    PoseIndex leftPose = PoseIndex::Fist, rightPose = PoseIndex::Fist, curPose = PoseIndex::Fist;
    bool started = false;
    int subscriptions_ = 0;
};

}  // namespace KvApp::SDK::HandEvent
