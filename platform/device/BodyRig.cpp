/*
 * Turns a person's keyframes into joint positions and those joints into coloured capsules. Joints
 * first has Evaluate interpolate the track at the given time, then builds the pose around the
 * origin in a right/up/forward frame, and finally moves it to its place on the floor. Capsules
 * needs only the finished joints and the height, and recovers the facing direction from the
 * shoulders. Lengths are fractions of the person's height, so a pose scales with it.
 */
#include "platform/device/BodyRig.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace kvar::device {

namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr double kCycleLength = 1.4;  // metres per gait cycle (two steps)

struct TrackState {
    Vec2 position;
    double distance = 0;  // travelled since the first keyframe
    double speed = 0;
    double heading = 0;  // degrees
    double rightArm = 0, leftArm = 0;
};

// The 2D y is the world's z. Heading 0 faces -z and 90 faces -x, the same convention that Joints
// uses for `forward`.
double HeadingOf(Vec2 d) { return std::atan2(-d.x, -d.y) / kDeg; }

// Needs a non-empty track in ascending time; Joints rejects an empty one before calling.
TrackState Evaluate(const std::vector<PersonKeyframe>& k, double t) {
    TrackState s;
    double distance = 0;
    size_t i = 0;
    // Stops at the last keyframe not later than t, adding up the full segments passed on the way.
    // Of keyframes with equal times, the last one wins.
    while (i + 1 < k.size() && k[i + 1].t <= t) {
        distance += std::hypot(k[i + 1].position.x - k[i].position.x,
                               k[i + 1].position.y - k[i].position.y);
        ++i;
    }
    const PersonKeyframe& a = k[i];
    // Past the last keyframe both ends are the same one, so the span is 0 and the final pose is
    // held.
    const PersonKeyframe& b = i + 1 < k.size() ? k[i + 1] : k[i];
    const double span = b.t - a.t;
    const double f = span > 0 ? std::clamp((t - a.t) / span, 0.0, 1.0) : 0.0;
    const Vec2 d{b.position.x - a.position.x, b.position.y - a.position.y};
    const double len = std::hypot(d.x, d.y);
    s.position = {a.position.x + d.x * f, a.position.y + d.y * f};
    s.distance = distance + len * f;
    // Speed is constant within a segment and 0 after the track ends, which also stops the gait.
    // Moving 1.2 m in 2 s gives 0.6 m/s, half of the full swing in Joints.
    s.speed = span > 0 && f < 1 ? len / span : 0;
    s.rightArm = a.rightArmRaise + (b.rightArmRaise - a.rightArmRaise) * f;
    s.leftArm = a.leftArmRaise + (b.leftArmRaise - a.leftArmRaise) * f;

    // Heading: keyframe headings where given, else the direction of travel of the nearest
    // segment that moves.
    auto travel = [&](size_t from) -> std::optional<double> {
        // Searches ahead first, so a person who waits before walking already faces the way they
        // will go; the loop below looks back for one who has stopped.
        for (size_t j = from; j + 1 < k.size(); ++j) {
            const Vec2 dd{k[j + 1].position.x - k[j].position.x,
                          k[j + 1].position.y - k[j].position.y};
            if (std::hypot(dd.x, dd.y) > 1e-6) return HeadingOf(dd);
        }
        for (size_t j = std::min(from, k.size() - 1); j > 0; --j) {
            const Vec2 dd{k[j].position.x - k[j - 1].position.x,
                          k[j].position.y - k[j - 1].position.y};
            if (std::hypot(dd.x, dd.y) > 1e-6) return HeadingOf(dd);
        }
        return std::nullopt;
    };
    if (a.heading && b.heading) {
        // The remainder takes the shorter way round: from 350 to 10 degrees delta is 20, not -340.
        double delta = std::remainder(*b.heading - *a.heading, 360.0);
        s.heading = *a.heading + delta * f;
    } else if (len > 1e-6) {
        // On a moving segment, a heading given at only one end is passed over in favour of the
        // direction of travel.
        s.heading = HeadingOf(d);
    } else if (a.heading) {
        s.heading = *a.heading;
    } else {
        s.heading = travel(i).value_or(0.0);
    }
    return s;
}

}  // namespace

const char* BodyRig::JointName(BodyJoint joint) {
    // The order must match BodyJoint, whose value is the index.
    static const char* const kNames[kBodyJointCount] = {
        "Head",         "Neck",      "RightShoulder", "RightElbow", "RightWrist",
        "LeftShoulder", "LeftElbow", "LeftWrist",     "RightHip",   "RightKnee",
        "RightAnkle",   "LeftHip",   "LeftKnee",      "LeftAnkle",  "Center"};
    return kNames[static_cast<int>(joint)];
}

bool BodyRig::Joints(const Person& person, double t, BodyJoints& out) {
    if (person.track.empty() || t < person.track.front().t) return false;
    // A negative `disappear` means the person stays; otherwise they are gone from that very moment
    // on.
    if (person.disappear >= 0 && t >= person.disappear) return false;
    const TrackState s = Evaluate(person.track, t);
    const double H = person.height;
    const double h = s.heading * kDeg;
    const Vec3 forward{-std::sin(h), 0, -std::cos(h)};
    const Vec3 up{0, 1, 0};
    const Vec3 right = Cross(forward, up);

    // Gait: amplitude grows with speed; the phase follows the distance walked.
    const double amp = std::clamp(s.speed / 1.2, 0.0, 1.0);
    // Tied to distance rather than time, so the legs stop when the person does: 0.7 m is half a
    // cycle, where the legs trade roles.
    const double phase = 2 * M_PI * s.distance / kCycleLength;
    const double hipSwing = 24 * amp * std::sin(phase);
    // Knees keep a bend of at least 8 degrees and flex one way only; the left one runs half a
    // cycle behind.
    const double kneeR = 8 + 45 * amp * std::max(0.0, std::sin(phase + 1.2));
    const double kneeL = 8 + 45 * amp * std::max(0.0, std::sin(phase + M_PI + 1.2));

    // Body-frame coordinates: (right, up, forward).
    auto body = [&](double x, double y, double z) { return right * x + up * y + forward * z; };
    // 0 degrees points straight down, positive angles swing forward.
    auto legDir = [&](double deg) { return body(0, -std::cos(deg * kDeg), std::sin(deg * kDeg)); };
    const double thigh = 0.245 * H, shin = 0.235 * H, hipY = 0.53 * H, hipX = 0.055 * H;

    BodyJoints j{};
    auto set = [&](BodyJoint b, const Vec3& v) { j[static_cast<int>(b)] = v; };
    auto get = [&](BodyJoint b) { return j[static_cast<int>(b)]; };
    set(BodyJoint::RightHip, body(hipX, hipY, 0));
    set(BodyJoint::LeftHip, body(-hipX, hipY, 0));
    set(BodyJoint::RightKnee, get(BodyJoint::RightHip) + legDir(-hipSwing) * thigh);
    set(BodyJoint::LeftKnee, get(BodyJoint::LeftHip) + legDir(hipSwing) * thigh);
    set(BodyJoint::RightAnkle, get(BodyJoint::RightKnee) + legDir(-hipSwing - kneeR) * shin);
    set(BodyJoint::LeftAnkle, get(BodyJoint::LeftKnee) + legDir(hipSwing - kneeL) * shin);
    // Stand on the lower foot.
    const double lowest = std::min(get(BodyJoint::RightAnkle).y, get(BodyJoint::LeftAnkle).y);
    // Puts the lower ankle 0.045 H above the floor, 0.081 m for a height of 1.8. It needs both
    // ankles in place, and is added to every joint at the end.
    const double lift = 0.045 * H - lowest;

    set(BodyJoint::Center, body(0, hipY, 0));
    set(BodyJoint::Neck, body(0, 0.865 * H, 0.005 * H));
    set(BodyJoint::Head, body(0, 0.93 * H, 0.01 * H));
    const double shoulderX = 0.112 * H, shoulderY = 0.82 * H;
    const double upper = 0.17 * H, lower = 0.155 * H;
    auto arm = [&](double side, double raise, double swing, BodyJoint sh, BodyJoint el,
                   BodyJoint wr) {
        const Vec3 shoulder = body(side * shoulderX, shoulderY, 0);
        // A raise of 0 lets the arm hang; 1 turns it 165 degrees outward and up, almost overhead.
        const double rho = raise * 165 * kDeg, psi = swing * kDeg;
        const Vec3 dir = body(side * std::sin(rho) * std::cos(psi), -std::cos(rho) * std::cos(psi),
                              std::sin(psi));
        const double elbow = (12 + 30 * raise) * kDeg;
        // Bend the forearm forward (and up when raised) about the arm's lateral axis.
        const Vec3 axis = Normalized(Cross(dir, forward));
        // An arm pointing along `forward` has no usable lateral axis, so its forearm just
        // continues straight.
        const Vec3 fore = Length(axis) > 0.5 ? Mat3::AxisAngle(axis, elbow / kDeg) * dir : dir;
        set(sh, shoulder);
        set(el, shoulder + dir * upper);
        set(wr, shoulder + dir * upper + fore * lower);
    };
    arm(1, s.rightArm, -hipSwing * 0.8, BodyJoint::RightShoulder, BodyJoint::RightElbow,
        BodyJoint::RightWrist);
    arm(-1, s.leftArm, hipSwing * 0.8, BodyJoint::LeftShoulder, BodyJoint::LeftElbow,
        BodyJoint::LeftWrist);

    // The track's y becomes world z, while the height comes from `lift` alone.
    const Vec3 base{s.position.x, lift, s.position.y};
    for (Vec3& v : j) v += base;
    out = j;
    return true;
}

// Appends to `out` without clearing it, so several people can share one list.
void BodyRig::Capsules(const Person& person, const BodyJoints& j, std::vector<BodyCapsule>& out) {
    const double H = person.height;
    auto at = [&](BodyJoint b) { return j[static_cast<int>(b)]; };
    // The radius is a fraction of the height: 0.055 gives 0.099 m at 1.8 m.
    auto add = [&](const Vec3& a, const Vec3& b, double r, BodyPart part) {
        out.push_back({{a, b, r * H}, part});
    };
    const Vec3 up{0, 1, 0};
    const Vec3 across = at(BodyJoint::RightShoulder) - at(BodyJoint::LeftShoulder);
    // Up crossed with left-to-right gives the facing direction, so no heading has to be passed in.
    const Vec3 forward = Normalized(Cross(up, across));
    const Vec3 head = at(BodyJoint::Head);
    // Both ends coincide, which makes the head a sphere.
    add(head, head, 0.055, BodyPart::Skin);
    // Slightly smaller than the head and shifted up and back, so that skin still shows at the
    // face.
    add(head + up * (0.012 * H) - forward * (0.012 * H),
        head + up * (0.008 * H) - forward * (0.02 * H), 0.054, BodyPart::Hair);
    add(at(BodyJoint::Neck) - up * (0.02 * H), at(BodyJoint::Neck) + up * (0.035 * H), 0.028,
        BodyPart::Skin);
    // Torso: a broad centre and two shoulder-to-hip sides.
    const Vec3 chest = (at(BodyJoint::RightShoulder) + at(BodyJoint::LeftShoulder)) * 0.5;
    add(at(BodyJoint::Center) + up * (0.03 * H), chest - up * (0.035 * H), 0.085, BodyPart::Shirt);
    for (auto [sh, hip] : {std::pair{BodyJoint::RightShoulder, BodyJoint::RightHip},
                           std::pair{BodyJoint::LeftShoulder, BodyJoint::LeftHip}}) {
        const Vec3 top = Lerp(chest, at(sh), 0.55) - up * (0.025 * H);
        add(top, at(hip) + up * (0.04 * H), 0.06, BodyPart::Shirt);
    }
    for (auto [sh, el, wr] :
         {std::tuple{BodyJoint::RightShoulder, BodyJoint::RightElbow, BodyJoint::RightWrist},
          std::tuple{BodyJoint::LeftShoulder, BodyJoint::LeftElbow, BodyJoint::LeftWrist}}) {
        add(at(sh), at(el), 0.027, BodyPart::Shirt);
        add(at(el), at(wr), 0.022, BodyPart::Skin);
        // No hand joint exists, so the hand extends the forearm's line beyond the wrist.
        const Vec3 dir = Normalized(at(wr) - at(el));
        add(at(wr) + dir * (0.012 * H), at(wr) + dir * (0.04 * H), 0.024, BodyPart::Skin);
    }
    for (auto [hip, knee, ankle] :
         {std::tuple{BodyJoint::RightHip, BodyJoint::RightKnee, BodyJoint::RightAnkle},
          std::tuple{BodyJoint::LeftHip, BodyJoint::LeftKnee, BodyJoint::LeftAnkle}}) {
        add(at(hip), at(knee), 0.044, BodyPart::Trousers);
        add(at(knee), at(ankle), 0.034, BodyPart::Trousers);
        // The shoe follows the body's forward, not the shin. With the standing ankle at 0.045 H,
        // the toe end's underside is at 0.045 - 0.014 - 0.026 = 0.005 H, just above the floor.
        add(at(ankle) - up * (0.012 * H), at(ankle) - up * (0.014 * H) + forward * (0.075 * H),
            0.026, BodyPart::Shoes);
    }
}

}  // namespace kvar::device
