/*
 * Derives the simulated tracking answer for a moment from the phone's true pose, with no state
 * kept between calls. At adds seeded drift and jitter to the true pose, converts it with ToEngine
 * and then picks the status, casting rays through Covered when it has to. The same seed, world and
 * time therefore give the same sample in whatever order frames are asked for.
 */
#include "platform/device/SlamTrack.h"

#include <cmath>

#include "platform/device/NoiseHash.h"

namespace kvar::device {
namespace {

constexpr uint32_t kSlamSalt = 0x51a7;

// Uniform in [-1, 1) from the frame key and a lane.
double Jitter(uint32_t key, uint32_t lane) {
    // Stretches the unit draw to both signs: 0.75 becomes 0.5.
    return 2.0 * noise::Uniform(noise::Mix32(key ^ (lane * noise::kPixelWeight))) - 1.0;
}

}  // namespace

// Keeps a pointer to the world, which must outlive the track.
SlamTrack::SlamTrack(const World& world, const RigidPose& mount, const Intrinsics& depthIntrinsics,
                     int depthWidth, int depthHeight, uint64_t seed, SlamModelParameters parameters)
    : world_(&world),
      mount_(mount),
      intrinsics_(depthIntrinsics),
      width_(depthWidth),
      height_(depthHeight),
      seed_(seed),
      parameters_(parameters) {}

RigidPose SlamTrack::TruePose(int64_t tNs) const { return world_->PhonePose(tNs) * mount_; }

SlamSample SlamTrack::ToEngine(const RigidPose& pose) {
    // Mirror the world's z and turn the camera's y up: R_e = M_w * R * M_c.
    Mat3 r = pose.rotation;
    // Negates column 1, then row 2, so element [2][1] flips twice and keeps its sign. Two
    // mirrorings leave a proper rotation, which a quaternion needs: the identity becomes diag(1,
    // -1, -1), a half turn about x.
    for (int i = 0; i < 3; ++i) r.m[i][1] = -r.m[i][1];
    for (int j = 0; j < 3; ++j) r.m[2][j] = -r.m[2][j];
    const Quat q = Quat::FromMatrix(r);
    SlamSample s;
    s.position = {pose.translation.x, pose.translation.y, -pose.translation.z};
    s.qx = q.x;
    s.qy = q.y;
    s.qz = q.z;
    s.qw = q.w;
    return s;
}

SlamSample SlamTrack::TrueEnginePose(int64_t tNs) const { return ToEngine(TruePose(tNs)); }

bool SlamTrack::Covered(int64_t tNs) const {
    const RigidPose pose = TruePose(tNs);
    const WorldState state = world_->State(tNs);
    constexpr int kCols = 16, kRows = 12;
    int covered = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            // Aims at cell centres: at width 640, column 0 looks through u = 20.
            const double u = (c + 0.5) * width_ / kCols, v = (r + 0.5) * height_ / kRows;
            const Vec3 ray{(u - intrinsics_.cx) / intrinsics_.fx, (v - intrinsics_.cy) / intrinsics_.fy, 1.0};
            const auto hit = world_->HitTest(pose.translation, pose.ApplyDirection(ray), state);
            // The ray has z = 1, so dividing by its length turns distance along it into depth:
            // 0.15 over 1.25 is 0.12. A miss counts as uncovered.
            if (hit && hit->distance / Length(ray) < parameters_.coveredNearM) ++covered;
        }
    // With the default share, 96 of the 192 rays are enough.
    return covered >= parameters_.coveredFraction * kCols * kRows;
}

SlamSample SlamTrack::At(int64_t tNs, bool depthDelivered) const {
    const RigidPose truth = TruePose(tNs);
    const double t = Seconds(tNs);
    // The drift: a slow walk along one direction of the seed, growing with time.
    const uint32_t seedKey = noise::FrameKey(seed_, kSlamSalt, 0);
    const Vec3 driftDirection = Normalized(Vec3{Jitter(seedKey, 1), Jitter(seedKey, 2), Jitter(seedKey, 3)});
    // At tNs 0 this key equals seedKey, so the jitter uses lanes 4 to 9, apart from the drift's 1
    // to 3.
    const uint32_t key = noise::FrameKey(seed_, kSlamSalt, tNs);
    const double pn = parameters_.positionNoiseM, rn = parameters_.rotationNoiseDeg;
    RigidPose noisy = truth;
    noisy.translation += driftDirection * (parameters_.driftMPerSecond * t) +
                         Vec3{Jitter(key, 4) * pn, Jitter(key, 5) * pn, Jitter(key, 6) * pn};
    noisy.rotation = Mat3::AxisAngle({1, 0, 0}, Jitter(key, 7) * rn) * Mat3::AxisAngle({0, 1, 0}, Jitter(key, 8) * rn) *
                     Mat3::AxisAngle({0, 0, 1}, Jitter(key, 9) * rn) * truth.rotation;
    SlamSample s = ToEngine(noisy);
    // Start-up takes precedence over a lost view, and a withheld depth frame skips the ray casts.
    // The pose is filled in whatever the status.
    if (t < parameters_.startUpSeconds)
        s.status = SlamState::Initialising;
    else if (!depthDelivered || Covered(tNs))
        s.status = SlamState::Lost;
    else
        s.status = SlamState::Tracking;
    return s;
}

}  // namespace kvar::device
