#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Vantrix::V0::Mesh {

class VantrixMeshManager;

// Turns the mesh manager's newest MeshData into the engine mesh of this object's mesh filter
// (32-bit indices), the framework's y axis turned up, no scaling; sets the material's
// "_ClippingDistance" every frame. Normals are recomputed on every topology change and
// otherwise every RecalculateNormalsPeriod updates; triangles are handed over only when the
// vertex count changed or the frame's reset flag is set.
//
// Threads: the frame handler runs on the framework's thread and copies the published frame into
// a shared inbox under its lock (never more indices than the frame's buffer holds); the main
// thread applies the inbox once per frame. The inbox outlives the component while a handler
// still runs, so a frame arriving during destruction touches nothing freed.
class DynamicMesh : public Engine::Component {
public:
    // Editor-set.
    int RecalculateNormalsPeriod = 30;
    float ClippingDistance = 1000;

    static void DeclareFields(Engine::FieldList<DynamicMesh>& f);

    ~DynamicMesh() override;

    // The mesh being filled (after the first run).
    std::shared_ptr<Engine::Mesh> GetMesh() const { return mesh; }
    int RecalculateNormalsCounter() const { return recalculateNormalsCounter; }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Inbox {
        std::mutex lock;
        std::vector<Engine::Vector3> vertices;
        std::vector<int> triangles;
        int verticesCount = 0;
        int lastVerticesCount = 0;
        bool resetTriangle = false;
        std::atomic<bool> meshUpdated{false};
        std::atomic<bool> disabled{true};
    };
    static void FrameArrived(Inbox& inbox, VantrixMeshManager* sender);

    int recalculateNormalsCounter = 0;
    std::shared_ptr<Engine::Mesh> mesh;
    std::shared_ptr<Engine::Material> occlusionMaterial;
    std::shared_ptr<Inbox> inbox_ = std::make_shared<Inbox>();
    Engine::Delegate<void(VantrixMeshManager*)> handler_;
    bool subscribed_ = false;
};

}  // namespace Vantrix::V0::Mesh
