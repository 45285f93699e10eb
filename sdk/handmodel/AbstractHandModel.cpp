/*
 * Feeds a drawn hand model with the newest points of one hand and keeps it turned to the screen.
 * Point events only store a frame in a shared inbox; LateUpdate later takes the newest frame from
 * there, updates status and points, and calls DrawHandModel. Awake must build the handler before
 * OnEnable subscribes it. Orientation changes take a separate path that ends in the transform's
 * local rotation.
 */
#include "sdk/handmodel/AbstractHandModel.h"

#include <bit>

#include "engine/render/XRSettings.h"
#include "engine/scene/Transform.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0::Hand {
namespace {

constexpr std::size_t kPointCount = 19;  // HandPointIndex values

// Static, so the reference HandPoints returns stays valid when there is no point array.
const std::vector<Engine::Vector3>& NoPoints() {
    static const std::vector<Engine::Vector3> none;
    return none;
}

}  // namespace

// Keeps just the newest frame. When the hand is lost, the last points are carried over with status
// NoHand, so the pose survives while detection turns off.
void AbstractHandModel::Inbox::Receive(HandCalc::PointArray points, HandStatus status) {
    if (!points || points->empty()) {
        std::shared_ptr<const Frame> last = frame.load();
        frame.store(std::make_shared<const Frame>(Frame{last ? last->points : nullptr, HandStatus::NoHand}));
        return;
    }
    frame.store(std::make_shared<const Frame>(Frame{std::move(points), status}));
}

void AbstractHandModel::OnHandsCalculated(HandCalc::PointArray points, HandStatus status) {
    inbox_->Receive(std::move(points), status);
}

void AbstractHandModel::Awake() {
    handPoints_ = std::make_shared<const std::vector<Engine::Vector3>>();
    // The handler captures the inbox and not this, so an event call still running while the
    // component is destroyed writes into a living object.
    std::shared_ptr<Inbox> inbox = inbox_;
    handler_ = HandCalc::OnHandPointsCalculatedEvent::Handler(
        [inbox](HandCalc::PointArray points, HandStatus status) { inbox->Receive(std::move(points), status); });
}

void AbstractHandModel::OnEnable() {
    Subscribe(lrHand);
    if (!rotationSubscribed_) {
        VantrixManager::OnScreenOrientationUpdated.Add({this, &AbstractHandModel::OnScreenRotationChanged});
        rotationSubscribed_ = true;
    }
    // Catches up with orientation changes that happened while the component was disabled.
    if (_autoRotate) AutoRotate();
}

void AbstractHandModel::OnDisable() {
    Unsubscribe();
    if (rotationSubscribed_) {
        VantrixManager::OnScreenOrientationUpdated.Remove({this, &AbstractHandModel::OnScreenRotationChanged});
        rotationSubscribed_ = false;
    }
}

// Drops the old subscription first, so the model listens to one hand at most. A status other than
// left or right leaves it with none.
void AbstractHandModel::Subscribe(HandStatus hand) {
    Unsubscribe();
    if (hand == HandStatus::RightHand) subscribedTo_ = &HandCalc::OnRightHandPointsCalculated;
    else if (hand == HandStatus::LeftHand) subscribedTo_ = &HandCalc::OnLeftHandPointsCalculated;
    if (subscribedTo_) subscribedTo_->Add(handler_);
}

void AbstractHandModel::Unsubscribe() {
    if (subscribedTo_) subscribedTo_->Remove(handler_);
    subscribedTo_ = nullptr;
}

// While disabled the choice is just stored, and OnEnable subscribes to it later. A value such as
// NoHand is stored too but leaves the current subscription in place.
void AbstractHandModel::LRHand(HandStatus hand) {
    lrHand = hand;
    if (isActiveAndEnabled() && (hand == HandStatus::RightHand || hand == HandStatus::LeftHand)) Subscribe(hand);
}

void AbstractHandModel::autoRotate(bool value) {
    _autoRotate = value;
    if (value) AutoRotate();
}

void AbstractHandModel::OnScreenRotationChanged(std::int32_t, std::int32_t) {
    if (_autoRotate) AutoRotate();
}

void AbstractHandModel::AutoRotate() {
    VantrixManager* core = VantrixManager::Instance();
    if (!core) return;
    float angle = 0;
    if (Engine::XRSettings::enabled()) {
        const auto flags = static_cast<std::uint32_t>(core->EnabledOrientations);
        // With several orientations enabled, for example flags 4 + 8 = 12, the device decides, and
        // a reading such as 90 keeps the present rotation.
        if (std::popcount(flags) > 1) {
            const std::int32_t device = core->GetDeviceOrientation();
            if (device != 0 && device != 180) return;
            angle = static_cast<float>(device);
        } else if (flags == 4) {  // LandscapeLeft only
            angle = 0;
        } else if (flags == 8) {  // LandscapeRight only
            angle = 180;
        } else {
            return;
        }
    } else {
        angle = static_cast<float>(core->GetScreenOrientation());
    }
    transform().localRotation(Engine::Quaternion::AngleAxis(angle, Engine::Vector3::forward()));
}

const std::vector<Engine::Vector3>& AbstractHandModel::HandPoints() const {
    return handPoints_ ? *handPoints_ : NoPoints();
}

void AbstractHandModel::HandPoints(const std::vector<Engine::Vector3>& points) {
    const std::size_t n = std::min(points.size(), kPointCount);
    // Builds a new array because the current one is const and may be shared with the inbox frame.
    // 25 points given are cut to 19.
    handPoints_ = std::make_shared<const std::vector<Engine::Vector3>>(points.begin(), points.begin() + n);
    isNewHandPoints = true;
}

const std::vector<Engine::Vector3>* AbstractHandModel::WorldHandPoints() {
    const std::vector<Engine::Vector3>& points = HandPoints();
    if (points.empty()) return nullptr;
    // A changed count also forces a recalculation, since resized entries hold no converted points
    // yet.
    if (worldHandPoints_.size() != points.size()) {
        worldHandPoints_.resize(points.size());
        isNewHandPoints = true;
    }
    if (isNewHandPoints) {
        const Engine::Matrix4x4 toWorld = transform().localToWorldMatrix();
        for (std::size_t i = 0; i < points.size(); ++i) worldHandPoints_[i] = toWorld.MultiplyPoint3x4(points[i]);
        isNewHandPoints = false;
    }
    return &worldHandPoints_;
}

void AbstractHandModel::LateUpdate() {
    bool detected = false;
    if (autoMode) {
        // 11 points are enough; with 10 the status becomes NoHand and the earlier points stay.
        if (autoPoints.size() > 10) {
            HandPoints(autoPoints);
            handStatus = lrHand;
            detected = true;
        } else {
            handStatus = HandStatus::NoHand;
        }
    } else {
        // Loaded once, so status and points come from the same frame even if another arrives
        // meanwhile.
        if (std::shared_ptr<const Frame> frame = inbox_->frame.load()) {
            handStatus = frame->status;
            // Compares the array pointers, not coordinates. A NoHand frame carries the previous
            // array and so triggers no new conversion, while points set by hand are replaced here
            // by the frame's.
            if (frame->points && frame->points != handPoints_) {
                handPoints_ = frame->points;
                isNewHandPoints = true;
            }
        }
        // Both tests are needed, because points remain after the hand is lost.
        detected = !HandPoints().empty() && handStatus != HandStatus::NoHand;
    }
    isHandDetected_ = detected;
    DrawHandModel();
}

}  // namespace Vantrix::V0::Hand
