#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/device/DepthMesh.h"
#include "platform/quillbex/SceneDepthSource.h"
#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The mesh stream "vantrix_mesh_camera2_stream" of the simulated phone: every frame carries a
// mesh of the surfaces the current depth frame sees (BuildDepthMesh, metres in the depth
// camera's axes), with vertex cells of 4 << meshReductionLevel pixels. Channel 0 "mesh_data"
// holds the record: the referenced form {V, address of 3V float32, T, address of 3T int32,
// reset} whose arrays are channels 1 "mesh_vertices" and 2 "mesh_triangles" of the same frame
// (in place until the frame is released), or, while the stream records, the inline form {V,
// vertices, T, indices, reset}. The triangles change only with the vertex count or with the
// reset flag set: the flag is set when the triangle list differs from the previous frame's at
// the same vertex count, and every resetTrianglePeriod frames.
// Properties: kVantrixMeshAlgorithmConfigKey {meshReductionLevel (0..3), resetTrianglePeriod
// (>= 0)}, frame_rate_property {num, denom} (a rate below the ToF camera's skips depth frames),
// record_property. Recordable ("mesh"; the recording keeps the settings for its player).
class MeshStreamKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "vantrix_mesh_camera2_stream";
    static constexpr const char* Channel = "mesh_data";

    static void Register(StreamKindRegistry& registry);

    MeshStreamKind();
    FrameContent ProduceFrame(const FrameRequest& request) override;
    std::uint64_t FramePeriodNs() const override { return depth_.FramePeriodNs() * Skip(); }

    // The two record forms of one mesh.
    static std::vector<std::uint8_t> Inline(const std::vector<float>& vertices, const std::vector<std::int32_t>& triangles,
                                            bool reset);
    static std::vector<std::uint8_t> Referenced(const std::vector<std::uint8_t>& vertices,
                                                const std::vector<std::uint8_t>& triangles, bool reset);

private:
    std::int64_t Skip() const;

    SceneDepthSource depth_;
    std::int32_t meshReductionLevel_ = 0, resetTrianglePeriod_ = 4;
    std::int32_t num_ = 30, denom_ = 1;
    std::vector<std::int16_t> samples_;
    kvar::device::DepthMeshOutput mesh_;
    std::vector<std::int32_t> previousTriangles_;
    std::size_t previousVertices_ = SIZE_MAX;
    std::int64_t frames_ = 0;
};

}  // namespace Platform::Quillbex
