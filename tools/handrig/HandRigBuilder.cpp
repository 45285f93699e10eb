/*
 * Generates a skinned hand model from the device's hand skeleton: a template with the bone
 * hierarchy and components, and the mesh bound to it. Build first lays out the bones from the
 * skeleton's points, then wraps elliptic tubes around them, and finally turns the result into the
 * root's frame and writes both as JSON. Rig and SkinBuilder work in the armature's space, before
 * that turn. The Joint order ties the parts together: vertex weights, bind poses and the
 * template's joint lists are all indexed by it.
 */
#include "tools/handrig/HandRigBuilder.h"

#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshAsset.h"
#include "platform/device/HandSkeleton.h"

namespace kvar::tools {
namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Json = nlohmann::ordered_json;

// The bone remapper's joints, in its order (the skin's bone order too).
enum Joint {
    // A finger's five joints must stay consecutive, since Build reaches them as j0 + 1 to j0 + 4.
    // The thumb has no Thumb1, so its joints are named one by one.
    Pinky0, Pinky1, Pinky2, Pinky3, PinkyEnd,
    Ring0, Ring1, Ring2, Ring3, RingEnd,
    Mid0, Mid1, Mid2, Mid3, MidEnd,
    Index0, Index1, Index2, Index3, IndexEnd,
    Thumb0, Thumb2, Thumb3, ThumbEnd,
    Wrist, Arm,
    JointCount,
};
// Must follow the enum's order, as names are looked up by joint number.
constexpr const char* kJointNames[JointCount] = {
    "Pinky0", "Pinky1", "Pinky2", "Pinky3", "PinkyEnd", "Ring0",  "Ring1",  "Ring2",  "Ring3",
    "RingEnd", "Mid0",  "Mid1",   "Mid2",   "Mid3",     "MidEnd", "Index0", "Index1", "Index2",
    "Index3", "IndexEnd", "Thumb0", "Thumb2", "Thumb3", "ThumbEnd", "Wrist", "Arm",
};

using device::HandPoint;

// Holds a joint's rest pose twice: relative to the parent for the template, and in the armature's
// space for the skin and bind poses. Rig::Add keeps the two in step.
struct Bone {
    int parent = -1;  // -1: the armature
    Vector3 localPosition;
    Quaternion localRotation = Quaternion::identity();
    // In the armature's space.
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    std::vector<int> children;
};

class Rig {
public:
    std::array<Bone, JointCount> bones;

    // A bone starting at `start` (armature space) under `parent`, turned from its parent's
    // +y onto `direction` (or by `localTurn` when given).
    void Add(int joint, int parent, const Vector3& start, const Vector3& direction,
             const Quaternion* localTurn = nullptr) {
        Bone& b = bones[static_cast<std::size_t>(joint)];
        b.parent = parent;
        // The parent's pose is read here, so a parent must be added before its children; otherwise
        // they would be placed against a default pose at the origin.
        const Vector3 parentPosition = parent < 0 ? Vector3::zero() : bones[static_cast<std::size_t>(parent)].position;
        const Quaternion parentRotation =
            parent < 0 ? Quaternion::identity() : bones[static_cast<std::size_t>(parent)].rotation;
        const Quaternion toParent = Quaternion::Inverse(parentRotation);
        b.localPosition = toParent * (start - parentPosition);
        // The direction is brought into the parent's frame first, because the local turn is
        // applied on top of the parent's rotation. With `localTurn` given, `direction` is ignored.
        b.localRotation = localTurn ? *localTurn : Quaternion::FromToRotation(Vector3::up(), toParent * direction);
        b.position = start;
        b.rotation = parentRotation * b.localRotation;
        if (parent >= 0) bones[static_cast<std::size_t>(parent)].children.push_back(joint);
    }
    const Bone& operator[](int joint) const { return bones[static_cast<std::size_t>(joint)]; }
};

// Skin geometry in the armature's space.
class SkinBuilder {
public:
    // Vertices, normals and weights run in parallel: whatever adds a vertex must add one entry to
    // each, or the later vertices get the wrong weights.
    std::vector<Vector3> vertices, normals;
    std::vector<Engine::BoneWeight> weights;
    std::vector<int> triangles;

    // A tube along `path` (bone b[s] from path[s] to path[s + 1]), elliptic: `lateral` is the
    // half-width across the hand and `thick` the half-thickness, per path point. The first
    // ring blends half and half with `firstBlend` (-1: none), rings at a joint between their
    // two bones; the far end is closed, the near one too when `closeStart`.
    void Tube(const std::vector<Vector3>& path, const std::vector<int>& bonesAlong,
              const std::vector<float>& lateral, const std::vector<float>& thick, int sides, int firstBlend,
              bool closeStart) {
        // Rings lie at 0, 30 and 70 percent of a segment, plus one at the very end of the path.
        // Three segments thus give 3 x 3 + 1 = 10 rings. `path`, `lateral` and `thick` need one
        // entry more than `bonesAlong`.
        const float params[] = {0.0f, 0.3f, 0.7f};
        std::vector<int> previous;
        Vector3 previousCentre;
        const std::size_t segments = bonesAlong.size();
        int firstRing = -1;
        for (std::size_t s = 0; s <= segments; ++s) {
            // The closing pass, s == segments, has no segment of its own; it reuses the last one
            // with u = 1 and stops after one ring.
            const std::size_t seg = std::min(s, segments - 1);
            const Vector3 a = path[seg], b = path[seg + 1];
            const Vector3 d = (b - a).normalized();
            for (float t : params) {
                if (s == segments && t > 0) break;
                const float u = s == segments ? 1.0f : t;
                const Vector3 centre = a + (b - a) * u;
                const float rl = lateral[seg] + (lateral[seg + 1] - lateral[seg]) * u;
                const float rt = thick[seg] + (thick[seg + 1] - thick[seg]) * u;
                Engine::BoneWeight w{};
                const int bone = bonesAlong[seg];
                // For an index finger, the first ring is shared by Index1 and `firstBlend` Index0,
                // the ring at the next joint by Index2 and Index1, and the rings between joints
                // follow one bone. The last ring follows Index3 alone.
                const int other = s == segments ? -1 : (t == 0 ? (s == 0 ? firstBlend : bonesAlong[s - 1]) : -1);
                if (other >= 0) w = {bone, other, 0, 0, 0.5f, 0.5f, 0, 0};
                else w = {bone, 0, 0, 0, 1, 0, 0, 0};
                std::vector<int> ring = Ring(centre, d, rl, rt, sides, w);
                // Remembered because several tubes share the vertex arrays, so this tube's first
                // ring rarely starts at 0.
                if (firstRing < 0) firstRing = ring.front();
                if (!previous.empty()) Stitch(previous, ring, (previousCentre + centre) / 2.0f);
                previous = std::move(ring);
                previousCentre = centre;
            }
        }
        const Vector3 end = path.back(), endDir = (path.back() - path[path.size() - 2]).normalized();
        // The tip sits beyond the path's end by 0.8 of the half-thickness, which rounds the end
        // off, and moves with the last ring's weights.
        Cap(previous, end + endDir * (thick.back() * 0.8f), endDir, weights[static_cast<std::size_t>(previous.front())]);
        if (closeStart) {
            std::vector<int> first(static_cast<std::size_t>(sides));
            // Ring adds its vertices in one run, so the first ring can be rebuilt from its first
            // index.
            for (int i = 0; i < sides; ++i) first[static_cast<std::size_t>(i)] = firstRing + i;
            const Vector3 startDir = (path[0] - path[1]).normalized();
            Cap(first, path[0] + startDir * (thick.front() * 0.5f), startDir,
                weights[static_cast<std::size_t>(firstRing)]);
        }
    }

private:
    std::vector<int> Ring(const Vector3& centre, const Vector3& d, float rl, float rt, int sides,
                          const Engine::BoneWeight& w) {
        // Across the hand: perpendicular to the tube and to the palm's normal.
        Vector3 across = Vector3::Cross(d, Vector3::forward());
        // A tube running along z has no cross product with it, and normalizing a near-zero vector
        // would give no usable direction.
        if (across.sqrMagnitude() < 1e-8f) across = Vector3::right();
        across.Normalize();
        const Vector3 out = Vector3::Cross(across, d).normalized();
        std::vector<int> ring;
        for (int i = 0; i < sides; ++i) {
            // The last vertex stops one step short of the full circle; Stitch and Cap close the
            // gap by wrapping the index.
            const float th = 2.0f * 3.14159265358979f * static_cast<float>(i) / static_cast<float>(sides);
            const float c = std::cos(th), s = std::sin(th);
            ring.push_back(static_cast<int>(vertices.size()));
            vertices.push_back(centre + across * (rl * c) + out * (rt * s));
            // An ellipse's normal divides by the radii where the position multiplies, so both must
            // be non-zero. With rl = 2, rt = 1 at 45 degrees, the position is about (1.41, 0.71)
            // but the normal points along (0.35, 0.71), toward the flat side.
            normals.push_back((across * (c / rl) + out * (s / rt)).normalized());
            weights.push_back(w);
        }
        return ring;
    }

    // Only the sign against `outward` counts, so a rough direction of any length will do and
    // callers needn't care about vertex order.
    void Triangle(int a, int b, int c, const Vector3& outward) {
        const Vector3& pa = vertices[static_cast<std::size_t>(a)];
        const Vector3 n = Vector3::Cross(vertices[static_cast<std::size_t>(b)] - pa, vertices[static_cast<std::size_t>(c)] - pa);
        // Front faces: their winding's normal points outwards.
        if (Vector3::Dot(n, outward) < 0) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    // Joins two rings of equal size with two triangles per side. The quad's diagonal midpoint,
    // seen from `axisPoint` inside the tube, gives the outward direction.
    void Stitch(const std::vector<int>& a, const std::vector<int>& b, const Vector3& axisPoint) {
        const std::size_t n = a.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            const Vector3 mid = (vertices[static_cast<std::size_t>(a[i])] + vertices[static_cast<std::size_t>(b[j])]) / 2.0f;
            Triangle(a[i], a[j], b[i], mid - axisPoint);
            Triangle(a[j], b[j], b[i], mid - axisPoint);
        }
    }

    void Cap(const std::vector<int>& ring, const Vector3& tip, const Vector3& outward, const Engine::BoneWeight& w) {
        const int centre = static_cast<int>(vertices.size());
        vertices.push_back(tip);
        normals.push_back(outward);
        // `w` may refer to an element of `weights` itself. push_back copes with that, but the
        // reference may dangle afterwards, so it must not be read below.
        weights.push_back(w);
        for (std::size_t i = 0; i < ring.size(); ++i) Triangle(centre, ring[i], ring[(i + 1) % ring.size()], outward);
    }
};

Vector3 ToVector(const device::Vec3& v) {
    return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

// Numbers of the template with six decimals, so that the file reads well and stays the same.
double Round(float v) {
    const double r = std::round(static_cast<double>(v) * 1e6) / 1e6;
    // Turns -0.0 into 0.0: -0.0000001 rounds to negative zero, which would be written as "-0.0".
    return r == 0 ? 0.0 : r;
}
Json Numbers(std::initializer_list<float> values) {
    Json a = Json::array();
    for (float v : values) a.push_back(Round(v));
    return a;
}

Json Ref(const std::string& path) { return Json{{"ref", path}}; }

}  // namespace

HandRigAssets HandRigBuilder::Build(const HandRigParameters& p) {
    // All the weight goes to shape 0, so the rest pose of bones and skin is that single shape.
    std::array<double, device::kHandShapeCount> open{};
    open[0] = 1;
    const device::HandPoints local = device::HandSkeleton::LocalPoints(open);
    auto point = [&](HandPoint h) { return ToVector(local[static_cast<std::size_t>(h)]); };

    Rig rig;
    // The Wrist comes first because the fingers, thumb and arm hang from it. It is also the only
    // bone without a parent, which the template relies on.
    rig.Add(Wrist, -1, Vector3::zero(), Vector3::up());
    struct FingerPoints {
        int j0;
        HandPoint root, joint, tip;
    };
    const FingerPoints fingers[] = {
        {Pinky0, HandPoint::PinkyRoot, HandPoint::PinkyJoint, HandPoint::PinkyTip},
        {Ring0, HandPoint::RingRoot, HandPoint::RingJoint, HandPoint::RingTip},
        {Mid0, HandPoint::MidRoot, HandPoint::MidJoint, HandPoint::MidTip},
        {Index0, HandPoint::IndexRoot, HandPoint::IndexJoint, HandPoint::IndexTip},
    };
    for (const FingerPoints& f : fingers) {
        const Vector3 R = point(f.root), P = point(f.joint), T = point(f.tip);
        // Starts at the wrist and points at the finger's root, so this bone spans the palm and the
        // next one begins at the knuckle.
        rig.Add(f.j0, Wrist, Vector3::zero(), R);
        rig.Add(f.j0 + 1, f.j0, R, P - R);
        // The last two bones share the turn toward the tip, as the remapper poses them.
        const Quaternion full = Quaternion::FromToRotation(Vector3::up(), Quaternion::Inverse(rig[f.j0 + 1].rotation) * (T - P));
        // Keeps 70 percent of the full turn for each of the two bones. For a full turn of 40
        // degrees they stand at 28 and 56, and two equal lengths then point at 42 on average,
        // close to the tip's direction.
        const Quaternion q = Quaternion::Slerp(full, Quaternion::identity(), 0.3f);
        const float half = Vector3::Distance(T, P) / 2;
        rig.Add(f.j0 + 2, f.j0 + 1, P, Vector3::up(), &q);
        rig.Add(f.j0 + 3, f.j0 + 2, P + rig[f.j0 + 2].rotation * Vector3::up() * half, Vector3::up(), &q);
        const Quaternion none = Quaternion::identity();
        // Placed where the two half-length bones end, not at T: the bent chain lands near the
        // skeleton's tip but not exactly on it.
        rig.Add(f.j0 + 4, f.j0 + 3, rig[f.j0 + 3].position + rig[f.j0 + 3].rotation * Vector3::up() * half, Vector3::up(), &none);
    }
    const Vector3 thumbRoot = point(HandPoint::ThumbRoot), thumbJoint = point(HandPoint::ThumbJoint),
                  thumbTip = point(HandPoint::ThumbTip);
    rig.Add(Thumb0, Wrist, Vector3::zero(), thumbRoot);
    rig.Add(Thumb2, Thumb0, thumbRoot, thumbJoint - thumbRoot);
    rig.Add(Thumb3, Thumb2, thumbJoint, thumbTip - thumbJoint);
    const Quaternion none = Quaternion::identity();
    // The end joints carry no skin; they close the chain and give the tube its last path point.
    rig.Add(ThumbEnd, Thumb3, thumbTip, Vector3::up(), &none);
    rig.Add(Arm, Wrist, Vector3::zero(), point(HandPoint::ArmCenter));

    SkinBuilder skin;
    for (const FingerPoints& f : fingers) {
        const float r = f.j0 == Pinky0 ? p.pinkyRadius : p.fingerRadius;
        const std::vector<Vector3> path = {rig[f.j0 + 1].position, rig[f.j0 + 2].position, rig[f.j0 + 3].position,
                                           rig[f.j0 + 4].position};
        const std::vector<float> radii = {r, r * 0.95f, r * 0.9f, r * 0.85f};
        // The finger's palm bone, j0, is only the blend partner of the first ring, which softens
        // the bend at the knuckle.
        skin.Tube(path, {f.j0 + 1, f.j0 + 2, f.j0 + 3}, radii, radii, p.sides, f.j0, false);
    }
    {
        // Starts 45 percent of the way from the wrist to the thumb's root, with the open first
        // ring shared between Thumb0 and Wrist.
        const std::vector<Vector3> path = {thumbRoot * 0.45f, thumbRoot, thumbJoint, thumbTip};
        const float r = p.thumbRadius;
        const std::vector<float> radii = {r * 1.35f, r * 1.1f, r * 0.95f, r * 0.85f};
        skin.Tube(path, {Thumb0, Thumb2, Thumb3}, radii, radii, p.sides, Wrist, false);
    }
    {
        Vector3 top = Vector3::zero();
        for (const FingerPoints& f : fingers) top += point(f.root) / 4.0f;
        // The palm runs from just below the wrist to the mean of the four finger roots, and its
        // lower end is shifted to the same x so that the tube stands upright across the hand.
        const std::vector<Vector3> path = {Vector3(top.x, -0.004f, 0), top};
        skin.Tube(path, {Wrist}, {p.wristHalfWidth, p.palmHalfWidth}, {p.palmHalfThickness * 0.9f, p.palmHalfThickness},
                  p.palmSides, -1, true);
        // The skeleton's arm point gives only the direction; the length is a parameter.
        const Vector3 arm = point(HandPoint::ArmCenter).normalized() * p.forearmLength;
        skin.Tube({Vector3::zero(), arm}, {Arm}, {p.wristHalfWidth * 0.95f, p.wristHalfWidth},
                  {p.palmHalfThickness * 1.3f, p.palmHalfThickness * 1.5f}, p.palmSides, -1, false);
    }

    // The armature turns the hand's frame (x toward the thumb, y along the fingers, z out of the
    // palm) into the root's, which the remapper aims: z along the fingers, y out of the palm.
    const Quaternion armatureTurn = Quaternion::LookRotation(Vector3::up(), Vector3::forward());
    // Swaps y and z and, being a rotation, negates x: (1, 2, 3) becomes (-1, 3, 2). As it doesn't
    // mirror, the triangles' winding stays valid, and as it doesn't scale, the normals keep their
    // length.
    const Matrix4x4 armature = Matrix4x4::Rotate(armatureTurn);

    Engine::Mesh mesh;
    mesh.name(p.name);
    std::vector<Vector3> v(skin.vertices.size()), n(skin.normals.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        v[i] = armature.MultiplyPoint3x4(skin.vertices[i]);
        n[i] = armature.MultiplyVector(skin.normals[i]);
    }
    mesh.SetVertices(v);
    mesh.SetNormals(n);
    mesh.SetIndices(skin.triangles, Engine::MeshTopology::Triangles);
    mesh.boneWeights(skin.weights);
    std::vector<Matrix4x4> poses;
    // A bind pose is the inverse of the bone's rest matrix in mesh space, so the two cancel at
    // rest and the skin keeps its built shape. The armature's turn must be included, because the
    // vertices have been turned as well.
    for (int j = 0; j < JointCount; ++j)
        poses.push_back((armature * Matrix4x4::TRS(rig[j].position, rig[j].rotation, Vector3::one())).inverse());
    mesh.bindposes(std::move(poses));

    // The template.
    const std::string rootPath = p.name + "/HandRoot/Armature";
    std::array<std::string, JointCount> paths;
    // The lambda takes itself as a parameter because it can't name itself. Index1, for example,
    // ends in "/HandRoot/Armature/Wrist/Index0/Index1"; these names must match the objects nested
    // in the template below.
    auto pathOf = [&](auto&& self, int j) -> std::string {
        const Bone& b = rig[j];
        return (b.parent < 0 ? rootPath : self(self, b.parent)) + "/" + kJointNames[j];
    };
    for (int j = 0; j < JointCount; ++j) paths[static_cast<std::size_t>(j)] = pathOf(pathOf, j);
    // Writes a bone with its descendants nested inside, in the order they were added. Starting
    // from the Wrist reaches the whole rig.
    auto boneObject = [&](auto&& self, int j) -> Json {
        const Bone& b = rig[j];
        Json o = {{"name", kJointNames[j]},
                  {"transform",
                   {{"position", Numbers({b.localPosition.x, b.localPosition.y, b.localPosition.z})},
                    {"rotation", Numbers({b.localRotation.x, b.localRotation.y, b.localRotation.z, b.localRotation.w})}}}};
        if (!b.children.empty()) {
            Json children = Json::array();
            for (int c : b.children) children.push_back(self(self, c));
            o["children"] = children;
        }
        return o;
    };
    // Used for both the remapper's `modelJoints` and the renderer's `bones`. The latter must keep
    // the Joint order, as the vertex weights and bind poses refer to bones by that number.
    Json joints = Json::array();
    for (const std::string& path : paths) joints.push_back(Ref(path));
    // ordered_json keeps the keys in the order written here, so reordering them changes the file's
    // text.
    Json doc = {
        {"name", p.name},
        {"components",
         Json::array({
             {{"type", "Vantrix::V0::Hand::handBoneRemapper3"},
              {"fields", {{"HandRoot", Ref(p.name + "/HandRoot")}, {"modelJoints", joints}}}},
             {{"type", "handAlphaController2"}, {"fields", Json::object()}},
         })},
        {"children",
         Json::array({
             {{"name", "HandRoot"},
              {"children",
               Json::array({{{"name", "Armature"},
                             {"transform",
                              {{"rotation", Numbers({armatureTurn.x, armatureTurn.y, armatureTurn.z, armatureTurn.w})}}},
                             {"children", Json::array({boneObject(boneObject, Wrist)})}}})}},
             {{"name", "Skin"},
              {"components",
               Json::array({{{"type", "SkinnedMeshRenderer"},
                             {"fields",
                              {{"mesh", p.meshPath},
                               {"materials", Json::array({p.material})},
                               {"bones", joints},
                               {"rootBone", Ref(paths[Wrist])}}}}})}},
         })},
    };
    return {doc.dump(1) + "\n", Engine::MeshAsset::ToJson(mesh)};
}

}  // namespace kvar::tools
