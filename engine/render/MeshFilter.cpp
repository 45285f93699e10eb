#include "engine/render/MeshFilter.h"

namespace Engine {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    // A mesh set through the field after the copy was made is shared again.
    if (!owned_ || sharedMesh.get() != ownedMesh_) {
        sharedMesh = sharedMesh ? std::make_shared<Mesh>(*sharedMesh) : std::make_shared<Mesh>();
        owned_ = true;
        ownedMesh_ = sharedMesh.get();
    }
    return sharedMesh;
}

void MeshFilter::mesh(std::shared_ptr<Mesh> m) {
    sharedMesh = std::move(m);
    owned_ = sharedMesh != nullptr;
    ownedMesh_ = sharedMesh.get();
}

}  // namespace Engine
