/*
 * Draws the newest ToF point cloud as a mesh of points. Start fetches the manager and the mesh,
 * and OnEnable launches the Process coroutine, which once per frame decodes the cloud, brings the
 * index list to its length and hands both to the mesh. The point and index vectors are kept
 * between frames, and latestPointNum carries the previous count.
 */
#include "sdk/tof/PointCloudMeshVisualizer.h"

#include <algorithm>
#include <numeric>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Tof {
namespace {

constexpr const char* kPointCloudFormat = "point_cloud_xyz16u";

// Joins two little-endian bytes; the cast to int16 restores the sign, so 0x18 0xFC is -1000 mm and
// gives -1.0.
float Metres(const std::uint8_t* p) {
    const auto mm = static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0]) |
                                              static_cast<std::uint16_t>(p[1]) << 8);
    return static_cast<float>(mm) / 1000.0f;
}

}  // namespace

std::int32_t PointCloudMeshVisualizer::DecodePoints(std::span<const std::uint8_t> data,
                                                    std::vector<Engine::Vector3>& points) {
    // The integer division drops an incomplete last point.
    const auto count = static_cast<std::int32_t>(data.size() / BytesPerPoint);
    if (static_cast<std::size_t>(count) != points.size()) points.resize(count);
    const std::uint8_t* p = data.data();
    // y changes its sign: (1000, 500, 2000) mm becomes (1, -0.5, 2).
    for (std::int32_t k = 0; k < count; ++k, p += BytesPerPoint)
        points[k] = Engine::Vector3(Metres(p), -Metres(p + 2), Metres(p + 4));
    return count;
}

// Each index equals its position, so entries below latestPointNum are still right from the
// previous call and only the new tail is written: growing from 3 to 5 points writes 3 and 4. When
// the cloud shrinks, the resize cuts the list and the clamp leaves nothing to write. This needs
// the same vector and its last count on each call.
void PointCloudMeshVisualizer::UpdateIndices(std::vector<std::int32_t>& indices, std::int32_t count,
                                             std::int32_t latestPointNum) {
    indices.resize(static_cast<std::size_t>(std::max(count, 0)));
    const std::int32_t from =
        std::clamp(latestPointNum, 0, static_cast<std::int32_t>(indices.size()));
    std::iota(indices.begin() + from, indices.end(), from);
}

void PointCloudMeshVisualizer::Start() {
    if (auto* renderer = GetComponent<Engine::MeshRenderer>()) {
        if (auto material = renderer->material()) {
            material->SetShaderPassEnabled("Always", true);
            material->SetShaderPassEnabled("ForwardBase", false);
        }
    }
    tofManager = Engine::Ref<VantrixTofManager>(VantrixTofManager::Instance());
    if (auto* filter = GetComponent<Engine::MeshFilter>()) mesh = filter->mesh();
    // 16-bit indices could address no more than 65,536 points.
    if (mesh) mesh->indexFormat(Engine::IndexFormat::UInt32);
}

void PointCloudMeshVisualizer::OnEnable() { StartCoroutine(Process()); }

Engine::Routine PointCloudMeshVisualizer::Process() {
    // Gives Start, which sets tofManager and mesh, the chance to run before they are first read.
    co_await Engine::WaitForNextFrame{};
    while (isActiveAndEnabled()) {
        VantrixTofManager* tof = tofManager.get();
        // One reference per frame: the framework's thread may publish a newer cloud meanwhile.
        std::shared_ptr<const PointCloudData> cloud = tof ? tof->PointCloudData() : nullptr;
        // Without a usable cloud the mesh keeps the points it last got.
        if (mesh && cloud && cloud->Format() == kPointCloudFormat) {
            const std::int32_t count = DecodePoints(cloud->Data(), points);
            UpdateIndices(indices, count, latestPointNum);
            // Vertices go first, so that the indices of a grown cloud find their points present.
            mesh->SetVertices(points);
            mesh->SetIndices(indices, Engine::MeshTopology::Points);
            latestPointNum = count;
        }
        co_await Engine::WaitForNextFrame{};
    }
}

}  // namespace Vantrix::V0::Tof
