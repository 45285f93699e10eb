/*
 * Answers where things are in a scenario at a given time and what a ray meets there. The
 * constructor registers surface materials and keeps their ids in lists parallel to the scenario's
 * own, so a scenario index also finds its material. Timed queries find the surrounding keyframes
 * with SegmentOf and blend them. State gathers phone, people and hands and flattens the bodies and
 * hands into labelled capsules; HitTest then takes the closest of room faces, boxes and those
 * capsules.
 */
#include "platform/device/World.h"

#include <algorithm>
#include <cmath>

#include "platform/device/RayIntersect.h"

namespace kvar::device {

namespace {

// The keyframe at or before t (the first one before it) and the fraction toward the next.
template <class Key>
size_t SegmentOf(const std::vector<Key>& keys, double t, double& f) {
    // Keys must be non-empty and sorted by time. upper_bound gives the first key later than t, so
    // the one before it starts the segment: with keys at 0 s and 2 s, t = 1 gives i = 0 and f =
    // 0.5, while t = 5 gives i = 1 and f = 0.
    const auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                        [](double v, const Key& k) { return v < k.t; });
    const size_t i = after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
    if (i + 1 >= keys.size()) {
        f = 0;
        return i;
    }
    f = std::clamp((t - keys[i].t) / (keys[i + 1].t - keys[i].t), 0.0, 1.0);
    return i;
}

Mat3 BoxRotation(double yawDeg) { return Mat3::AxisAngle({0, 1, 0}, yawDeg); }

}  // namespace

World::World(Scenario scenario) : scenario_(std::move(scenario)) {
    for (int f = 0; f < kRoomFaceCount; ++f)
        roomMaterials_[f] = materials_.Add(scenario_.room.faces[f]);
    for (const Box& b : scenario_.boxes) boxMaterials_.push_back(materials_.Add(b.surface));
    // The five ids must stay in BodyPart order, because State picks one using the capsule's part
    // as the index.
    for (const Person& p : scenario_.people) {
        personMaterials_.push_back({materials_.AddPlain(p.skin, 0.55), materials_.AddPlain(p.hair),
                                    materials_.AddPlain(p.shirt), materials_.AddPlain(p.trousers),
                                    materials_.AddPlain(p.shoes)});
    }
    for (const Hand& h : scenario_.hands)
        handMaterials_.push_back(materials_.AddPlain(h.skin, 0.55));
}

Vec3 World::RoomNormal(RoomFace face) {
    switch (face) {
        case RoomFace::Floor:
            return {0, 1, 0};
        case RoomFace::Ceiling:
            return {0, -1, 0};
        case RoomFace::North:
            return {0, 0, 1};
        case RoomFace::South:
            return {0, 0, -1};
        case RoomFace::West:
            return {1, 0, 0};
        case RoomFace::East:
            return {-1, 0, 0};
    }
    return {};
}

bool World::InWindow(RoomFace face, const Vec3& p) const {
    for (const Window& w : scenario_.room.windows) {
        if (w.wall != face) continue;
        const bool alongX = face == RoomFace::North || face == RoomFace::South;
        // A window's centre and size are in wall coordinates: x runs along the wall, as world x or
        // z, and y is height. Edges count as inside, so centre 0.5 and width 1 cover 0 to 1.
        const double u = alongX ? p.x : p.z;
        if (std::abs(u - w.center.x) <= w.size.x / 2 &&
            std::abs(p.y - w.center.y) <= w.size.y / 2) {
            return true;
        }
    }
    return false;
}

RigidPose World::PhonePose(int64_t tNs) const {
    const auto& k = scenario_.phone;
    double f;
    const size_t i = SegmentOf(k, Seconds(tNs), f);
    // Returns the stored rotation without a trip through quaternions, and keeps k[i + 1] below
    // from reading past the last key.
    if (f == 0) return {k[i].rotation, k[i].position};
    const Quat q =
        Quat::Slerp(Quat::FromMatrix(k[i].rotation), Quat::FromMatrix(k[i + 1].rotation), f);
    return {q.ToMatrix(), Lerp(k[i].position, k[i + 1].position, f)};
}

std::vector<BodyState> World::Bodies(int64_t tNs) const {
    std::vector<BodyState> out;
    const double t = Seconds(tNs);
    for (size_t i = 0; i < scenario_.people.size(); ++i) {
        BodyState b;
        if (!BodyRig::Joints(scenario_.people[i], t, b.joints)) continue;
        // People without joints at this time are skipped, so State needs the scenario index, not
        // the position in the result, to find a body's materials.
        b.index = static_cast<int>(i);
        b.name = scenario_.people[i].name;
        out.push_back(std::move(b));
    }
    return out;
}

std::vector<HandState> World::Hands(int64_t tNs) const {
    std::vector<HandState> out;
    const double t = Seconds(tNs);
    std::optional<RigidPose> phone;
    for (size_t i = 0; i < scenario_.hands.size(); ++i) {
        const Hand& h = scenario_.hands[i];
        // A hand exists from its first key until disappear, that moment excluded; with a negative
        // disappear it stays, holding its last pose after the final key.
        if (t < h.track.front().t || (h.disappear >= 0 && t >= h.disappear)) continue;
        double f;
        const size_t k = SegmentOf(h.track, t, f);
        const HandKeyframe& a = h.track[k];
        const HandKeyframe& b = f > 0 ? h.track[k + 1] : a;
        HandState s;
        s.index = static_cast<int>(i);
        s.name = h.name;
        s.side = h.side;
        for (int j = 0; j < kHandShapeCount; ++j)
            s.shape[j] = a.shape[j] + (b.shape[j] - a.shape[j]) * f;
        // Orientation: interpolate the hand frames as rotations.
        auto frame = [](const HandKeyframe& key) {
            // The fingers' part along the palm is removed so the axes are perpendicular: palm (0,
            // 0, 1) and fingers (0, 1, 0.5) give y = (0, 1, 0) and x = (1, 0, 0). The two must not
            // be parallel, or nothing is left for y.
            const Vec3 z = Normalized(key.palm);
            const Vec3 y = Normalized(key.fingers - z * Dot(key.fingers, z));
            return Mat3::FromColumns(Cross(y, z), y, z);
        };
        const Mat3 r =
            Quat::Slerp(Quat::FromMatrix(frame(a)), Quat::FromMatrix(frame(b)), f).ToMatrix();
        Vec3 wrist = Lerp(a.wrist, b.wrist, f);
        Vec3 fingers = r.Column(1), palm = r.Column(2);
        if (h.cameraSpace) {
            if (!phone) phone = PhonePose(tNs);
            wrist = phone->Apply(wrist);
            fingers = phone->ApplyDirection(fingers);
            palm = phone->ApplyDirection(palm);
        }
        s.points = HandSkeleton::Place(HandSkeleton::LocalPoints(s.shape), h.side, wrist, fingers,
                                       palm, h.scale);
        out.push_back(std::move(s));
    }
    return out;
}

WorldState World::State(int64_t tNs) const {
    WorldState s;
    s.t = Seconds(tNs);
    s.phone = PhonePose(tNs);
    s.bodies = Bodies(tNs);
    s.hands = Hands(tNs);
    std::vector<BodyCapsule> body;
    for (const BodyState& b : s.bodies) {
        body.clear();
        BodyRig::Capsules(scenario_.people[b.index], b.joints, body);
        for (const BodyCapsule& c : body) {
            s.capsules.push_back({c.shape,
                                  personMaterials_[b.index][static_cast<int>(c.part)],
                                  {SurfaceKind::Person, b.index}});
        }
    }
    std::vector<CapsuleShape> hand;
    for (const HandState& h : s.hands) {
        hand.clear();
        const Hand& def = scenario_.hands[h.index];
        HandSkeleton::Capsules(h.points, def.scale, def.forearm, hand);
        for (const CapsuleShape& c : hand) {
            s.capsules.push_back({c, handMaterials_[h.index], {SurfaceKind::Hand, h.index}});
        }
    }
    return s;
}

std::vector<PlaneInfo> World::Planes() const {
    std::vector<PlaneInfo> out;
    const Room& r = scenario_.room;
    const Vec3 c = (r.min + r.max) * 0.5, half = (r.max - r.min) * 0.5;
    for (int f = 0; f < kRoomFaceCount; ++f) {
        const RoomFace face = static_cast<RoomFace>(f);
        PlaneInfo p;
        p.id = f;
        p.normal = RoomNormal(face);
        p.kind = face == RoomFace::Floor     ? PlaneKind::Floor
                 : face == RoomFace::Ceiling ? PlaneKind::Ceiling
                                             : PlaneKind::Wall;
        p.label = {face == RoomFace::Floor     ? SurfaceKind::Floor
                   : face == RoomFace::Ceiling ? SurfaceKind::Ceiling
                                               : SurfaceKind::Wall,
                   f};
        const Vec3 n = p.normal;
        // Steps from the room's centre against the inward normal by the half extent. For a room
        // from y = 0 to 2.7, the floor lands at 1.35 - 1.35 = 0 and the ceiling at 1.35 + 1.35 =
        // 2.7.
        p.center = c - Vec3{n.x * half.x, n.y * half.y, n.z * half.z};
        if (n.y != 0) {
            p.axisU = {1, 0, 0};
            p.axisV = {0, 0, 1};
            p.halfU = half.x;
            p.halfV = half.z;
        } else {
            p.axisU = n.z != 0 ? Vec3{1, 0, 0} : Vec3{0, 0, 1};
            p.axisV = {0, 1, 0};
            p.halfU = n.z != 0 ? half.x : half.z;
            p.halfV = half.y;
        }
        out.push_back(p);
    }
    for (size_t i = 0; i < scenario_.boxes.size(); ++i) {
        const Box& b = scenario_.boxes[i];
        const Mat3 rot = BoxRotation(b.yaw);
        PlaneInfo p;
        p.id = static_cast<int>(kRoomFaceCount + i);
        p.kind = PlaneKind::TableTop;
        p.label = {SurfaceKind::Furniture, static_cast<int>(i)};
        p.center = b.center + Vec3{0, b.size.y / 2, 0};
        p.normal = {0, 1, 0};
        p.axisU = rot.Column(0);
        p.axisV = rot.Column(2);
        p.halfU = b.size.x / 2;
        p.halfV = b.size.z / 2;
        out.push_back(p);
    }
    return out;
}

std::optional<WorldHit> World::HitTest(const Vec3& origin, const Vec3& direction,
                                       int64_t tNs) const {
    return HitTest(origin, direction, State(tNs));
}

std::optional<WorldHit> World::HitTest(const Vec3& origin, const Vec3& dirIn,
                                       const WorldState& state) const {
    const double len = Length(dirIn);
    if (!(len > 0)) return std::nullopt;
    const Vec3 d = dirIn / len;
    std::optional<WorldHit> best;
    // The smallest positive distance wins, whatever the order of offers; on an exact tie the
    // earlier one stays. Surfaces at or behind the origin are dropped.
    auto offer = [&](double t, const Vec3& n, SurfaceLabel label) {
        if (t > 0 && (!best || t < best->distance)) best = WorldHit{t, origin + d * t, n, label};
    };

    // Room: the faces seen from inside; a point in a window lets the ray out to the sky.
    const Room& room = scenario_.room;
    for (int f = 0; f < kRoomFaceCount; ++f) {
        const RoomFace face = static_cast<RoomFace>(f);
        const Vec3 n = RoomNormal(face);
        const double den = Dot(n, d);
        // Skips faces the ray runs along or meets from behind, which also keeps the division below
        // away from zero.
        if (den >= -1e-12) continue;
        // The sign of the normal's one nonzero component tells the side: +1 faces lie at room.min,
        // -1 faces at room.max. Looking straight down from y = 1 at a floor at 0, t = (0 - 1) / -1
        // = 1.
        const Vec3 onPlane = n.x + n.y + n.z > 0 ? room.min : room.max;
        const double t = Dot(n, onPlane - origin) / den;
        const Vec3 p = origin + d * t;
        // Without this margin, rounding could make both faces at an edge reject the hit, and the
        // ray would slip out of the room.
        const double eps = 1e-9;
        if (p.x < room.min.x - eps || p.x > room.max.x + eps || p.y < room.min.y - eps ||
            p.y > room.max.y + eps || p.z < room.min.z - eps || p.z > room.max.z + eps) {
            continue;
        }
        // Drops just the wall, so boxes and capsules along the ray can still be hit.
        if (InWindow(face, p)) continue;
        offer(t, n,
              {face == RoomFace::Floor     ? SurfaceKind::Floor
               : face == RoomFace::Ceiling ? SurfaceKind::Ceiling
                                           : SurfaceKind::Wall,
               f});
    }
    for (size_t i = 0; i < scenario_.boxes.size(); ++i) {
        const Box& b = scenario_.boxes[i];
        // The ray is moved into the box's own frame, where the box is axis-aligned around the
        // origin. Rotation keeps lengths, so t holds in world space unchanged.
        const Mat3 rot = BoxRotation(b.yaw), inv = rot.Transposed();
        double t;
        int axis;
        if (intersect::Box(inv * (origin - b.center), inv * d, b.size * 0.5, t, axis)) {
            // Axis codes 0 to 2 are the negative x, y and z faces, 3 to 5 the positive ones: 4
            // gives component 1 and sign +1, the local top.
            Vec3 n;
            (&n.x)[axis % 3] = axis < 3 ? -1 : 1;
            offer(t, rot * n, {SurfaceKind::Furniture, static_cast<int>(i)});
        }
    }
    for (const WorldCapsule& c : state.capsules) {
        double t;
        if (intersect::Capsule(origin, d, c.shape.a, c.shape.b, c.shape.radius, t)) {
            const Vec3 p = origin + d * t, ba = c.shape.b - c.shape.a;
            const double baba = Dot(ba, ba);
            // Finds the point on the capsule's axis nearest the hit, from which the normal points
            // outward. Clamping gives the round ends their sphere normals, and a zero-length axis
            // counts as a sphere instead of dividing by zero.
            const double s = baba > 0 ? std::clamp(Dot(p - c.shape.a, ba) / baba, 0.0, 1.0) : 0.0;
            offer(t, Normalized(p - (c.shape.a + ba * s)), c.label);
        }
    }
    return best;
}

}  // namespace kvar::device
