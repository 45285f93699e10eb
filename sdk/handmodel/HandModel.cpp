/*
 * Draws the skeleton afresh each frame with immediate mesh calls. DrawHandModel chooses the joints
 * and bones, and DrawJoint and DrawBone each build a matrix from the node's transform, the local
 * pose and the shared scaleOffset. For a full hand that offset is set before the first joint,
 * because both helpers subtract it.
 */
#include "sdk/handmodel/HandModel.h"

#include "engine/render/Graphics.h"
#include "engine/scene/Transform.h"
#include "sdk/handmodel/HandBones.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;

bool Seen(const Vector3& p) { return HandBones::Seen(p); }
Vector3 At(const std::vector<Vector3>& points, HandPointIndex i) { return HandBones::PointAt(points, i); }

}  // namespace

void HandModel::DrawHandModel() {
    if (!IsHandDetected()) return;
    const std::vector<Vector3>& points = HandPoints();
    const Matrix4x4 node = transform().localToWorldMatrix();
    if (handStatus == HandStatus::Tip) {
        DrawJoint(node, At(points, HandPointIndex::IndexJoint));
        DrawJoint(node, At(points, HandPointIndex::IndexTip));
        DrawBone(node, At(points, HandPointIndex::IndexTip), At(points, HandPointIndex::IndexJoint));
        return;
    }
    if (!Seen(At(points, HandPointIndex::HandCenter))) return;
    const float s = transform().localScale().x;
    const Vector3 wrist = (At(points, HandPointIndex::WristPinkySide) + At(points, HandPointIndex::WristThumbSide)) / 2.0f;
    // Holds the wrist in place while the node's scale resizes the hand around it. With s = 2 and a
    // wrist z of 0.4 the offset is 0.2, so the wrist is drawn at local 0.2, which the node scales
    // back to 0.4. Only x is read, so the scale has to be uniform.
    scaleOffset = s != 0 ? wrist * (1.0f - 1.0f / s) : Vector3::zero();
    for (const Vector3& p : points) DrawJoint(node, p);
    for (const HandBone& bone : HandBones::For(recogMode_)) DrawBone(node, At(points, bone.start), At(points, bone.end));
}

void HandModel::DrawJoint(const Matrix4x4& node, const Vector3& p) const {
    // Tests the point as tracked, since subtracting scaleOffset can change the sign of z.
    if (!Seen(p) || !jointMesh || !jointMaterial) return;
    const Matrix4x4 m = node * Matrix4x4::TRS(p - scaleOffset, Quaternion::identity(), Vector3::one() * (2 * jointRadius));
    Engine::Graphics::DrawMesh(jointMesh, m, jointMaterial, gameObject().layer());
}

void HandModel::DrawBone(const Matrix4x4& node, const Vector3& a0, const Vector3& b0) const {
    if (!Seen(a0) || !Seen(b0) || !boneMesh || !boneMaterial) return;
    const Vector3 a = a0 - scaleOffset, b = b0 - scaleOffset;
    Vector3 d = b - a;
    const float l = d.magnitude();
    if (l < 1e-6f) d = Vector3::forward();
    // The right factor acts first: it tips the mesh's y axis onto z, which LookRotation then turns
    // along the bone.
    const Quaternion turn = Quaternion::LookRotation(d) * Quaternion::Euler(90, 0, 0);
    // Half the length suits a mesh two units tall: a bone of 0.04 gets a y scale of 0.02.
    const Matrix4x4 m = node * Matrix4x4::TRS((a + b) / 2.0f, turn, {2 * boneRadius, l / 2, 2 * boneRadius});
    Engine::Graphics::DrawMesh(boneMesh, m, boneMaterial, gameObject().layer());
}

}  // namespace Vantrix::V0::Hand
