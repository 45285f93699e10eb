#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/dadorira/ARTrackable.h"
#include "platform/dadorira/ARTrackableSource.h"
#include "platform/dadorira/BodySkeleton.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Platform::DaDorira {

// What a body's coordinates are given in: 3D camera space when the session delivers depth,
// else the camera image alone.
enum class ARCoordinateSystemType : std::int32_t {
    COORDINATE_SYSTEM_TYPE_UNKNOWN = -1,
    COORDINATE_SYSTEM_TYPE_3D_WORLD = 0,
    COORDINATE_SYSTEM_TYPE_3D_SELF = 1,
    COORDINATE_SYSTEM_TYPE_2D_IMAGE = 2,
    COORDINATE_SYSTEM_TYPE_3D_CAMERA = 3,
};

// A body's mask confidence as the platform hands it out: one float per pixel of the camera
// configuration's texture (0 background .. 1 body), row after row from the picture's top, as
// the platform's other images (the camera texture's rows run the other way). The memory is the platform's and is released by the next session
// update: copy what you keep.
struct ARBodyMaskConfidence {
    const float* data = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// A person the platform tracks (sessions of the body tracking type; ARBodyTracker): one
// trackable for as long as it follows that person, updated in place by every new frame.
// TRACKING while the person is seen, PAUSED while out of sight (for at most
// ARBodyTracker::kLostNs) or while the session is paused, then STOPPED for good; a person seen
// again later is a new body. Main thread only.
class ARBody : public ARTrackable {
public:
    static constexpr ARTrackableKind kKind = ARTrackableKind::Body;
    static std::unique_ptr<ARTrackableSource> MakeSource();

    ARBody(std::uint64_t id, std::int32_t person) : ARTrackable(kKind, id), person_(person) {}

    // The scenario person it follows (index in the scenario's people list).
    std::int32_t Person() const { return person_; }
    ARCoordinateSystemType GetCoordinateSystemType() const { return coordinates_; }
    // The skeleton of the last update: every point the tracker knows, by name (points of a
    // paused or stopped body keep their last values).
    const std::map<BodySkeletonPointName, BodySkeletonPoint>& GetSkeleton() const { return skeleton_; }
    // The mask of the last update; empty when the session's configuration has no body mask or
    // the body is not tracked. Valid until the next session update.
    ARBodyMaskConfidence GetMaskConfidence() const;

    // --- The tracker's side ---------------------------------------------------------------------
    void Track(std::int64_t frameNs, ARCoordinateSystemType coordinates, const BodySkeletonPoints& points,
               std::shared_ptr<const std::vector<float>> mask, std::int32_t maskWidth, std::int32_t maskHeight);
    void Pause(std::int64_t frameNs);
    void Stop(std::int64_t frameNs);

private:
    std::int32_t person_;
    ARCoordinateSystemType coordinates_ = ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_UNKNOWN;
    std::map<BodySkeletonPointName, BodySkeletonPoint> skeleton_;
    std::shared_ptr<const std::vector<float>> mask_;
    std::int32_t maskWidth_ = 0, maskHeight_ = 0;
};

}  // namespace Platform::DaDorira
