/*
 * Turns the hand points of a frame into poses for two pools of colliders made once in Start.
 * LateUpdate clears the flags of both pools, lets the base class take the points and call
 * DrawHandModel, and only then switches the colliders. DrawJoint and DrawBone pose a collider and
 * raise its flag but leave enabling to that last step, so a slot not drawn in a frame ends up off.
 */
#include "sdk/handmodel/HandCollider.h"

#include "engine/scene/Transform.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::Collider;
using Engine::Vector3;

// `count` copies of the master under `parent`, each disabled (none without a master).
std::vector<Engine::Ref<Collider>> Copies(const Engine::Ref<Collider>& master, int count,
                                          Engine::Transform& parent) {
    std::vector<Engine::Ref<Collider>> out;
    const Collider* original = master.get();
    if (!original) return out;
    for (int i = 0; i < count; ++i) {
        Collider* copy = Engine::Object::Instantiate(original, &parent);
        // A failed copy ends the list early instead of leaving a gap, so an index stays its slot
        // and the size checks in DrawJoint and DrawBone drop the rest.
        if (!copy) break;
        copy->enabled(false);
        // A master kept inactive out of the way still gives working copies.
        copy->gameObject().SetActive(true);
        out.emplace_back(copy);
    }
    return out;
}

// Needs at least as many flags as colliders. Only a changed state is written, and an empty
// reference is skipped.
void Apply(const std::vector<Engine::Ref<Collider>>& colliders, const auto& flags) {
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i].get();
        if (c && c->enabled() != flags[i]) c->enabled(flags[i]);
    }
}

}  // namespace

void HandCollider::Start() {
    boneColliders_ = Copies(BoneColliderMaster, nbones, transform());
    jointColliders_ = Copies(JointColliderMaster, njoints, transform());
    boneCollidersActiveStatus_.fill(false);
    jointCollidersActiveStatus_.assign(static_cast<std::size_t>(njoints), false);
}

void HandCollider::LateUpdate() {
    boneCollidersActiveStatus_.fill(false);
    jointCollidersActiveStatus_.assign(static_cast<std::size_t>(njoints), false);
    AbstractHandModel::LateUpdate();
    Apply(jointColliders_, jointCollidersActiveStatus_);
    Apply(boneColliders_, boneCollidersActiveStatus_);
}

// A disabled component gets no further LateUpdate to clear the flags and apply them, so the
// colliders are switched off here.
void HandCollider::OnDisable() {
    for (const auto& c : boneColliders_)
        if (c) c->enabled(false);
    for (const auto& c : jointColliders_)
        if (c) c->enabled(false);
    AbstractHandModel::OnDisable();
}

void HandCollider::DrawHandModel() {
    if (!IsHandDetected()) return;
    const std::vector<Vector3>& points = HandPoints();
    auto at = [&](HandPointIndex i) { return HandBones::PointAt(points, i); };
    // Tip returns before the hand centre test, so the finger is posed even when the centre is
    // unseen.
    if (handStatus == HandStatus::Tip) {
        DrawJoint(static_cast<int>(HandPointIndex::IndexJoint), at(HandPointIndex::IndexJoint));
        DrawJoint(static_cast<int>(HandPointIndex::IndexTip), at(HandPointIndex::IndexTip));
        DrawBone(0, at(HandPointIndex::IndexTip), at(HandPointIndex::IndexJoint));
        return;
    }
    if (!HandBones::Seen(at(HandPointIndex::HandCenter))) return;
    for (int i = 0; i < njoints; ++i) DrawJoint(i, at(static_cast<HandPointIndex>(i)));
    const auto bones = HandBones::For(recogMode_);
    for (std::size_t i = 0; i < bones.size(); ++i) DrawBone(static_cast<int>(i), at(bones[i].start), at(bones[i].end));
}

void HandCollider::DrawJoint(int index, const Vector3& location) {
    if (!HandBones::Seen(location) || index < 0 || index >= static_cast<int>(jointColliders_.size())) return;
    Collider* c = jointColliders_[static_cast<std::size_t>(index)].get();
    if (!c) return;
    // The next LateUpdate clears this flag first, so a call from outside that pass moves the
    // collider without changing whether it is on.
    jointCollidersActiveStatus_[static_cast<std::size_t>(index)] = true;
    c->transform().localPosition(location);
}

void HandCollider::DrawBone(int index, const Vector3& a, const Vector3& b) {
    if (!HandBones::Seen(a) || !HandBones::Seen(b) || index < 0 ||
        index >= static_cast<int>(boneColliders_.size()))
        return;
    Collider* c = boneColliders_[static_cast<std::size_t>(index)].get();
    if (!c) return;
    boneCollidersActiveStatus_[static_cast<std::size_t>(index)] = true;
    Vector3 d = b - a;
    const float l = d.magnitude();
    if (l < 1e-6f) d = Vector3::forward();
    Engine::Transform& t = c->transform();
    const Vector3 s = t.localScale();
    // Keeping x and z preserves the master's thickness: a scale of (1.5, 1, 1.5) and a bone of
    // 0.03 give (1.5, 0.03, 1.5).
    t.localScale({s.x, l, s.z});
    t.localPosition((a + b) / 2.0f);
    t.localRotation(Engine::Quaternion::FromToRotation(Vector3::up(), d));
}

}  // namespace Vantrix::V0::Hand
