#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderJson.h"

namespace Engine {

// A collider of a mesh's triangles (sub-mesh 0, triangle topology), in the object's scaled
// local space. With `convex` the shape is the convex hull of the vertices, which moving bodies
// need; without it the exact triangles, for static and kinematic objects only (a non-convex
// mesh on a moving body is logged and left out). Several colliders may share one mesh; the
// shape is built from the mesh as it is when the collider enters the world or is refreshed.
// An absent mesh or one without triangles is logged and leaves the collider out.
class MeshCollider : public Collider {
public:
    static void DeclareFields(FieldList<MeshCollider>& f) {
        DeclareColliderFields(f);
        f.Field("sharedMesh", &MeshCollider::sharedMesh_).Field("convex", &MeshCollider::convex_);
    }

    std::shared_ptr<Mesh> sharedMesh() const { return sharedMesh_; }
    void sharedMesh(std::shared_ptr<Mesh> mesh);
    bool convex() const { return convex_; }
    void convex(bool value);

    std::unique_ptr<btCollisionShape> CreateShape(const Vector3& scale,
                                                  std::string& error) const override;
    // True when the shape can only sit on a static or kinematic object.
    bool staticOnly() const { return !convex_; }

private:
    std::shared_ptr<Mesh> sharedMesh_;
    bool convex_ = false;
};

}  // namespace Engine
