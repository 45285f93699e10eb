/*
 * Makes reproducible strokes and performs them in two ways: as fingertip positions frame by frame,
 * or as the keyframes of a simulated hand. Strokes settles each stroke's path, speed, shake and
 * seed; Fingertip and Scenario then resample the path and add the tremble. Both restart the
 * tremble from the stroke's own seed, so repeated calls give the same result.
 */
#include "tools/marktrainer/MarkSamples.h"

#include <algorithm>
#include <cmath>

#include "platform/device/HandSkeleton.h"
#include "tools/marktrainer/MarkRig.h"
#include "tools/nettrainer/TrainingRandom.h"

namespace KvarTools {
namespace {

using Vantrix::V0::MarkRecog::ChannelIds;
using Vantrix::V0::MarkRecog::MarkCount;

constexpr double kFps = 30;
constexpr double kPictureSide = 2.0 * MarkRig::kHalfView;

// Keeps a turned path inside 95% of the picture.
void Fit(std::vector<MarkPoint>& p) {
    double m = 0;
    for (const auto& q : p) m = std::max({m, std::abs(q.x), std::abs(q.y)});
    // Half of 95 % of the 0.3 m side is 0.1425 m; a path reaching 0.19 m from the centre is scaled
    // by 0.75. Scaling both axes alike keeps the shape, and smaller paths stay as they are. The
    // tremble comes later and is not limited here.
    const double limit = 0.475 * kPictureSide;
    if (m > limit)
        for (auto& q : p) q.x *= limit / m, q.y *= limit / m;
}

// Triangular noise of unit spread (standard deviation about 0.41).
double Shake(std::uint64_t& state) { return TrainingRandom::Uniform(state) + TrainingRandom::Uniform(state) - 1.0; }

// The points of a polyline every `step` metres along it, its corners kept.
std::vector<MarkPoint> Walk(const std::vector<MarkPoint>& path, double step) {
    std::vector<MarkPoint> out;
    if (path.empty()) return out;
    out.push_back(path.front());
    // Distance walked since the last point put out. With a step of 0.03, a segment of 0.05 gives a
    // point at 0.03 and carries 0.02, so the next segment's first point lies 0.01 along it. A
    // segment of no length leaves carry unchanged and never reaches the division. The step must be
    // above zero or the inner loop would not end.
    double carry = 0;
    for (std::size_t i = 1; i < path.size(); ++i) {
        const double dx = path[i].x - path[i - 1].x, dy = path[i].y - path[i - 1].y;
        const double len = std::hypot(dx, dy);
        double at = step - carry;
        while (at <= len) {
            out.push_back({path[i - 1].x + dx * at / len, path[i - 1].y + dy * at / len});
            at += step;
        }
        carry = len - (at - step);
    }
    out.push_back(path.back());
    return out;
}

}  // namespace

int MarkSamples::Label(ChannelIds mark) {
    const int v = static_cast<int>(mark);
    // Values outside 0 to MarkCount - 1 all share the last index.
    return v >= 0 && v < MarkCount ? v : MarkCount;
}

std::vector<MarkStroke> MarkSamples::Strokes(std::uint64_t seed, int perMark, int scribbles, double maxRotationDeg,
                                             double minSize, double maxSize) {
    // One generator state runs through all strokes, so an added or reordered draw changes every
    // stroke after it.
    std::uint64_t state = seed;
    std::vector<MarkStroke> out;
    const int rounds = std::max(perMark, scribbles);
    for (int r = 0; r < rounds; ++r) {
        for (int k = 0; k <= MarkCount; ++k) {
            const bool scribble = k == MarkCount;
            // With perMark 2 and scribbles 1, round 0 gives every mark and a scribble, round 1 the
            // marks only. A skipped turn draws nothing from the state.
            if ((scribble && r >= scribbles) || (!scribble && r >= perMark)) continue;
            MarkStroke s;
            const StrokeStyle style = MarkShapes::DrawStyle(state, maxRotationDeg, minSize, maxSize);
            if (scribble) {
                // Scribbles may turn four times as far as marks: a limit of 15 degrees becomes 60.
                s.path = MarkShapes::Scribble(state, style.size * kPictureSide, style.rotationDeg * 4);
            } else {
                s.mark = static_cast<ChannelIds>(k);
                StrokeStyle metres = style;
                // The style's size is a fraction of the picture's side: 0.5 becomes 0.15 m.
                metres.size *= kPictureSide;
                s.path = MarkShapes::Mark(s.mark, metres);
            }
            Fit(s.path);
            s.speed = TrainingRandom::Between(state, 0.12, 0.35);
            s.shake = TrainingRandom::Between(state, 0.0005, 0.003);
            s.seed = static_cast<std::uint64_t>(TrainingRandom::Uniform(state) * 4294967296.0) + 1;
            out.push_back(std::move(s));
        }
    }
    return out;
}

std::vector<Engine::Vector3> MarkSamples::Fingertip(const MarkStroke& stroke) {
    std::uint64_t state = stroke.seed;
    std::vector<Engine::Vector3> out;
    // The distance covered in one frame: at 0.2 m/s about 6.7 mm. The braces evaluate x before y,
    // which fixes the order of the tremble's draws.
    for (const MarkPoint& p : Walk(stroke.path, stroke.speed / kFps))
        out.push_back({static_cast<float>(p.x + stroke.shake * Shake(state)),
                       static_cast<float>(p.y + stroke.shake * Shake(state)), MarkRig::kDepth});
    return out;
}

nlohmann::json MarkSamples::Scenario(const std::vector<MarkStroke>& strokes, const std::string& description,
                                     std::vector<StrokeTiming>& timings, int deviceRotationDeg) {
    using kvar::device::HandPoint;
    using kvar::device::HandSkeleton;
    using kvar::device::Vec3;
    // The pen hand: fingers away from the phone and a little up, the palm down, so that the
    // index tip lies deeper than its joint, as the brush requires, and the hand stays in view.
    const Vec3 fingers{0, -0.25, 0.97}, palm{0, 0.97, 0.25};
    // The index tip's offset from a wrist at the origin, for one pure hand shape. Keyframes place
    // the wrist, so key subtracts this offset to bring the tip to the wanted point.
    auto tipOffset = [&](int shape) {
        std::array<double, kvar::device::kHandShapeCount> w{};
        w[shape] = 1;
        const auto pts = HandSkeleton::Place(HandSkeleton::LocalPoints(w), kvar::device::HandSide::Right, {0, 0, 0},
                                             fingers, palm, 1.0);
        return pts[static_cast<int>(HandPoint::IndexTip)];
    };
    const Vec3 pen = tipOffset(static_cast<int>(kvar::device::HandShape::Pointing));
    const Vec3 open = tipOffset(static_cast<int>(kvar::device::HandShape::OpenPalm));
    // A keyframe placing the index tip at picture point (x, y): camera space has y down.
    nlohmann::json track = nlohmann::json::array();
    double t = 0;
    // For 270 degrees the cosine is 0 and the sine 1, so the picture point (0.1, 0) is drawn at
    // (0, 0.1).
    const double back = -deviceRotationDeg * 3.14159265358979323846 / 180;
    const double bc = std::cos(back), bs = std::sin(back);
    auto key = [&](double at, double px, double py, const char* pose, const Vec3& offset) {
        const double x = bc * px - bs * py, y = bs * px + bc * py;
        // The drawing height is added while y still points up, then the sign flips: y = 0.07 puts
        // the tip at -0.10 in camera space.
        const double wx = x - offset.x, wy = -(y + MarkRig::kDrawCentreY) - offset.y, wz = MarkRig::kDepth - offset.z;
        track.push_back({{"t", at},
                         {"wrist", {wx, wy, wz}},
                         {"fingers", {fingers.x, fingers.y, fingers.z}},
                         {"palm", {palm.x, palm.y, palm.z}},
                         {"pose", pose}});
    };
    timings.clear();
    key(t, 0, -0.05, "open_palm", open);
    for (const MarkStroke& s : strokes) {
        // A skipped stroke gets no timing, so timings match strokes by index only when no path is
        // empty.
        if (s.path.empty()) continue;
        const MarkPoint first = s.path.front();
        key(t += 0.6, first.x, first.y, "open_palm", open);
        // The position stays the same while the pose changes, and the next key holds it for 0.15 s
        // before the stroke counts as started.
        key(t += 0.25, first.x, first.y, "pointing", pen);
        key(t += 0.15, first.x, first.y, "pointing", pen);
        StrokeTiming timing{s.mark, t, 0};
        std::uint64_t state = s.seed;
        // Keys are 0.1 s apart, so a tenth of the speed is the step that keeps the stroke's pace.
        for (const MarkPoint& p : Walk(s.path, s.speed / 10)) {
            const double x = p.x + s.shake * Shake(state), y = p.y + s.shake * Shake(state);
            key(t += 0.1, x, y, "pointing", pen);
        }
        const MarkPoint last = s.path.back();
        key(t += 0.15, last.x, last.y, "pointing", pen);
        timing.end = t;
        key(t += 0.2, last.x, last.y, "open_palm", open);
        // From one stroke's end to the next start takes 0.2 + 0.9 + 0.6 + 0.25 + 0.15 = 2.1 s,
        // longer than the 1.6 s in which the MarkQuality test looks for a stroke's recognition.
        key(t += 0.9, last.x, last.y, "open_palm", open);
        timings.push_back(timing);
    }
    // nlohmann::json reads a brace list of pairs led by strings as an object and other lists as
    // arrays, so the brace depth matters around the phone's single key and the single hand.
    return {{"version", 1},
            {"description", description},
            {"seed", 7},
            {"duration", t + 0.5},
            {"room", {{"min", {-2.0, 0.0, -3.0}}, {"max", {2.0, 2.6, 2.0}}}},
            {"phone", {{"track", {{{"t", 0.0}, {"position", {0.0, 1.4, 0.0}}, {"forward", {0.0, 0.0, -1.0}}}}}}},
            {"hands", {{{"name", "pen"}, {"side", "right"}, {"space", "camera"}, {"track", track}}}}};
}

}  // namespace KvarTools
