/*
 * Builds the 19 points of a hand from joint angles, places them in space and covers them with
 * capsules for rendering. LocalPoints averages the angles of the weighted shapes and lets PointsOf
 * turn the result into points in the hand's own frame. Place maps those points to a wrist position
 * and orientation, and Capsules works on the placed points, which already carry the scale. The
 * shape table is built once on first use and only read afterwards.
 */
#include "platform/device/HandSkeleton.h"

#include <cmath>

namespace kvar::device {

namespace {

constexpr double kDeg = M_PI / 180.0;

// Joint angles of one hand shape, degrees.
struct FingerAngles {
    double spread = 0;  // about the palm normal; positive turns toward the pinky side
    double mcp = 0;     // knuckle flexion toward the palm
    double pip = 0;     // second segment relative to the first
};
struct ThumbAngles {
    double spread = 0;      // away from the index finger, in the palm plane
    double opposition = 0;  // out of the palm plane toward the palm side
    double flex = 0;        // second segment relative to the first
};
struct ShapeAngles {
    FingerAngles fingers[4];  // index, middle, ring, pinky
    ThumbAngles thumb;
};

// Fixed measures of one finger in metres: where the knuckle sits in the hand frame, the lengths
// from knuckle to joint and from joint to tip, and the slots its three points fill.
struct FingerGeometry {
    Vec3 root;
    double proximal, distal;
    HandPoint rootPoint, jointPoint, tipPoint;
};

// Same finger order as ShapeAngles::fingers, since PointsOf pairs the two by index.
const FingerGeometry kFingers[4] = {
    {{0.026, 0.085, 0},
     0.043,
     0.046,
     HandPoint::IndexRoot,
     HandPoint::IndexJoint,
     HandPoint::IndexTip},
    {{0.008, 0.090, 0}, 0.047, 0.050, HandPoint::MidRoot, HandPoint::MidJoint, HandPoint::MidTip},
    {{-0.010, 0.086, 0},
     0.044,
     0.047,
     HandPoint::RingRoot,
     HandPoint::RingJoint,
     HandPoint::RingTip},
    {{-0.026, 0.078, 0},
     0.034,
     0.037,
     HandPoint::PinkyRoot,
     HandPoint::PinkyJoint,
     HandPoint::PinkyTip},
};
const Vec3 kThumbRoot{0.024, 0.022, 0.006};
constexpr double kThumbProximal = 0.045, kThumbDistal = 0.060;

// Direction of a finger segment: +y turned by `spread` about z, then bent by `flex` toward +z.
Vec3 FingerDirection(double spreadDeg, double flexDeg) {
    // The result has length 1, because the in-plane direction is a unit vector at right angles to
    // z. A flex of 90 points straight out of the palm; beyond that the segment turns back toward
    // the wrist.
    const double s = spreadDeg * kDeg, f = flexDeg * kDeg;
    const Vec3 along{-std::sin(s), std::cos(s), 0};
    return along * std::cos(f) + Vec3{0, 0, 1} * std::sin(f);
}

// Thumb segment direction: from +y toward +x by spread, then toward +z by opposition.
Vec3 ThumbDirection(double spreadDeg, double oppositionDeg) {
    // Spread runs the other way than for the fingers: positive turns toward +x, the thumb's side,
    // and 90 points straight along it.
    const double s = spreadDeg * kDeg, o = oppositionDeg * kDeg;
    const Vec3 inPlane{std::sin(s), std::cos(s), 0};
    return inPlane * std::cos(o) + Vec3{0, 0, 1} * std::sin(o);
}

void ThumbPoints(const ThumbAngles& a, Vec3& joint, Vec3& tip) {
    const Vec3 d1 = ThumbDirection(a.spread, a.opposition);
    // The second segment bends across the palm, toward the little finger and the fingertips.
    const Vec3 bendAxis = Normalized(Cross(d1, Vec3{-0.75, 0.45, 0.35}));
    const Vec3 d2 = Mat3::AxisAngle(bendAxis, a.flex) * d1;
    joint = kThumbRoot + d1 * kThumbProximal;
    tip = joint + d2 * kThumbDistal;
}

HandPoints PointsOf(const ShapeAngles& a) {
    HandPoints p{};
    for (int i = 0; i < 4; ++i) {
        const FingerGeometry& g = kFingers[i];
        const FingerAngles& f = a.fingers[i];
        const Vec3 joint = g.root + FingerDirection(f.spread, f.mcp) * g.proximal;
        // The second segment's bend adds to the knuckle's. For the middle finger of a fist, 88 +
        // 122 = 210 degrees brings the tip back to y = 0.048, about 2 cm in front of the palm.
        const Vec3 tip = joint + FingerDirection(f.spread, f.mcp + f.pip) * g.distal;
        p[static_cast<int>(g.rootPoint)] = g.root;
        p[static_cast<int>(g.jointPoint)] = joint;
        p[static_cast<int>(g.tipPoint)] = tip;
    }
    Vec3 joint, tip;
    ThumbPoints(a.thumb, joint, tip);
    p[static_cast<int>(HandPoint::ThumbRoot)] = kThumbRoot;
    p[static_cast<int>(HandPoint::ThumbJoint)] = joint;
    p[static_cast<int>(HandPoint::ThumbTip)] = tip;
    // The wrist, centre and arm points do not depend on any angle, so they are the same in every
    // shape.
    p[static_cast<int>(HandPoint::WristThumbSide)] = {0.026, 0, 0};
    p[static_cast<int>(HandPoint::WristPinkySide)] = {-0.026, 0, 0};
    p[static_cast<int>(HandPoint::HandCenter)] = {0.002, 0.045, 0};
    p[static_cast<int>(HandPoint::ArmCenter)] = {0, -0.10, -0.004};
    return p;
}

ShapeAngles Open() {
    ShapeAngles s;
    s.fingers[0] = {-8, 4, 4};
    s.fingers[1] = {0, 3, 4};
    s.fingers[2] = {7, 4, 5};
    s.fingers[3] = {15, 6, 6};
    s.thumb = {48, 14, 8};
    return s;
}

ShapeAngles Fist() {
    ShapeAngles s;
    // Pointing, Peace and ThumbUp start from this shape, so a change here also moves the fingers
    // they leave curled.
    for (auto& f : s.fingers) f = {0, 88, 122};
    s.fingers[3].spread = 4;
    s.thumb = {15, 50, 55};
    return s;
}

ShapeAngles Pointing() {
    ShapeAngles s = Fist();
    s.fingers[0] = {-2, 2, 3};
    return s;
}

ShapeAngles Peace() {
    ShapeAngles s = Fist();
    // Spreads of -10 and 6 open the two fingers into a V of 16 degrees.
    s.fingers[0] = {-10, 3, 3};
    s.fingers[1] = {6, 3, 3};
    return s;
}

ShapeAngles ThumbUp() {
    ShapeAngles s = Fist();
    s.thumb = {6, 4, 0};
    return s;
}

// Pinch: index bent, the other fingers relaxed, and the thumb angles searched so that the thumb
// tip meets the index tip (a coarse grid, then a finer one around the best; deterministic).
ShapeAngles Pinch() {
    ShapeAngles s;
    s.fingers[0] = {-4, 38, 52};
    s.fingers[1] = {0, 30, 40};
    s.fingers[2] = {5, 34, 44};
    s.fingers[3] = {10, 38, 46};
    // The thumb's angles are still zero here, which does no harm because only the index tip is
    // read.
    const HandPoints p = PointsOf(s);
    // Aims 12 mm off the index tip on the palm's side, as the points lie inside fingers that have
    // thickness.
    const Vec3 target = p[static_cast<int>(HandPoint::IndexTip)] + Vec3{0, 0, 0.012};
    auto cost = [&](const ThumbAngles& t) {
        Vec3 joint, tip;
        ThumbPoints(t, joint, tip);
        return Length(tip - target);
    };
    ThumbAngles best{30, 30, 20};
    double bestCost = cost(best);
    // Each pass tries 13 values per angle, up to 6 steps either way: 36, then 12, then 3 degrees
    // around the best so far.
    for (double step : {6.0, 2.0, 0.5}) {
        // The grid's centre is copied because best changes while the pass is running.
        const ThumbAngles c = best;
        for (int i = -6; i <= 6; ++i)
            for (int j = -6; j <= 6; ++j)
                for (int k = -6; k <= 6; ++k) {
                    const ThumbAngles t{c.spread + i * step, c.opposition + j * step,
                                        c.flex + k * step};
                    // Limits that keep the thumb in a plausible pose. In the first pass, for
                    // example, flex would start at 20 - 36 = -16 and is skipped until it reaches
                    // 2.
                    if (t.spread < -10 || t.spread > 90 || t.opposition < 0 || t.opposition > 90 ||
                        t.flex < 0 || t.flex > 100) {
                        continue;
                    }
                    const double v = cost(t);
                    // The strict comparison keeps the first of equal candidates, so the result
                    // depends on the loop order alone.
                    if (v < bestCost) {
                        bestCost = v;
                        best = t;
                    }
                }
    }
    s.thumb = best;
    return s;
}

// The order must follow HandShape, whose values index the weights. The static makes the search in
// Pinch run once, and its initialisation is thread-safe.
const std::array<ShapeAngles, kHandShapeCount>& Shapes() {
    static const std::array<ShapeAngles, kHandShapeCount> shapes = {Open(),     Fist(),  Pinch(),
                                                                    Pointing(), Peace(), ThumbUp()};
    return shapes;
}

}  // namespace

HandPoints HandSkeleton::LocalPoints(const std::array<double, kHandShapeCount>& weights) {
    const auto& shapes = Shapes();
    ShapeAngles mix;
    for (auto& f : mix.fingers) f = {};
    mix.thumb = {};
    double total = 0;
    for (int s = 0; s < kHandShapeCount; ++s) {
        const double w = weights[s];
        // Written as a negation so that NaN is skipped along with zero and negative weights.
        if (!(w > 0)) continue;
        total += w;
        for (int i = 0; i < 4; ++i) {
            mix.fingers[i].spread += w * shapes[s].fingers[i].spread;
            mix.fingers[i].mcp += w * shapes[s].fingers[i].mcp;
            mix.fingers[i].pip += w * shapes[s].fingers[i].pip;
        }
        mix.thumb.spread += w * shapes[s].thumb.spread;
        mix.thumb.opposition += w * shapes[s].thumb.opposition;
        mix.thumb.flex += w * shapes[s].thumb.flex;
    }
    // Without any positive weight the hand is open; this also avoids dividing by zero.
    if (total <= 0) return PointsOf(shapes[0]);
    // Dividing by the total means weights need not add up to 1. Half open and half fist gives the
    // middle knuckle (3 + 88) / 2 = 45.5 degrees, and weights of 2 and 2 give the same.
    for (auto& f : mix.fingers) {
        f.spread /= total;
        f.mcp /= total;
        f.pip /= total;
    }
    mix.thumb.spread /= total;
    mix.thumb.opposition /= total;
    mix.thumb.flex /= total;
    return PointsOf(mix);
}

HandPoints HandSkeleton::Place(const HandPoints& local, HandSide side, const Vec3& wrist,
                               const Vec3& fingers, const Vec3& palm, double scale) {
    const Vec3 z = Normalized(palm);
    // Removes the part of fingers along the palm's normal. The palm must not be zero and fingers
    // must not be parallel to it, or no direction is left to normalise.
    const Vec3 y = Normalized(fingers - z * Dot(fingers, z));
    Vec3 x = Cross(y, z);
    if (side == HandSide::Left) x = -x;
    HandPoints out{};
    for (int i = 0; i < kHandPointCount; ++i) {
        const Vec3& p = local[i];
        // Scaling is about the wrist, which itself stays where it was given.
        out[i] = wrist + (x * p.x + y * p.y + z * p.z) * scale;
    }
    return out;
}

void HandSkeleton::Capsules(const HandPoints& p, double scale, bool forearm,
                            std::vector<CapsuleShape>& out) {
    auto at = [&](HandPoint h) { return p[static_cast<int>(h)]; };
    // Radii are given for a hand of scale 1 and scaled here. Capsules are appended to out, which
    // is not cleared.
    auto add = [&](const Vec3& a, const Vec3& b, double r) { out.push_back({a, b, r * scale}); };
    using H = HandPoint;
    const double radii[4] = {0.0095, 0.0099, 0.0091, 0.0080};
    const H chains[4][3] = {{H::IndexRoot, H::IndexJoint, H::IndexTip},
                            {H::MidRoot, H::MidJoint, H::MidTip},
                            {H::RingRoot, H::RingJoint, H::RingTip},
                            {H::PinkyRoot, H::PinkyJoint, H::PinkyTip}};
    for (int i = 0; i < 4; ++i) {
        add(at(chains[i][0]), at(chains[i][1]), radii[i]);
        // The tip sits at the end of the finger, so the last capsule stops a radius short.
        const Vec3 dir = Normalized(at(chains[i][2]) - at(chains[i][1]));
        // The points already carry the scale, so the shortening has to be scaled as well. For the
        // index finger at scale 1 it is 0.0095 * 0.85, about 8 mm, and the round cap ends exactly
        // at the tip.
        add(at(chains[i][1]), at(chains[i][2]) - dir * (radii[i] * 0.85 * scale), radii[i] * 0.85);
    }
    const Vec3 thumbDir = Normalized(at(H::ThumbTip) - at(H::ThumbJoint));
    add(at(H::ThumbRoot), at(H::ThumbJoint), 0.0115);
    add(at(H::ThumbJoint), at(H::ThumbTip) - thumbDir * (0.0098 * scale), 0.0098);

    const Vec3 wristMid = (at(H::WristPinkySide) + at(H::WristThumbSide)) * 0.5;
    // The palm is made of overlapping capsules: four from wrist to knuckles, one across the
    // knuckles, one across the wrist and one filling the base of the thumb.
    add(at(H::WristThumbSide), at(H::IndexRoot), 0.0128);
    add(wristMid, at(H::MidRoot), 0.0142);
    add((wristMid + at(H::WristPinkySide)) * 0.5, at(H::RingRoot), 0.0136);
    add(at(H::WristPinkySide), at(H::PinkyRoot), 0.0118);
    add(at(H::IndexRoot), at(H::PinkyRoot), 0.0108);
    add(at(H::WristPinkySide), at(H::WristThumbSide), 0.0118);
    add(at(H::ThumbRoot), (at(H::IndexRoot) + at(H::WristThumbSide)) * 0.5, 0.0135);
    if (forearm) {
        // ArmCenter gives only the direction; the forearm runs from 1 to 26 cm behind the wrist,
        // well past that point.
        const Vec3 along = Normalized(at(H::ArmCenter) - wristMid);
        add(wristMid + along * (0.01 * scale), wristMid + along * (0.26 * scale), 0.026);
    }
}

}  // namespace kvar::device
