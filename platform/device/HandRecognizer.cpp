/*
 * Simulates hand recognition from the world's true hand points rather than from picture data.
 * Recognize takes the nearest hand of each side, tests its points against range, picture bounds
 * and occlusion, and writes the visible ones with noise that grows with depth. PoseLevels then
 * rates the hand's shape against a template per pose, on scales that Calibration measures from the
 * skeleton itself. The static lookups supply the camera id, camera model and range that the
 * constructor takes. Noise is keyed by seed, side, time and point, so the same moment gives the
 * same jitter.
 */
#include "platform/device/HandRecognizer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/device/NoiseHash.h"

namespace kvar::device {
namespace {

using HP = HandPoint;
constexpr int P(HP p) { return static_cast<int>(p); }

// (root, joint, tip) of thumb, index, middle, ring, pinky.
constexpr int kFingers[5][3] = {
    {P(HP::ThumbRoot), P(HP::ThumbJoint), P(HP::ThumbTip)},
    {P(HP::IndexRoot), P(HP::IndexJoint), P(HP::IndexTip)},
    {P(HP::MidRoot), P(HP::MidJoint), P(HP::MidTip)},
    {P(HP::RingRoot), P(HP::RingJoint), P(HP::RingTip)},
    {P(HP::PinkyRoot), P(HP::PinkyJoint), P(HP::PinkyTip)},
};

// Straight-line reach of a finger against its length: 1 for a straight finger.
double Straightness(const HandPoints& h, int finger) {
    const Vec3& root = h[kFingers[finger][0]];
    const Vec3& joint = h[kFingers[finger][1]];
    const Vec3& tip = h[kFingers[finger][2]];
    // Two equal segments bent at a right angle give 1.41 / 2 = 0.71. Coinciding points give 0
    // instead of a division by zero.
    const double length = Length(joint - root) + Length(tip - joint);
    return length > 0 ? Length(tip - root) / length : 0;
}

// Distance from the middle finger's root to the midpoint of the two wrist points, none of which
// are fingertips, so it serves as the unit for PinchGap.
double HandSize(const HandPoints& h) {
    return Length(h[P(HP::MidRoot)] - (h[P(HP::WristPinkySide)] + h[P(HP::WristThumbSide)]) * 0.5);
}

// Measured in hand sizes, so that large and small hands share one scale.
double PinchGap(const HandPoints& h) {
    const double size = HandSize(h);
    return size > 0 ? Length(h[P(HP::ThumbTip)] - h[P(HP::IndexTip)]) / size : 0;
}

// The skeleton's own open palm, fist and pinch give the ends of each measure's scale.
struct Calibration {
    std::array<double, 5> open{}, fist{};
    double gapOpen = 1, gapPinch = 0;
    Calibration() {
        // Full weight on one shape and zero on the rest yields that shape unblended.
        std::array<double, kHandShapeCount> w{};
        w[static_cast<int>(HandShape::OpenPalm)] = 1;
        const HandPoints o = HandSkeleton::LocalPoints(w);
        w = {};
        w[static_cast<int>(HandShape::Fist)] = 1;
        const HandPoints f = HandSkeleton::LocalPoints(w);
        w = {};
        w[static_cast<int>(HandShape::Pinch)] = 1;
        const HandPoints p = HandSkeleton::LocalPoints(w);
        for (int i = 0; i < 5; ++i) {
            open[i] = Straightness(o, i);
            fist[i] = Straightness(f, i);
        }
        gapOpen = PinchGap(o);
        gapPinch = PinchGap(p);
    }
};

const Calibration& Scale() {
    // Built on the first call and only once, even when several threads arrive together.
    static const Calibration c;
    return c;
}

// Stretch of thumb, index, middle, ring, pinky, and thumb-index contact (-1: not looked at), per
// pose in pose index order.
constexpr double kPoseTemplates[HandRecord::kPoseCount][6] = {
    {0, 0, 0, 0, 0, -1},          // Fist
    {0, 1, 0, 0, 0, -1},          // Shot
    {0, 1, 1, 0, 0, -1},          // Peace
    {0, 1, 1, 1, 1, -1},          // ThumbIn
    {0, 0, 0, 0, 1, -1},          // PinkyOut
    {1, 1, 1, 1, 1, 0},           // OpenPalm
    {1, 1, 0, 0, 0, -1},          // Pistol
    {0.5, 0.5, 1, 1, 1, 1},       // OK
    {1, 1, 0, 0, 1, -1},          // MiddleAndRingIn
    {0, 1, 1, 1, 0, -1},          // ThreeFingers
    {1, 0, 0, 0, 0, -1},          // ThumbUp
    {1, 0, 0, 0, 1, -1},          // Tel
    {0, 1, 0, 0, 1, -1},          // Fox
    {0.5, 1, 0.5, 0, 0, -1},      // PreSnap
    {0.5, 0.5, 0, 0, 0, 0.5},     // Heart
};

// Triangular noise of unit spread from a key (mean 0, standard deviation about 0.41).
double Jitter(uint32_t key) {
    const float a = noise::Uniform(noise::Mix32(key));
    // The second key must differ from the first: equal draws would add up to a flat spread instead
    // of a triangular one.
    const float b = noise::Uniform(noise::Mix32(key ^ 0x5bd1e995U));
    return static_cast<double>(a) + static_cast<double>(b) - 1.0;
}

}  // namespace

HandRecognizer::HandRecognizer(const SimulatedDevice& device, std::string tofCameraId,
                               CameraModel camera, double range)
    : device_(device), cameraId_(std::move(tofCameraId)), camera_(camera), range_(range) {}

bool HandRecognizer::ForConfiguration(const SimulatedDevice& device, int32_t uid,
                                      std::string& cameraId, CameraModel& camera, double& range) {
    const TofConfiguration* c = device.Model().FindConfiguration(uid);
    // On an unknown uid the three outputs keep their old values, so callers have to check the
    // result.
    if (!c) return false;
    cameraId = c->cameraId;
    camera = CameraModel(c->intrinsics, c->width, c->height);
    range = c->unambiguousRange;
    return true;
}

bool HandRecognizer::ForOutsideDepth(const SimulatedDevice& device, int width, int height,
                                     std::string& cameraId, CameraModel& camera, double& range) {
    const auto& ar = device.Model().DaDorira();
    if (!ar) return false;
    for (const TofConfiguration& c : ar->depthConfigurations) {
        // Both dimensions must match exactly, and the first such configuration wins; with none,
        // the outputs stay unset.
        if (c.width != width || c.height != height) continue;
        cameraId = c.cameraId;
        camera = CameraModel(c.intrinsics, c.width, c.height);
        range = c.unambiguousRange;
        return true;
    }
    return false;
}

std::array<double, 5> HandRecognizer::FingerStretch(const HandPoints& points) {
    const Calibration& c = Scale();
    std::array<double, 5> out{};
    for (int i = 0; i < 5; ++i) {
        const double span = c.open[i] - c.fist[i];
        // Places the finger between the fist (0) and the open palm (1). With ends 0.4 and 1.0, a
        // straightness of 0.7 gives 0.3 / 0.6 = 0.5. A finger whose two ends do not differ counts
        // as stretched.
        out[i] = span > 1e-9 ? std::clamp((Straightness(points, i) - c.fist[i]) / span, 0.0, 1.0) : 1.0;
    }
    return out;
}

std::array<float, HandRecord::kPoseCount> HandRecognizer::PoseLevels(const HandPoints& points) {
    const Calibration& c = Scale();
    const std::array<double, 5> stretch = FingerStretch(points);
    const double span = c.gapOpen - c.gapPinch;
    // Runs the opposite way to the gap: 0 at the open palm's gap or wider, 1 at the pinch's gap or
    // closer.
    const double contact = span > 1e-9 ? std::clamp((c.gapOpen - PinchGap(points)) / span, 0.0, 1.0) : 0.0;
    std::array<float, HandRecord::kPoseCount> levels{};
    for (int k = 0; k < HandRecord::kPoseCount; ++k) {
        double d2 = 0;
        for (int i = 0; i < 5; ++i) d2 += (stretch[i] - kPoseTemplates[k][i]) * (stretch[i] - kPoseTemplates[k][i]);
        if (kPoseTemplates[k][5] >= 0) d2 += 2 * (contact - kPoseTemplates[k][5]) * (contact - kPoseTemplates[k][5]);
        // A perfect match gives 1; one finger wrong by its full stretch gives exp(-1 / 0.35),
        // about 0.06. Contact counts double, so a full miss there gives about 0.003. Each level
        // stands alone, and they need not add up to 1.
        levels[k] = static_cast<float>(std::exp(-d2 / 0.35));
    }
    return levels;
}

HandRecord HandRecognizer::Recognize(int64_t tNs, const HandRecognizerSettings& settings) const {
    HandRecord record;
    RigidPose cameraPose;
    // Without a camera pose for this time the result is a default record.
    if (!device_.CameraPose(cameraId_, false, tNs, cameraPose)) return record;
    const World& world = device_.GetWorld();
    const WorldState state = world.State(tNs);
    const RigidPose toCamera = cameraPose.Inverse();
    const double minRange = device_.Model().TofNoise().minRange;
    // The floor of 1 mm keeps some jitter even when the noise model asks for less.
    const double sigmaMm = std::max(1.0, device_.Model().TofNoise().sigmaMinMm);

    // The nearest hand of each side (by its centre's depth).
    std::optional<size_t> nearest[2];
    double nearestZ[2] = {0, 0};
    for (size_t i = 0; i < state.hands.size(); ++i) {
        const double z = toCamera.Apply(state.hands[i].points[P(HP::HandCenter)]).z;
        const int side = static_cast<int>(state.hands[i].side);
        // Hands whose centre lies behind the camera are left out. Only this one hand per side is
        // examined further, so a farther one does not step in if it turns out to be hidden.
        if (z > 0 && (!nearest[side] || z < nearestZ[side])) {
            nearest[side] = i;
            nearestZ[side] = z;
        }
    }

    bool found[2] = {false, false};
    int foundCount = 0;
    for (int side = 0; side < 2; ++side) {
        if (!nearest[side]) continue;
        const HandState& hand = state.hands[*nearest[side]];
        auto& out = side == static_cast<int>(HandSide::Right) ? record.right : record.left;
        auto& levels = side == static_cast<int>(HandSide::Right) ? record.rightLevels : record.leftLevels;
        int seen = 0;
        bool centreSeen = false;
        for (int j = 0; j < kHandPointCount; ++j) {
            // Level 2 and up reports every point, level 1 all but the arm centre, lower levels the
            // hand centre alone. Unreported points still count as seen below, so whether a hand is
            // found does not depend on the level.
            const bool reported = settings.processLevel >= 2 ? true
                                  : settings.processLevel == 1 ? j != P(HP::ArmCenter)
                                                               : j == P(HP::HandCenter);
            const Vec3 world_p = hand.points[j];
            const Vec3 p = toCamera.Apply(world_p);
            if (p.z < minRange || p.z > range_) continue;
            const auto pixel = camera_.Project(p);
            // Pixel centres sit at whole coordinates, so a picture 640 wide reaches from -0.5 to
            // 639.5.
            if (!pixel || pixel->x < -0.5 || pixel->y < -0.5 || pixel->x > camera_.Width() - 0.5 ||
                pixel->y > camera_.Height() - 0.5)
                continue;
            const Vec3 towards = world_p - cameraPose.translation;
            const double distance = Length(towards);
            if (auto hit = world.HitTest(cameraPose.translation, towards, state)) {
                // A hand never hides its own points. Anything else hides a point only when it is
                // more than 1 cm nearer along the ray, which leaves a point touching a surface
                // visible.
                const bool ownHand = hit->label.kind == SurfaceKind::Hand &&
                                     hit->label.index == hand.index;
                if (!ownHand && hit->distance < distance - 0.01) continue;
            }
            ++seen;
            if (j == P(HP::HandCenter)) centreSeen = true;
            if (!reported) continue;
            // The recogniser's error grows with the square of the distance, as the depth's does.
            const uint32_t key = noise::FrameKey(device_.Seed(), 0x48414e44U + side, tNs) ^
                                 (static_cast<uint32_t>(j) * noise::kPixelWeight);
            // In metres. With sigmaMm at 1 the factor is 2.4 mm at 0.5 m and 9.6 mm at 1 m; times
            // Jitter's deviation of 0.41, that is about 1 mm and 4 mm.
            const double spread = sigmaMm * 1e-3 * (p.z / 0.5) * (p.z / 0.5) * 2.4;
            const Vec3 noisy{p.x + spread * Jitter(key), p.y + spread * Jitter(key + 1),
                             p.z + spread * Jitter(key + 2)};
            // Picture axes: x right, y up, then turned as the screen shows the picture.
            double x = noisy.x, y = -noisy.y;
            // With y up, 1 is a half turn, 2 a quarter turn anticlockwise and 3 a quarter turn
            // clockwise; other values leave the picture as it is.
            switch (settings.cameraOrientation) {
                case 1: x = -x, y = -y; break;
                case 2: std::swap(x, y), x = -x; break;
                case 3: std::swap(x, y), y = -y; break;
                default: break;
            }
            // The record holds millimetres in the order y, -x, depth: a point 0.1 m right, 0.2 m
            // up and 0.5 m away is stored as (200, -100, 500) when unturned.
            out[j] = {static_cast<float>(y * 1000), static_cast<float>(-x * 1000),
                      static_cast<float>(noisy.z * 1000)};
        }
        // A hand counts only with its centre and at least ten points in view. Points already
        // written are cleared, so a rejected hand leaves nothing behind.
        if (!centreSeen || seen < 10) {
            out = {};
            continue;
        }
        // Uses the true points, so neither the jitter nor hidden fingers affect the pose levels.
        levels = PoseLevels(hand.points);
        found[side] = true;
        ++foundCount;
    }
    const bool right = found[static_cast<int>(HandSide::Right)];
    const bool left = found[static_cast<int>(HandSide::Left)];
    record.status = right && left ? HandRecord::Both
                    : right       ? HandRecord::Right
                    : left        ? HandRecord::Left
                                  : HandRecord::None;
    const uint32_t timeKey = noise::FrameKey(device_.Seed(), 0x54494d45U, tNs);
    // Grows with the hands found: two give 6000 + 5000 plus a keyed share of 500.
    record.processTimeUs = 6000 + 2500 * foundCount + static_cast<int32_t>(noise::Uniform(timeKey) * 500);
    return record;
}

}  // namespace kvar::device
