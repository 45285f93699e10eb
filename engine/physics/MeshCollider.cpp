/*
 * Builds a Bullet shape from the triangles of the mesh's first submesh: a convex hull or an exact
 * triangle shape. The indices are checked first, so a mesh without a usable triangle ends in an
 * error message instead of a shape.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

namespace Engine {
namespace {

// The triangle shape keeps the triangles it points at (the base is built first).
struct TriangleStore {
    // Bullet's shape holds a plain pointer to this data and does not free it. As the first base it
    // is also destroyed last, after the shape that reads it.
    std::unique_ptr<btTriangleMesh> triangles;
};

class OwnedTriangleShape : private TriangleStore, public btBvhTriangleMeshShape {
public:
    explicit OwnedTriangleShape(std::unique_ptr<btTriangleMesh> store)
        : TriangleStore{std::move(store)}, btBvhTriangleMeshShape(triangles.get(), true) {}
};

}  // namespace

void MeshCollider::sharedMesh(std::shared_ptr<Mesh> mesh) {
    sharedMesh_ = std::move(mesh);
    Refresh();
}

void MeshCollider::convex(bool value) {
    convex_ = value;
    Refresh();
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const Vector3& scale,
                                                            std::string& error) const {
    if (!sharedMesh_) {
        error = "sharedMesh is none";
        return nullptr;
    }
    const auto& vertices = sharedMesh_->vertices();
    // Stays empty without a submesh or with another topology, which leads to the error below.
    std::vector<int> tris;
    if (sharedMesh_->subMeshCount() > 0 &&
        sharedMesh_->GetTopology(0) == MeshTopology::Triangles)
        tris = sharedMesh_->GetIndices(0);
    std::size_t usable = 0;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const auto n = vertices.size();
        // A negative index becomes a huge unsigned value in the cast, so one comparison rejects
        // both ends of the range.
        if (static_cast<std::size_t>(tris[i]) < n && static_cast<std::size_t>(tris[i + 1]) < n &&
            static_cast<std::size_t>(tris[i + 2]) < n)
            ++usable;
    }
    if (usable == 0) {
        error = "sharedMesh '" + sharedMesh_->name() + "' has no triangles";
        return nullptr;
    }
    auto at = [&](int i) {
        const Vector3& v = vertices[static_cast<std::size_t>(i)];
        return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
    };
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
            for (int k = 0; k < 3; ++k)
                if (static_cast<std::size_t>(tris[i + k]) < vertices.size())
                    hull->addPoint(at(tris[i + k]), false);
        hull->recalcLocalAabb();
        // The hull is the mesh itself, not the mesh grown by a margin.
        hull->setMargin(0.0f);
        return hull;
    }
    auto store = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const auto n = vertices.size();
        if (static_cast<std::size_t>(tris[i]) >= n || static_cast<std::size_t>(tris[i + 1]) >= n ||
            static_cast<std::size_t>(tris[i + 2]) >= n)
            continue;
        // Scale goes into the vertices with its sign kept, so a negative scale mirrors the mesh.
        store->addTriangle(at(tris[i]), at(tris[i + 1]), at(tris[i + 2]));
    }
    return std::make_unique<OwnedTriangleShape>(std::move(store));
}

}  // namespace Engine
