#include "tools/gesturetrainer/GestureScripts.h"

#include <array>
#include <cmath>

#include "tools/nettrainer/TrainingRandom.h"

namespace KvarTools {
namespace {

using Vantrix::V0::Hand::GestureIndex;

constexpr double kPi = 3.14159265358979323846;

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 operator*(V3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }

// Shape weights: open_palm, fist, pinch, pointing, peace, thumb_up.
using Shape = std::array<double, 6>;
constexpr Shape kOpen{1, 0, 0, 0, 0, 0}, kFist{0, 1, 0, 0, 0, 0}, kPinch{0, 0, 1, 0, 0, 0},
    kPoint{0, 0, 0, 1, 0, 0}, kPeace{0, 0, 0, 0, 1, 0}, kThumb{0, 0, 0, 0, 0, 1};
Shape Mix(const Shape& a, const Shape& b, double t) {
    Shape s;
    for (int i = 0; i < 6; ++i) s[i] = a[i] * (1 - t) + b[i] * t;
    return s;
}

const V3 kUp{0, -1, 0.1};       // fingers up the picture, a little away from the camera
const V3 kFacing{0, 0, -1};     // palm towards the camera

// The keyframes of one hand track being written, with the variation applied at output.
class Track {
public:
    Track(const Variation& v) : v_(v), t_(0) {}

    double Now() const { return t_; }
    // A keyframe `dt` seconds (at speed 1) after the last one, the wrist `offset` (at
    // amplitude 1) from its rest position.
    void Key(double dt, V3 offset, const Shape& shape, V3 fingers = kUp, V3 palm = kFacing) {
        t_ += dt / v_.speed;
        keys_.push_back({t_, offset * v_.amplitude, fingers, palm, shape});
    }
    // Rest: the hand stays, drifting a little.
    void Rest(double seconds, const Shape& shape, V3 fingers = kUp, V3 palm = kFacing) {
        const V3 last = keys_.empty() ? V3{} : keys_.back().offset * (1 / v_.amplitude);
        t_ += seconds;
        keys_.push_back({t_, last * v_.amplitude + V3{0.004, -0.003, 0.002}, fingers, palm, shape});
    }
    nlohmann::json Json() const;

private:
    struct KeyFrame {
        double t;
        V3 offset, fingers, palm;
        Shape shape;
    };
    V3 Place(V3 d) const {
        if (v_.left) d.x = -d.x;
        const double r = v_.rollDeg * kPi / 180, c = std::cos(r), s = std::sin(r);
        return {c * d.x - s * d.y, s * d.x + c * d.y, d.z};
    }
    const Variation& v_;
    double t_;
    std::vector<KeyFrame> keys_;
};

nlohmann::json Track::Json() const {
    static constexpr const char* kNames[6] = {"open_palm", "fist", "pinch", "pointing", "peace", "thumb_up"};
    nlohmann::json track = nlohmann::json::array();
    for (const KeyFrame& k : keys_) {
        const V3 wrist = Place(V3{v_.x, v_.y, v_.z} + V3{k.offset.x, k.offset.y, 0}) + V3{0, 0, k.offset.z};
        const V3 fingers = Place(k.fingers), palm = Place(k.palm);
        nlohmann::json pose = nlohmann::json::object();
        for (int i = 0; i < 6; ++i)
            if (k.shape[i] > 0) pose[kNames[i]] = k.shape[i];
        track.push_back({{"t", k.t},
                         {"wrist", {wrist.x, wrist.y, wrist.z}},
                         {"fingers", {fingers.x, fingers.y, fingers.z}},
                         {"palm", {palm.x, palm.y, palm.z}},
                         {"pose", pose}});
    }
    return track;
}

// --- The gestures. Offsets are from the wrist's rest position, metres at amplitude 1. ---------

// Bloom: a fist opens quickly into a spread open palm, the hand rising a little.
void Bloom(Track& t) {
    t.Key(0.25, {}, kFist);
    t.Key(0.30, {0, -0.02, 0}, kOpen);
    t.Key(0.15, {0, -0.025, 0}, kOpen);
}
// AirTap: the pointing hand taps forward into the air and comes back.
void AirTap(Track& t) {
    t.Key(0.25, {}, kPoint);
    t.Key(0.15, {0, 0.01, -0.06}, kPoint);
    t.Key(0.15, {0, 0, 0}, kPoint);
}
// SnapFinger: thumb and finger pressed together snap apart, the fingers flicking into the palm
// with a small jerk of the hand.
void SnapFinger(Track& t) {
    t.Key(0.25, {}, kPinch);
    t.Key(0.10, {0.01, 0.015, 0}, kFist);
    t.Key(0.20, {0.01, 0.015, 0}, Mix(kFist, kOpen, 0.3));
}
// FingerThrow: pinching something, the hand flicks forward and up, opening as it lets go.
void FingerThrow(Track& t) {
    t.Key(0.25, {}, kPinch);
    t.Key(0.12, {0, 0.02, 0.03}, kPinch);
    t.Key(0.15, {0, -0.05, -0.08}, kOpen);
    t.Key(0.15, {0, -0.05, -0.08}, kOpen);
}
// Punch: a fist drives straight at the camera and pulls back.
void Punch(Track& t) {
    t.Key(0.25, {}, kFist);
    t.Key(0.15, {0, 0, -0.14}, kFist);
    t.Key(0.25, {0, 0, -0.02}, kFist);
}
// Nose: the pointing finger comes up and in, as if touching the nose, and stays there a moment.
void Nose(Track& t) {
    t.Key(0.25, {}, kPoint, kUp);
    t.Key(0.30, {-0.04, -0.08, -0.05}, kPoint, V3{0.3, -0.8, 0.5});
    t.Key(0.25, {-0.04, -0.08, -0.05}, kPoint, V3{0.3, -0.8, 0.5});
}
// Darts: pinching a dart, the hand draws back, then throws forward and opens.
void Darts(Track& t) {
    t.Key(0.25, {}, kPinch);
    t.Key(0.25, {0, -0.01, 0.06}, kPinch);
    t.Key(0.15, {0, -0.02, -0.09}, Mix(kPinch, kOpen, 0.7));
    t.Key(0.15, {0, -0.02, -0.09}, kOpen);
}
// HandSwipe: the open palm sweeps quickly across the picture, left to right.
void HandSwipe(Track& t) {
    t.Key(0.25, {-0.06, 0, 0}, kOpen);
    t.Key(0.30, {0.12, 0, 0}, kOpen);
    t.Key(0.10, {0.13, 0, 0}, kOpen);
}
// Bye: the open palm waves from side to side, three times.
void Bye(Track& t) {
    const V3 leftTilt{-0.45, -0.9, 0.1}, rightTilt{0.45, -0.9, 0.1};
    t.Key(0.2, {}, kOpen);
    for (int i = 0; i < 3; ++i) {
        t.Key(0.2, {-0.02, 0, 0}, kOpen, leftTilt);
        t.Key(0.2, {0.02, 0, 0}, kOpen, rightTilt);
    }
    t.Key(0.2, {}, kOpen);
}
// ComeOn: palm up, fingers towards the camera, the fingers beckon twice.
void ComeOn(Track& t) {
    const V3 towards{0, -0.3, -1}, palmUp{0, -1, 0.3};
    t.Key(0.25, {0, 0.03, 0}, kOpen, towards, palmUp);
    for (int i = 0; i < 2; ++i) {
        t.Key(0.2, {0, 0.03, 0.01}, Mix(kOpen, kFist, 0.8), towards, palmUp);
        t.Key(0.2, {0, 0.03, 0}, kOpen, towards, palmUp);
    }
}

// Ordinary movement: the hand drifts slowly, turns a little and changes shape at leisure.
void Others(Track& t, double seconds, std::uint64_t& state) {
    static const Shape kShapes[] = {kOpen, kFist, kPoint, kPeace, kThumb, kPinch, Mix(kOpen, kFist, 0.5)};
    const double end = t.Now() + seconds;
    Shape shape = kOpen;
    while (t.Now() < end) {
        const double dt = 0.6 + 0.9 * GestureScripts::Uniform(state);
        if (GestureScripts::Uniform(state) < 0.35) shape = kShapes[static_cast<int>(GestureScripts::Uniform(state) * 7)];
        const V3 offset{0.05 * (GestureScripts::Uniform(state) - 0.5), 0.05 * (GestureScripts::Uniform(state) - 0.5),
                        0.05 * (GestureScripts::Uniform(state) - 0.5)};
        const V3 fingers{0.4 * (GestureScripts::Uniform(state) - 0.5), -1, 0.1 + 0.4 * (GestureScripts::Uniform(state) - 0.5)};
        t.Key(dt, offset, shape, fingers);
    }
}

Shape RestShapeBefore(GestureIndex g) {
    switch (g) {
        case GestureIndex::Bloom: case GestureIndex::Punch: return kFist;
        case GestureIndex::AirTap: case GestureIndex::Nose: return kPoint;
        case GestureIndex::SnapFinger: case GestureIndex::FingerThrow: case GestureIndex::Darts: return kPinch;
        default: return kOpen;
    }
}

void Perform(GestureIndex g, Track& t) {
    switch (g) {
        case GestureIndex::Bloom: Bloom(t); break;
        case GestureIndex::AirTap: AirTap(t); break;
        case GestureIndex::SnapFinger: SnapFinger(t); break;
        case GestureIndex::FingerThrow: FingerThrow(t); break;
        case GestureIndex::Punch: Punch(t); break;
        case GestureIndex::Nose: Nose(t); break;
        case GestureIndex::Darts: Darts(t); break;
        case GestureIndex::HandSwipe: HandSwipe(t); break;
        case GestureIndex::Bye: Bye(t); break;
        case GestureIndex::ComeOn: ComeOn(t); break;
        default: break;
    }
}

}  // namespace

double GestureScripts::Uniform(std::uint64_t& state) { return TrainingRandom::Uniform(state); }

Variation Variation::Draw(std::uint64_t& state) {
    auto u = [&](double lo, double hi) { return lo + (hi - lo) * GestureScripts::Uniform(state); };
    Variation v;
    v.speed = u(0.8, 1.25);
    v.size = u(0.88, 1.12);
    v.amplitude = u(0.8, 1.2);
    v.x = u(-0.07, 0.07);
    v.y = u(0.02, 0.1);
    v.z = u(0.4, 0.52);
    v.left = GestureScripts::Uniform(state) < 0.3;
    v.rollDeg = u(-15, 15);
    v.deviceAngle = GestureScripts::Uniform(state) < 0.5 ? 0 : 1;
    v.seed = static_cast<std::uint64_t>(u(1, 1e9));
    return v;
}

const std::vector<GestureIndex>& GestureScripts::Gestures() {
    static const std::vector<GestureIndex> gestures = {
        GestureIndex::SnapFinger, GestureIndex::AirTap,    GestureIndex::Bloom, GestureIndex::FingerThrow,
        GestureIndex::Punch,      GestureIndex::Nose,      GestureIndex::Darts, GestureIndex::HandSwipe,
        GestureIndex::Bye,        GestureIndex::ComeOn,    GestureIndex::Others};
    return gestures;
}

nlohmann::json GestureScripts::Scenario(const std::vector<GestureIndex>& gestures, const Variation& v,
                                        std::vector<Performance>& performances, double othersSeconds) {
    Track track(v);
    std::uint64_t state = v.seed;
    performances.clear();
    track.Key(0, {}, RestShapeBefore(gestures.empty() ? GestureIndex::Others : gestures.front()));
    for (GestureIndex g : gestures) {
        track.Rest(0.9, RestShapeBefore(g));
        Performance p;
        p.gesture = g;
        p.start = track.Now();
        if (g == GestureIndex::Others) {
            Others(track, othersSeconds, state);
        } else {
            Perform(g, track);
        }
        p.end = track.Now();
        performances.push_back(p);
        track.Rest(1.1, RestShapeBefore(g));
    }
    const double duration = track.Now() + 0.2;
    nlohmann::json hand = {{"name", v.left ? "user left hand" : "user right hand"},
                           {"side", v.left ? "left" : "right"},
                           {"space", "camera"},
                           {"scale", v.size},
                           {"track", track.Json()}};
    return {{"version", 1},
            {"description", "Scripted hand gestures in front of the phone."},
            {"seed", v.seed},
            {"duration", duration},
            {"room", {{"min", {-2.5, 0.0, -3.0}}, {"max", {2.5, 2.6, 2.0}}}},
            {"hands", nlohmann::json::array({hand})}};
}

}  // namespace KvarTools
