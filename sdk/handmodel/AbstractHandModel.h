#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/core/Published.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "sdk/hand/HandCalc.h"
#include "sdk/hand/HandTypes.h"
#include "sdk/handmodel/HandStatusJson.h"
#include "sdk/handmodel/IHandModel.h"

namespace Vantrix::V0::Hand {

// The common base of the hand displays: a component bound to one hand (lrHand) that takes
// that hand's points from HandCalc, decides every frame whether the hand is detected, keeps
// its node turned with the screen (or the device, on a head-mounted display) and calls
// DrawHandModel. Points are in the hand manager's metres and stand for positions in this
// node's local space; a point whose z is 0 or less was not seen.
//
// Threads: the points arrive on the sensor framework's thread and are kept there as one
// published frame (the array the hand manager published, and the status), never changed in
// place; the main thread takes the newest frame once per frame in LateUpdate, before the
// detection, so HandPoints() stays the same array for the whole frame. Everything else is
// main thread.
class AbstractHandModel : public Engine::Component, public IHandModel {
public:
    // --- Editor-set fields ------------------------------------------------------------------
    HandStatus lrHand = HandStatus::RightHand;
    bool _autoRotate = false;
    // Shows autoPoints (more than 10 of them) instead of tracking.
    bool autoMode = false;
    std::vector<Engine::Vector3> autoPoints;

    // --- State (main thread) ----------------------------------------------------------------
    // Status of the points taken this frame.
    HandStatus handStatus = HandStatus::NoHand;
    // The points changed since WorldHandPoints last converted them.
    bool isNewHandPoints = false;

    template <class T>
    static void DeclareBaseFields(Engine::FieldList<T>& f) {
        f.Field("lrHand", &T::lrHand)
            .Field("_autoRotate", &T::_autoRotate)
            .Field("autoMode", &T::autoMode)
            .Field("autoPoints", &T::autoPoints);
    }

    HandStatus LRHand() const { return lrHand; }
    // Stores the hand; while active and enabled, moves the points subscription to that hand's
    // event (RightHand or LeftHand; any other value only stores).
    void LRHand(HandStatus hand);
    bool autoRotate() const { return _autoRotate; }
    // Setting true turns the node at once.
    void autoRotate(bool value);

    const std::vector<Engine::Vector3>& HandPoints() const override;
    // Used in autoMode: more than 19 points are cut to the first 19 (a copy either way).
    void HandPoints(const std::vector<Engine::Vector3>& points);
    const std::vector<Engine::Vector3>* WorldHandPoints() override;
    bool IsHandDetected() const { return isHandDetected_; }

    // The handler of the points events (any thread): no points keep the old ones with the
    // status NoHand; others replace them with the given status.
    void OnHandsCalculated(HandCalc::PointArray points, HandStatus status);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    // Draws the hand of this frame; called every frame after the detection.
    virtual void DrawHandModel() = 0;

private:
    // What the framework's thread hands over, replaced whole.
    struct Frame {
        HandCalc::PointArray points;
        HandStatus status = HandStatus::NoHand;
    };
    // Kept by the subscribed handler, so that a raise still running on the framework's thread
    // while this component goes away writes into memory that is still there.
    struct Inbox {
        Engine::Published<const Frame> frame;
        void Receive(HandCalc::PointArray points, HandStatus status);
    };

    void Subscribe(HandStatus hand);
    void Unsubscribe();
    void OnScreenRotationChanged(std::int32_t previous, std::int32_t current);
    void AutoRotate();

    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    HandCalc::OnHandPointsCalculatedEvent::Handler handler_;
    HandCalc::OnHandPointsCalculatedEvent* subscribedTo_ = nullptr;
    bool rotationSubscribed_ = false;
    HandCalc::PointArray handPoints_;
    std::vector<Engine::Vector3> worldHandPoints_;
    bool isHandDetected_ = false;
};

}  // namespace Vantrix::V0::Hand
