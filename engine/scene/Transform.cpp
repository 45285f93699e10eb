/*
 * Computes world poses from local ones and offers the hierarchy operations of a scene object. Only
 * local position, rotation and scale are stored; world getters recurse through the parents on each
 * call, and world setters convert back to local values with the parent's inverse. Nothing is
 * cached, so a moved parent needs no update of its children, but each read costs more the deeper
 * the object sits. Changes of parent and sibling order go to the World, which owns the object
 * lists.
 */
#include "engine/scene/Transform.h"

#include "engine/runtime/MainThread.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

void Transform::SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q) {
    localPosition_ = p;
    // Goes through the setter so that the stored rotation is normalized.
    localRotation(q);
}

Transform* Transform::parent() const {
    GameObject* p = gameObject().parent_;
    return p ? &p->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    Transform* p = parent();
    // The local matrix stands on the right, so a point passes through this object first and its
    // parents after.
    return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    Transform* p = parent();
    // With an unrotated parent at x = 10 and scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
    return p ? p->localToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::position(const Vector3& worldPosition) {
    Transform* p = parent();
    // The reverse of the getter: world x 16 under that parent becomes (16 - 10) / 2 = 3.
    localPosition_ = p ? p->worldToLocalMatrix().MultiplyPoint3x4(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const {
    Transform* p = parent();
    return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::rotation(const Quaternion& worldRotation) {
    Transform* p = parent();
    // Cancels the parent's rotation on the left, since the getter computes parent * local.
    localRotation(p ? Quaternion::Inverse(p->rotation()) * worldRotation : worldRotation);
}

void Transform::SetPositionAndRotation(const Vector3& worldPosition,
                                       const Quaternion& worldRotation) {
    position(worldPosition);
    rotation(worldRotation);
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    if (relativeTo == Space::World)
        position(position() + translation);
    else
        position(position() + TransformDirection(translation));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        localRotation(localRotation_ * q);
    else
        rotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        localRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    else
        rotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Turns the offset from the point, not the position itself: at (1, 0, 0), half a turn about
    // the up axis through the origin gives (-1, 0, 0).
    position(point + q * (position() - point));
    rotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 d = worldPosition - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (d.sqrMagnitude() > 0.0f) rotation(Quaternion::LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (!MainThread::Check("Transform::SetParent")) return;
    if (auto* w = detail::World::Current())
        w->SetParent(gameObject(), newParent ? &newParent->gameObject() : nullptr,
                     worldPositionStays);
}

Transform& Transform::root() const {
    const GameObject* o = &gameObject();
    while (o->parent_) o = o->parent_;
    return o->transform();
}

int Transform::childCount() const { return static_cast<int>(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
    const auto& children = gameObject().children_;
    if (index < 0 || index >= static_cast<int>(children.size())) return nullptr;
    return &children[index]->transform();
}

// Takes one name per pass: "a/b" looks for child a, then for b below it. Empty parts are skipped,
// so "a//b" finds the same object, and a path without any name gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const GameObject* current = &gameObject();
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const GameObject* next = nullptr;
        for (const auto& child : current->children_) {
            // The first living match is taken for good; a later sibling of the same name is not
            // tried if the rest of the path fails.
            if (!child->destroying_ && child->name_ == part) {
                next = child.get();
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return current == &gameObject() ? nullptr : &current->transform();
}

int Transform::GetSiblingIndex() const {
    auto* w = detail::World::Current();
    return w ? w->SiblingIndex(gameObject()) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!MainThread::Check("Transform::SetSiblingIndex")) return;
    if (auto* w = detail::World::Current()) w->SetSiblingIndex(gameObject(), index);
}

// Relies on the World clamping the index to the last place in the list.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so an object counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    while (childCount() > 0) {
        // Index 0 each time, because a successful SetParent takes the child out of this list and
        // the next one moves up.
        Transform* child = GetChild(0);
        child->SetParent(nullptr, true);
        if (child->parent() == this) break;  // refused (logged); leave the rest
    }
}

}  // namespace Engine
