#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/dadorira/ARTrackable.h"
#include "platform/dadorira/ARTrackableSource.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Platform::DaDorira {

// The mesh of a tracked face in the face's own axes (metres, engine-handed: z out of the face,
// y up, x to the face's own left; the origin at the head's centre), with texture coordinates
// and triangles (three indices each, clockwise seen from the front). The same mesh
// for every face: the platform's stand-in does not read expressions.
struct ARFaceGeometry {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector2> uvs;
    std::vector<std::int32_t> triangles;

    static std::shared_ptr<const ARFaceGeometry> Shared();
};

// A face the platform tracks (every session; ARFaceTracker): one trackable per person for as long as the person is present,
// updated in place by every session update. TRACKING while the person faces the camera
// from within reach, PAUSED while they look away or are out of the picture, STOPPED when they
// leave the world. Main thread only.
//
// The pose: `position` in the platform's right-handed world axes (the engine's with z turned
// over), `rotation` from the face's axes to the engine's world axes.
class ARFace : public ARTrackable {
public:
    static constexpr ARTrackableKind kKind = ARTrackableKind::Face;
    static std::unique_ptr<ARTrackableSource> MakeSource();

    ARFace(std::uint64_t id, std::int32_t person) : ARTrackable(kKind, id), person_(person) {}

    std::int32_t Person() const { return person_; }
    const ARPose& GetPose() const { return pose_; }
    const ARFaceGeometry& GetGeometry() const { return *ARFaceGeometry::Shared(); }

    // --- The tracker's side ---------------------------------------------------------------------
    void Track(std::int64_t frameNs, const ARPose& pose) {
        SetTrackingState(TrackingState::TRACKING);
        MarkUpdated(frameNs);
        pose_ = pose;
    }
    void Pause(std::int64_t frameNs) {
        SetTrackingState(TrackingState::PAUSED);
        MarkUpdated(frameNs);
    }
    void Stop(std::int64_t frameNs) {
        SetTrackingState(TrackingState::STOPPED);
        MarkUpdated(frameNs);
    }

private:
    std::int32_t person_;
    ARPose pose_;
};

}  // namespace Platform::DaDorira
