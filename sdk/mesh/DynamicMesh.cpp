/*
 * Carries mesh frames from the manager's static frame event to an engine mesh in two halves. The
 * event handler bounds the frame's counts, copies it into the inbox and raises meshUpdated; Update
 * takes that flag down and hands the copy to the mesh. The halves share lastVerticesCount under
 * the inbox lock: Update records the count the mesh now has, and the handler compares against it
 * to decide whether triangles must be copied too.
 */
#include "sdk/mesh/DynamicMesh.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "sdk/mesh/VantrixMeshManager.h"

namespace Vantrix::V0::Mesh {

void DynamicMesh::DeclareFields(Engine::FieldList<DynamicMesh>& f) {
    f.Field("RecalculateNormalsPeriod", &DynamicMesh::RecalculateNormalsPeriod)
        .Field("ClippingDistance", &DynamicMesh::ClippingDistance);
}

DynamicMesh::~DynamicMesh() { OnDisable(); }

void DynamicMesh::Start() {
    if (auto* filter = gameObject().GetComponent<Engine::MeshFilter>()) {
        mesh = filter->mesh();
        // 16-bit indices reach only 65,536 vertices, while a mesh record may carry more.
        if (mesh) mesh->indexFormat(Engine::IndexFormat::UInt32);
    }
    if (auto* renderer = gameObject().GetComponent<Engine::Renderer>()) occlusionMaterial = renderer->material();
}

void DynamicMesh::OnEnable() {
    if (!subscribed_) {
        // Captures the shared inbox and not this, so a running handler never needs the component
        // itself.
        handler_ = [inbox = inbox_](VantrixMeshManager* sender) { FrameArrived(*inbox, sender); };
        VantrixMeshManager::OnFrameArrived.Add(handler_);
        subscribed_ = true;
    }
    inbox_->disabled = false;
}

void DynamicMesh::OnDisable() {
    if (subscribed_) {
        VantrixMeshManager::OnFrameArrived.Remove(handler_);
        subscribed_ = false;
    }
    // Stops a handler call that was already under way when the subscription was removed, provided
    // it has not yet passed its check.
    inbox_->disabled = true;
}

void DynamicMesh::FrameArrived(Inbox& inbox, VantrixMeshManager* sender) {
    if (inbox.disabled || !sender) return;
    std::shared_ptr<const Mesh::MeshData> data = sender->MeshData();
    if (!data) return;
    {
        std::lock_guard guard(inbox.lock);
        inbox.resetTriangle = data->resetTriangle;
        // The count is cut to the whole vertices present: a buffer of 10 floats allows 3.
        const int vertices = std::clamp(data->verticesCount, 0, static_cast<int>(data->verticesBuffer.size() / 3));
        inbox.verticesCount = vertices;
        if (inbox.resetTriangle || vertices != inbox.lastVerticesCount) {
            // The buffer holds the triangles of the last frame that copied them; never read
            // past it, whatever the count says.
            const std::size_t indices = std::min(std::size_t(std::max(0, data->trianglesCount)) * 3,
                                                 data->trianglesBuffer.size() / 3 * 3);
            inbox.triangles.assign(data->trianglesBuffer.begin(), data->trianglesBuffer.begin() + indices);
            inbox.vertices.assign(static_cast<std::size_t>(vertices), Engine::Vector3{});
        }
        inbox.vertices.resize(static_cast<std::size_t>(vertices));
        for (int i = 0; i < vertices; ++i) {
            const float* v = data->verticesBuffer.data() + 3 * i;
            inbox.vertices[static_cast<std::size_t>(i)] = {v[0], -v[1], v[2]};
        }
    }
    inbox.meshUpdated = true;
}

void DynamicMesh::Update() {
    // The flag is taken down before the copy is read, so a frame arriving meanwhile raises it
    // again for the next Update. Several frames between two Updates collapse into the newest.
    if (inbox_->meshUpdated.exchange(false) && mesh) {
        Inbox& in = *inbox_;
        std::lock_guard guard(in.lock);
        if (in.verticesCount == in.lastVerticesCount) {
            if (in.resetTriangle) mesh->SetTriangles(in.triangles);
            mesh->SetVertices(in.vertices);
            if (++recalculateNormalsCounter >= RecalculateNormalsPeriod) {
                mesh->RecalculateNormals();
                recalculateNormalsCounter = 0;
            }
        } else {
            in.lastVerticesCount = in.verticesCount;
            // Old triangles go first, since they may index vertices a smaller mesh lacks: from 100
            // vertices to 50, an index of 99 would dangle.
            mesh->Clear();
            mesh->SetVertices(in.vertices);
            mesh->SetTriangles(in.triangles);
            mesh->RecalculateNormals();
            recalculateNormalsCounter = 0;
        }
    }
    if (occlusionMaterial) occlusionMaterial->SetFloat("_ClippingDistance", ClippingDistance);
}

}  // namespace Vantrix::V0::Mesh
