#pragma once

#include <cstdint>

#include "platform/device/CameraModel.h"
#include "platform/device/DeviceMath.h"
#include "platform/device/World.h"

namespace kvar::device {

// How the simulated SLAM component tracks: its start-up time, its noise and drift, and when the
// view counts as covered.
struct SlamModelParameters {
    double startUpSeconds = 0.5;      // Initialising before this
    double positionNoiseM = 0.002;    // per-frame jitter of each position axis (uniform, +-)
    double rotationNoiseDeg = 0.1;    // per-frame jitter about each axis (uniform, +-)
    double driftMPerSecond = 0.001;   // slow walk of the position, along a direction of the seed
    double coveredNearM = 0.15;       // a return nearer than this is a covered lens
    double coveredFraction = 0.5;     // this share of the view covered: lost
};

// Tracking status codes of the SLAM record (the SDK's SlamStatus).
enum class SlamState : uint8_t { Idle = 0, Initialising = 1, Tracking = 2, Lost = 3 };

// One SLAM answer: the depth camera's pose in the engine's axes (left-handed, y up, z forward,
// metres; engine world = device world with z mirrored) with the model's noise and drift, and
// the status.
struct SlamSample {
    Vec3 position;
    double qx = 0, qy = 0, qz = 0, qw = 1;  // rotation, camera to world
    SlamState status = SlamState::Idle;
};

// The SLAM component's view of the scenario: the pose of the depth camera mounted at `mount`
// on the phone as the world's phone track gives it, its status from the start-up time, a covered
// lens (rays of a coarse grid of the depth camera hit something nearer than coveredNearM) and
// withheld depth frames (the caller says whether the ToF frame of this moment came). Immutable;
// any thread.
class SlamTrack {
public:
    SlamTrack(const World& world, const RigidPose& mount, const Intrinsics& depthIntrinsics,
              int depthWidth, int depthHeight, uint64_t seed, SlamModelParameters parameters = {});

    // The depth camera's true pose (camera axes to device world) at tNs.
    RigidPose TruePose(int64_t tNs) const;
    // The true pose in the engine's axes, without noise.
    SlamSample TrueEnginePose(int64_t tNs) const;
    // Whether the lens is covered at tNs.
    bool Covered(int64_t tNs) const;
    // The answer for the frame at tNs.
    SlamSample At(int64_t tNs, bool depthDelivered) const;

    const SlamModelParameters& Parameters() const { return parameters_; }

    // Device world pose (camera axes x right, y down, z forward) to the engine's axes.
    static SlamSample ToEngine(const RigidPose& cameraToWorld);

private:
    const World* world_;
    RigidPose mount_;
    Intrinsics intrinsics_;
    int width_, height_;
    uint64_t seed_;
    SlamModelParameters parameters_;
};

}  // namespace kvar::device
