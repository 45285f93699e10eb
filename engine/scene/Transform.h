#pragma once

#include <string_view>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Engine {

enum class Space { World, Self };

// Position, rotation and scale of a scene object relative to its parent, and the hierarchy:
// parent, ordered children, sibling index. World values are composed through the parents on
// each call. Every object has exactly one, its first component; it cannot be disabled or
// destroyed on its own. Main thread only.
class Transform final : public Component {
public:
    Vector3 localPosition() const { return localPosition_; }
    void localPosition(const Vector3& p) { localPosition_ = p; }
    Quaternion localRotation() const { return localRotation_; }
    void localRotation(const Quaternion& q) { localRotation_ = Quaternion::Normalize(q); }
    Vector3 localScale() const { return localScale_; }
    void localScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void localEulerAngles(const Vector3& e) { localRotation_ = Quaternion::Euler(e); }
    void SetLocalPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 position() const;
    void position(const Vector3& worldPosition);
    Quaternion rotation() const;
    void rotation(const Quaternion& worldRotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void eulerAngles(const Vector3& e) { rotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(const Vector3& worldPosition, const Quaternion& worldRotation);
    // World scale, exact without rotated non-uniform parents.
    Vector3 lossyScale() const;

    // World axes of the object; setting forward turns it to look that way (world up kept).
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    void forward(const Vector3& v) { rotation(Quaternion::LookRotation(v)); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const {
        return localToWorldMatrix().MultiplyPoint3x4(p);
    }
    Vector3 InverseTransformPoint(const Vector3& p) const {
        return worldToLocalMatrix().MultiplyPoint3x4(p);
    }
    // Directions: rotation only. Vectors: rotation and scale.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return Quaternion::Inverse(rotation()) * d;
    }
    Vector3 TransformVector(const Vector3& v) const {
        return localToWorldMatrix().MultiplyVector(v);
    }
    Vector3 InverseTransformVector(const Vector3& v) const {
        return worldToLocalMatrix().MultiplyVector(v);
    }

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up());

    Transform* parent() const;
    void parent(Transform* newParent) { SetParent(newParent, true); }
    // Moves the object under `newParent` (null: a root of the parent's current scene), last
    // among its siblings. With worldPositionStays the world pose is kept, else the local one.
    // Refused (logged) for a parent inside this object's own subtree or being destroyed.
    // Components whose active-in-hierarchy state changes get OnEnable / OnDisable.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform& root() const;
    int childCount() const;
    // The child at `index`, or null when out of range.
    Transform* GetChild(int index) const;
    // A descendant by slash path of child names ("DaDorira/TofConnector"), inactive ones
    // included; null when a part is missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    // Moves the object among its siblings (roots: among the scene's roots); clamped to range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;
    // Makes every child a root of this object's scene, keeping world poses.
    void DetachChildren();

private:
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
};

}  // namespace Engine
