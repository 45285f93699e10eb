/*
 * Keeps a point mesh in step with the platform's point cloud. Start picks the mesh once and sets
 * up its material and index format; each Update then copies the cloud into points_, extends
 * pointIndices_ and uploads both. The indices are simply 0 to n - 1, so only entries past
 * previousPointCount_ need writing, and that field must match the last upload.
 */
#include "sdk/dadorira/PointCloudVisualiser.h"

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "platform/dadorira/ARSession.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

using Platform::DaDorira::DaDoriraError;
using Platform::DaDorira::DaDoriraException;

void PointCloudVisualiser::Start() {
    auto* renderer = GetComponent<Engine::MeshRenderer>();
    if (auto material = renderer ? renderer->material() : nullptr) {
        material->SetShaderPassEnabled("Always", true);
        material->SetShaderPassEnabled("ForwardBase", false);
    }
    if (auto* filter = GetComponent<Engine::MeshFilter>()) pointMesh_ = filter->mesh();
    if (!pointMesh_) pointMesh_ = std::make_shared<Engine::Mesh>();
    // A 16-bit index would stop at 65535, so larger clouds need the wide format.
    pointMesh_->indexFormat(Engine::IndexFormat::UInt32);
}

void PointCloudVisualiser::Update() {
    auto frame = Platform::DaDorira::ARSession::CurrentFrame();
    if (!frame || !pointMesh_) return;
    try {
        auto cloud = frame->AcquirePointCloud();
        points_.clear();
        for (const auto& p : cloud.GetPoints()) points_.emplace_back(p.x, p.y, p.z);
        cloud.Release();
    } catch (const DaDoriraException& e) {
        if (e.Error() != DaDoriraError::SessionNotRunning) throw;
        return;
    }
    const auto n = static_cast<std::int32_t>(points_.size());
    pointIndices_.resize(static_cast<std::size_t>(n));
    // resize() keeps the old entries: going from 3 points to 5 writes only 3 and 4, and going from
    // 5 to 2 writes nothing.
    for (std::int32_t i = previousPointCount_; i < n; ++i) pointIndices_[static_cast<std::size_t>(i)] = i;
    // Indices must address existing vertices at every step: shrink the indices first, grow the
    // vertices first.
    if (previousPointCount_ > n) {
        pointMesh_->SetIndices(pointIndices_, Engine::MeshTopology::Points, 0);
        pointMesh_->SetVertices(points_);
    } else {
        pointMesh_->SetVertices(points_);
        pointMesh_->SetIndices(pointIndices_, Engine::MeshTopology::Points, 0);
    }
    previousPointCount_ = n;
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
