#pragma once

#include <cstdint>
#include <memory>

#include "platform/dadorira/DaDoriraTypes.h"

namespace Platform::DaDorira {

// The kinds of things the platform tracks in the world. Each kind has its own trackable type
// (deriving from ARTrackable) and its own tracker (ARTrackableSource).
enum class ARTrackableKind : std::int32_t {
    Plane = 0,
    Point = 1,
    AugmentedImage = 2,
    Body = 3,
    Face = 4,
};

// Something the platform tracks over the frames of a session: a plane, a feature point, an
// augmented image, a body, a face. One object per tracked thing for the session's lifetime: the
// tracker changes it in place at each frame, and callers compare trackables by identity (the
// same object is the same thing). Main thread only.
class ARTrackable {
public:
    virtual ~ARTrackable() = default;
    ARTrackable(const ARTrackable&) = delete;
    ARTrackable& operator=(const ARTrackable&) = delete;

    ARTrackableKind Kind() const { return kind_; }
    // Unique among the session's trackables of every kind.
    std::uint64_t Id() const { return id_; }
    TrackingState GetTrackingState() const { return state_; }
    // Time stamp (ns) of the frame that last changed it.
    std::int64_t LastUpdateNs() const { return lastUpdateNs_; }

    // --- For trackers ---------------------------------------------------------------------------
    void SetTrackingState(TrackingState state) { state_ = state; }
    void MarkUpdated(std::int64_t frameNs) { lastUpdateNs_ = frameNs; }

protected:
    ARTrackable(ARTrackableKind kind, std::uint64_t id) : kind_(kind), id_(id) {}

private:
    ARTrackableKind kind_;
    std::uint64_t id_;
    TrackingState state_ = TrackingState::TRACKING;
    std::int64_t lastUpdateNs_ = 0;
};

// Trackable equality as callers use it: the same tracked thing (both none counts as equal).
inline bool SameTrackable(const std::shared_ptr<const ARTrackable>& a, const std::shared_ptr<const ARTrackable>& b) {
    return a.get() == b.get();
}

}  // namespace Platform::DaDorira
