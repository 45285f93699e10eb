/*
 * Collects one hand's frames as rows of 42 coordinates and a pose number in a ring, and asks for a
 * gesture estimate after new rows. Fill is the entry: a usable frame goes to Track, while a gap is
 * held, bridged with copies of the last row, or ends in a reset. Track and RepeatLast both write
 * through WriteRow, and they share offFrame_ as the count of frames missed. The screen orientation
 * is followed through an event for the optional tilt correction.
 */
#include "sdk/hand/RingBuffer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/scene/Ref.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0::Hand {
namespace {

constexpr int kCentre = static_cast<int>(HandPointIndex::HandCenter);

// Pass RightHand or LeftHand: for other values this picks the left points but LevelsOf picks the
// right levels.
const RecognizeResultProperty::Points& PointsOf(const RecognizeResultProperty& r, HandStatus hand) {
    return hand == HandStatus::RightHand ? r.featurePointsRight : r.featurePointsLeft;
}
const RecognizeResultProperty::Levels& LevelsOf(const RecognizeResultProperty& r, HandStatus hand) {
    return hand == HandStatus::LeftHand ? r.poseLevelsLeft : r.poseLevelsRight;
}

Engine::Vector3 Lerp(const Engine::Vector3& a, const Engine::Vector3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

}  // namespace

RingBuffer::RingBuffer() {
    Reset();
    VantrixManager::OnScreenOrientationUpdated.Add({this, &RingBuffer::OnScreenOrientation});
    subscribed_ = true;
    // Fetches the current orientation at once, as the event handler would set it only at the next
    // update.
    RefreshImageRotation();
}

RingBuffer::~RingBuffer() { Dispose(); }

// Can be called early and again from the destructor; subscribed_ keeps the removal to one time.
// The handler is bound to `this`, so it has to be gone before the object is.
void RingBuffer::Dispose() {
    if (!subscribed_) return;
    VantrixManager::OnScreenOrientationUpdated.Remove({this, &RingBuffer::OnScreenOrientation});
    subscribed_ = false;
}

void RingBuffer::OnScreenOrientation(std::int32_t, std::int32_t) { RefreshImageRotation(); }

// Without a manager instance the previous rotation stays.
void RingBuffer::RefreshImageRotation() {
    if (VantrixManager* core = VantrixManager::Instance()) imageRotation_ = core->GetScreenOrientation();
}

// Leaves offFrame_, recognized_ and lastHandData_ alone; Fill and Track update those themselves.
void RingBuffer::Reset() {
    topIndex_ = 0;
    dataCount_ = 0;
    for (FrameData& row : buffer_) row = FrameData{};
    needsInterpolation_ = false;
    needsCopy_ = false;
}

// Gives the first of equal maxima, and -1 for missing levels, not the 999 of PoseIndex::None.
float RingBuffer::PoseIndexOf(const RecognizeResultProperty::Levels& levels) {
    if (!levels || levels->empty()) return -1;
    return static_cast<float>(std::max_element(levels->begin(), levels->end()) - levels->begin());
}

// Returns true while the track is alive, including frames that are only waited out or copied, and
// false once the buffer has been cleared.
bool RingBuffer::Fill(const RecognizeResultProperty& handData, HandStatus hand) {
    const HandStatus s = handData.handStatus;
    const auto& points = PointsOf(handData, hand);
    // The size check must precede the read of the hand centre, and it also gives WriteRow the 14
    // points it needs.
    if ((s == HandStatus::RightHand || s == HandStatus::LeftHand || s == HandStatus::BothHands) && points &&
        points->size() > kCentre && (*points)[kCentre].z > 0) {
        Track(handData, hand);
        return true;
    }
    // Track opened this wait; unusable frames count against the same limit, and at the limit the
    // track is dropped.
    if (needsInterpolation_) {
        if (offFrame_ < maxOffFrame_) {
            ++offFrame_;
            return true;
        }
        needsInterpolation_ = false;
        recognized_ = false;
    } else if (recognized_) {
        RepeatLast(handData, hand);
        return true;
    }
    Reset();
    // NoHand tells Track that there is no earlier hand to bridge from, so the next usable frame
    // starts afresh.
    lastHandData_ = RecognizeResultProperty{};
    lastHandData_.handStatus = HandStatus::NoHand;
    return false;
}

void RingBuffer::Track(const RecognizeResultProperty& handData, HandStatus hand) {
    const auto& points = *PointsOf(handData, hand);
    // The status names the other hand although this hand has points. Such a frame is not written
    // at once: a running copy phase continues, otherwise frames are counted until maxOffFrame_ is
    // reached.
    if (handData.handStatus != HandStatus::BothHands && handData.handStatus != hand &&
        lastHandData_.handStatus != HandStatus::NoHand) {
        if (needsCopy_) {
            RepeatLast(handData, hand);
            return;
        }
        if (!needsInterpolation_) {
            needsInterpolation_ = true;
            ++offFrame_;
            return;
        }
        if (offFrame_ < maxOffFrame_) {
            ++offFrame_;
            return;
        }
        // The wait is used up, so old rows are discarded and the present points begin a new
        // sequence.
        Reset();
    }
    bool interpolated = false;
    if (needsInterpolation_) {
        needsInterpolation_ = false;
        const auto& last = PointsOf(lastHandData_, hand);
        // Bridging needs a last point for every current one; otherwise the gap gets no rows.
        if (last && last->size() >= points.size()) {
            for (int k = 1; k <= offFrame_; ++k) {
                std::vector<Engine::Vector3> row(points.size());
                // Dividing by offFrame_ + 1 leaves out both ends: three missed frames give t =
                // 0.25, 0.5 and 0.75.
                const float t = static_cast<float>(k) / static_cast<float>(offFrame_ + 1);
                for (std::size_t j = 0; j < points.size(); ++j) row[j] = Lerp(points[j], (*last)[j], t);
                WriteRow(row, lastHandData_, hand);
            }
            interpolated = true;
        }
    }
    needsCopy_ = false;
    offFrame_ = 0;
    WriteRow(points, handData, hand);
    // Asked after the row is stored, while lastHandData_ still holds the previous frame.
    GestureEstimationRequested(handData, interpolated);
    recognized_ = true;
    RecognizeResultProperty last;
    last.featurePointsLeft = handData.featurePointsLeft;
    last.featurePointsRight = handData.featurePointsRight;
    last.poseLevelsLeft = handData.poseLevelsLeft;
    last.poseLevelsRight = handData.poseLevelsRight;
    // Stores the tracked hand, not the frame's status, so a BothHands frame is remembered as
    // `hand`.
    last.handStatus = hand;
    lastHandData_ = std::move(last);
}

// With maxOffFrame_ 3 and offFrame_ 0, three calls in a row write copies. The third clears
// recognized_, so the next unusable frame makes Fill reset.
void RingBuffer::RepeatLast(const RecognizeResultProperty& current, HandStatus hand) {
    if (offFrame_ < maxOffFrame_ - 1) {
        needsCopy_ = true;
        ++offFrame_;
    } else {
        needsCopy_ = false;
        recognized_ = false;
    }
    const auto& last = PointsOf(lastHandData_, hand);
    if (last && last->size() > kCentre) WriteRow(*last, lastHandData_, hand);
    GestureEstimationRequested(current, true);
}

void RingBuffer::WriteRow(const std::vector<Engine::Vector3>& points, const RecognizeResultProperty& levelsOf,
                          HandStatus hand) {
    // topIndex_ is the next row to write, which is the oldest one once the ring is full.
    FrameData& row = buffer_[topIndex_];
    // Slot x and y from the device angle; the left buffer mirrors x.
    float xf = 1000, yf = 1000;
    bool swap = false;
    switch (DeviceAngle) {
        case 1: swap = true, xf = 1000, yf = -1000; break;
        case 2: swap = true, xf = -1000, yf = 1000; break;
        case 4: xf = -1000, yf = -1000; break;
        default: break;
    }
    // Applied after the switch, so it mirrors the output x whichever source axis feeds it. With
    // DeviceAngle 1, point (0.02, 0.05, 0.3) gives (50, -20, 300) for the right hand and (-50,
    // -20, 300) for the left.
    if (hand == HandStatus::LeftHand) xf = -xf;
    const Engine::Vector3 centre = points[kCentre];
    for (int j = 0; j <= kCentre; ++j) {
        Engine::Vector3 p = points[j];
        if (adjust_) p = TiltCorrected(p, centre);
        row.JointData[3 * j] = (swap ? p.y : p.x) * xf;
        row.JointData[3 * j + 1] = (swap ? p.x : p.y) * yf;
        row.JointData[3 * j + 2] = p.z * 1000;
    }
    // Follows the 14 × 3 coordinates in slots 0 to 41.
    row.JointData[42] = PoseIndexOf(LevelsOf(levelsOf, hand));
    row.CopyFlag = false;
    topIndex_ = topIndex_ + 1 == RingBufferSize ? 0 : topIndex_ + 1;
    dataCount_ = std::min(dataCount_ + 1, RingBufferSize);
}

// Turns the point about the hand centre, which itself stays in place. Without an acceleration
// source the default equals the reference direction, so the two image turns cancel and the point
// is unchanged apart from rounding.
Engine::Vector3 RingBuffer::TiltCorrected(const Engine::Vector3& p, const Engine::Vector3& centre) const {
    const Engine::Vector3 a = acceleration_ ? acceleration_() : Engine::Vector3(0, -1, 0);
    const float theta = static_cast<float>(imageRotation_);
    const Engine::Quaternion f = Engine::Quaternion::FromToRotation({0, -1, 0}, {-a.x, a.y, a.z});
    // Read from right to left: turn by the image rotation, apply the tilt, then turn back.
    const Engine::Quaternion r = Engine::Quaternion::AngleAxis(-theta, {0, 0, 1}) * f *
                                 Engine::Quaternion::AngleAxis(theta, {0, 0, 1});
    const Engine::Vector3 d{p.x - centre.x, p.y - centre.y, p.z - centre.z};
    const Engine::Vector3 turned = r * d;
    return {turned.x + centre.x, turned.y + centre.y, turned.z + centre.z};
}

}  // namespace Vantrix::V0::Hand
