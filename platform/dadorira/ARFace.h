#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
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

// A face the platform tracks: one object per person for as long as the person is present,
// updated in place by every session update. TRACKING while the person faces the camera
// from within reach, PAUSED while they look away or are out of the picture, STOPPED when they
// leave the world. Main thread only.
//
// The pose: `position` in the platform's right-handed world axes (the engine's with z turned
// over), `rotation` from the face's axes to the engine's world axes.
class ARFace {
public:
    explicit ARFace(std::int32_t id, std::int32_t person) : id_(id), person_(person) {}

    std::int32_t Id() const { return id_; }
    std::int32_t Person() const { return person_; }
    TrackingState GetTrackingState() const { return state_; }
    const ARPose& GetPose() const { return pose_; }
    const ARFaceGeometry& GetGeometry() const { return *ARFaceGeometry::Shared(); }

    // --- The tracker's side ---------------------------------------------------------------------
    void Track(const ARPose& pose) {
        state_ = TrackingState::TRACKING;
        pose_ = pose;
    }
    void Pause() { state_ = TrackingState::PAUSED; }
    void Stop() { state_ = TrackingState::STOPPED; }

private:
    std::int32_t id_;
    std::int32_t person_;
    TrackingState state_ = TrackingState::TRACKING;
    ARPose pose_;
};

}  // namespace Platform::DaDorira
