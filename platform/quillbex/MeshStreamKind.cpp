/*
 * Builds a surface mesh from a depth frame and packs it into a byte record. ProduceFrame picks the
 * depth frame, meshes it, decides the reset flag by comparing with the previous mesh, and then
 * chooses the record form. While recording, the arrays are written into the record; otherwise the
 * record holds their addresses and the arrays ride along in the same frame. The comparison relies
 * on state kept between calls, so frames must be produced in order.
 */
#include "platform/quillbex/MeshStreamKind.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

template <class T>
void Put(std::vector<std::uint8_t>& out, T value) {
    const auto at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

template <class T>
std::vector<std::uint8_t> Bytes(const std::vector<T>& values) {
    std::vector<std::uint8_t> out(values.size() * sizeof(T));
    // An empty vector's data() may be null, which memcpy does not accept even for zero bytes.
    if (!out.empty()) std::memcpy(out.data(), values.data(), out.size());
    return out;
}

}  // namespace

void MeshStreamKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<MeshStreamKind>(); });
}

MeshStreamKind::MeshStreamKind() : depth_(DeviceAccess::Device()) {
    properties_.Add(
        "kVantrixMeshAlgorithmConfigKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(2)
                .Key("meshReductionLevel").Int(meshReductionLevel_)
                .Key("resetTrianglePeriod").Int(resetTrianglePeriod_);
        },
        [this](const PropertyRequest& value) {
            // A missing entry counts as 0 rather than keeping its value: writing just
            // {resetTrianglePeriod: 8} also sets the level to 0.
            const std::int64_t level = value.Int("meshReductionLevel").value_or(0);
            const std::int64_t period = value.Int("resetTrianglePeriod").value_or(0);
            if (level < 0 || level > 3)
                throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "meshReductionLevel " + std::to_string(level));
            if (period < 0 || period > 1'000'000)
                throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "resetTrianglePeriod " + std::to_string(period));
            // Stored after both checks, so a refused write changes neither setting.
            meshReductionLevel_ = static_cast<std::int32_t>(level);
            resetTrianglePeriod_ = static_cast<std::int32_t>(period);
        });
    properties_.Add(
        "frame_rate_property",
        [this](const PropertyRequest&, ReplyWriter& reply) { reply.Map(2).Key("num").Int(num_).Key("denom").Int(denom_); },
        [this](const PropertyRequest& value) {
            const std::int64_t num = value.Int("num").value_or(0), denom = value.Int("denom").value_or(0);
            // A missing num reads as 0 and is refused, while a missing or zero denom is accepted
            // and becomes 1 below.
            if (num <= 0 || num > 1000 || denom < 0 || denom > 1000)
                throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "no frame rate " + std::to_string(num) + "/" +
                                                                      std::to_string(denom));
            num_ = static_cast<std::int32_t>(num);
            denom_ = static_cast<std::int32_t>(denom == 0 ? 1 : denom);
        });
    OfferRecording("mesh", [this] {
        return nlohmann::json{{"algorithmConfig",
                               {{"meshReductionLevel", meshReductionLevel_}, {"resetTrianglePeriod", resetTrianglePeriod_}}}};
    });
}

// Depth frames per mesh frame, rounded and at least 1. With a 30 Hz camera, 10/1 gives 3, 20/1
// gives 1.5 and so 2, and 60/1 gives 1.
std::int64_t MeshStreamKind::Skip() const {
    const double rate = double(num_) / double(denom_ > 0 ? denom_ : 1);
    if (!(rate > 0)) return 1;
    return std::max<std::int64_t>(1, std::llround(depth_.FrameRate() / rate));
}

std::vector<std::uint8_t> MeshStreamKind::Inline(const std::vector<float>& vertices,
                                                 const std::vector<std::int32_t>& triangles, bool reset) {
    std::vector<std::uint8_t> out;
    // Two 4-byte counts and the flag byte make 9; four vertices and two triangles take 9 + 48 + 24
    // = 81 bytes.
    out.reserve(9 + vertices.size() * 4 + triangles.size() * 4);
    Put(out, static_cast<std::int32_t>(vertices.size() / 3));
    const auto v = Bytes(vertices);
    out.insert(out.end(), v.begin(), v.end());
    Put(out, static_cast<std::int32_t>(triangles.size() / 3));
    const auto t = Bytes(triangles);
    out.insert(out.end(), t.begin(), t.end());
    out.push_back(reset ? 1 : 0);
    return out;
}

std::vector<std::uint8_t> MeshStreamKind::Referenced(const std::vector<std::uint8_t>& vertices,
                                                     const std::vector<std::uint8_t>& triangles, bool reset) {
    std::vector<std::uint8_t> out;
    // The inputs are bytes here, and three 4-byte values make 12 per vertex or triangle. The
    // record is 25 bytes whatever the mesh size, and both buffers must outlive its use.
    Put(out, static_cast<std::int32_t>(vertices.size() / 12));
    Put(out, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(vertices.data())));
    Put(out, static_cast<std::int32_t>(triangles.size() / 12));
    Put(out, static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(triangles.data())));
    out.push_back(reset ? 1 : 0);
    return out;
}

FrameContent MeshStreamKind::ProduceFrame(const FrameRequest& request) {
    // Mesh frame 5 with a skip of 3 shows depth frame 15. FramePeriodNs multiplies by the same
    // skip, which keeps pace and content together.
    const std::int64_t n = static_cast<std::int64_t>(request.sequenceNumber) * Skip();
    std::int64_t t = 0;
    if (!depth_.Render(n, samples_, t)) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no depth frame");
    const auto& configuration = depth_.Configuration();
    // Levels 0 to 3 give cells of 4, 8, 16 and 32 pixels.
    kvar::device::BuildDepthMesh(samples_.data(), configuration.width, configuration.height, configuration.intrinsics,
                                 {.step = 4 << meshReductionLevel_}, mesh_);
    // Counted after a successful render, so missing depth frames do not advance the reset period:
    // a period of 4 flags the 4th and 8th meshes produced, and 0 turns periodic resets off.
    ++frames_;
    const std::size_t vertices = mesh_.vertices.size() / 3;
    bool reset = resetTrianglePeriod_ > 0 && frames_ % resetTrianglePeriod_ == 0;
    // A changed vertex count already announces new triangles, so just the equal-count case needs
    // the flag. The initial SIZE_MAX keeps the first mesh from matching.
    if (vertices == previousVertices_ && mesh_.triangles != previousTriangles_) reset = true;
    previousVertices_ = vertices;
    previousTriangles_ = mesh_.triangles;

    const auto stamp = static_cast<std::uint64_t>(t);
    FrameContent content;
    // Addresses would mean nothing when a recording is played later, so the arrays go into the
    // record itself.
    if (Recording()) {
        content.channels.push_back({0, Channel, Inline(mesh_.vertices, mesh_.triangles, reset), stamp});
        return content;
    }
    // The arrays travel as channels of the frame, so that they stay in place until it is
    // released; the record points at them (their buffers move with the channels, never copy).
    ChannelContent vertexChannel{1, "mesh_vertices", Bytes(mesh_.vertices), stamp};
    ChannelContent triangleChannel{2, "mesh_triangles", Bytes(mesh_.triangles), stamp};
    content.channels.reserve(3);
    // Addresses are taken before the moves below, which hand over the same buffers. Copying
    // instead would leave the record pointing at locals freed on return.
    content.channels.push_back({0, Channel, Referenced(vertexChannel.bytes, triangleChannel.bytes, reset), stamp});
    content.channels.push_back(std::move(vertexChannel));
    content.channels.push_back(std::move(triangleChannel));
    return content;
}

}  // namespace Platform::Quillbex
