#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderJson.h"
#include "sdk/hand/HandProperties.h"
#include "sdk/handmodel/AbstractHandModel.h"

namespace Vantrix::V0::Hand {

// Shows a tracked hand as a skeleton: a sphere (jointMesh) on every seen point and a cylinder
// (boneMesh, two units tall along y, as the built-in capsule) on every bone of the hand bone
// table whose two ends are seen, drawn straight with Graphics::DrawMesh in this node's layer
// each frame; no scene object is made for them. With the status Tip only the index finger's
// tip, joint and bone show. A node scale of s enlarges the hand about the middle of the wrist.
// Main thread.
class HandModel : public AbstractHandModel {
public:
    float jointRadius = 0.008f;
    std::shared_ptr<Engine::Mesh> jointMesh;
    std::shared_ptr<Engine::Material> jointMaterial;
    float boneRadius = 0.004f;
    std::shared_ptr<Engine::Mesh> boneMesh;
    std::shared_ptr<Engine::Material> boneMaterial;

    static void DeclareFields(Engine::FieldList<HandModel>& f) {
        DeclareBaseFields(f);
        f.Field("jointRadius", &HandModel::jointRadius)
            .Field("jointMesh", &HandModel::jointMesh)
            .Field("jointMaterial", &HandModel::jointMaterial)
            .Field("boneRadius", &HandModel::boneRadius)
            .Field("boneMesh", &HandModel::boneMesh)
            .Field("boneMaterial", &HandModel::boneMaterial);
    }

    // Class-wide: selects the bone set (main thread).
    static RecogMode GetRecogMode() { return recogMode_; }
    static void SetRecogMode(RecogMode mode) { recogMode_ = mode; }

    // The offset subtracted from the points before the node's transform (see the class).
    Engine::Vector3 scaleOffset = Engine::Vector3::zero();

protected:
    void DrawHandModel() override;

private:
    void DrawJoint(const Engine::Matrix4x4& node, const Engine::Vector3& p) const;
    void DrawBone(const Engine::Matrix4x4& node, const Engine::Vector3& a, const Engine::Vector3& b) const;

    static inline RecogMode recogMode_ = RecogMode::OneHandHoldSmapho;
};

}  // namespace Vantrix::V0::Hand
