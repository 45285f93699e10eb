#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/math/Vector3.h"
#include "engine/runtime/Event.h"
#include "sdk/hand/RecognizeResultProperty.h"

namespace Vantrix::V0::Hand {

// One row of a gesture ring buffer: 14 hand points (PinkyTip .. HandCenter) in the camera's
// upright frame, millimetres, then the index of the strongest pose (-1 without pose levels).
struct FrameData {
    std::array<float, 43> JointData{};
    bool CopyFlag = false;
};

// The last 60 frames of one hand for gesture estimation. Fill decides whether a record
// continues the hand's track, bridges a gap of at most maxOffFrame frames (interpolating when
// the hand comes back, or repeating the last valid frame once), or resets. Every fill that
// writes rows raises GestureEstimationRequested once, synchronously.
//
// Main thread only (the hand manager's per-frame work); the screen rotation follows the core
// manager's orientation events, which it raises there too.
class RingBuffer {
public:
    static constexpr int RingBufferSize = 60;
    static constexpr int JointArraySize = 43;

    using GestureEstimationRequestedEvent =
        Engine::Event<void(const RecognizeResultProperty& handData, bool wasInterpolated)>;
    using GestureEstimationRequestedEventHandler = GestureEstimationRequestedEvent::Handler;

    // The device's acceleration (the engine's accelerometer, in the phone's axes, g units) used
    // by the tilt correction; a phone held upright reads (0, -1, 0) and needs no correction.
    using AccelerationSource = std::function<Engine::Vector3()>;

    // Subscribes to the core manager's screen orientation changes when one is loaded.
    RingBuffer();
    ~RingBuffer();
    RingBuffer(const RingBuffer&) = delete;
    RingBuffer& operator=(const RingBuffer&) = delete;

    // Unsubscribes from the screen orientation changes; the buffer still works.
    void Dispose();
    // Empties the rows and the gap state; the track's last frame is kept.
    void Reset();
    // `hand` is LeftHand for the left buffer, RightHand for the right one. True when the frame
    // continued the track, bridged a gap or was a tolerated gap frame; false after a reset.
    bool Fill(const RecognizeResultProperty& handData, HandStatus hand);

    const std::array<FrameData, RingBufferSize>& Buffer() const { return buffer_; }
    std::int32_t TopIndex() const { return topIndex_; }
    std::int32_t DataCount() const { return dataCount_; }

    // Device orientation code (0..6) that chooses the axis mapping of the rows.
    std::int32_t DeviceAngle = 0;
    bool AdjustByAccelerationOnGestureEstimation() const { return adjust_; }
    void AdjustByAccelerationOnGestureEstimation(bool value) { adjust_ = value; }
    // Screen rotation in degrees used by the tilt correction.
    std::int32_t ImageRotation() const { return imageRotation_; }
    void SetAccelerationSource(AccelerationSource source) { acceleration_ = std::move(source); }

    GestureEstimationRequestedEvent GestureEstimationRequested;

    // The pose index of a level array: -1 when missing or empty, else the first index of the
    // maximum.
    static float PoseIndexOf(const RecognizeResultProperty::Levels& levels);

private:
    void Track(const RecognizeResultProperty& handData, HandStatus hand);
    void RepeatLast(const RecognizeResultProperty& current, HandStatus hand);
    void WriteRow(const std::vector<Engine::Vector3>& points, const RecognizeResultProperty& levelsOf,
                  HandStatus hand);
    Engine::Vector3 TiltCorrected(const Engine::Vector3& p, const Engine::Vector3& centre) const;
    void RefreshImageRotation();
    void OnScreenOrientation(std::int32_t before, std::int32_t after);

    std::array<FrameData, RingBufferSize> buffer_{};
    std::int32_t topIndex_ = 0;
    std::int32_t dataCount_ = 0;
    RecognizeResultProperty lastHandData_;
    bool needsInterpolation_ = false;
    bool needsCopy_ = false;
    bool recognized_ = false;
    std::int32_t maxOffFrame_ = 1;
    std::int32_t offFrame_ = 0;
    std::int32_t imageRotation_ = 0;
    bool adjust_ = false;
    bool subscribed_ = false;
    AccelerationSource acceleration_;
};

}  // namespace Vantrix::V0::Hand
