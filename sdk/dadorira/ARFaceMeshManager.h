#pragma once

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "platform/dadorira/ARFace.h"

// Shows the first face the platform tracks as the mesh of the object's MeshFilter, placed at
// the face's pose; the mesh is cleared while that face is not TRACKING. Main thread.
class ARFaceMeshManager : public Engine::Component {
public:
    const std::shared_ptr<Engine::Mesh>& FaceMesh() const { return faceMesh_; }

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Engine::Mesh> faceMesh_;
    std::vector<std::shared_ptr<Platform::DaDorira::ARFace>> faces_;
    std::vector<int> triangles_;
};
