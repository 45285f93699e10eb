/*
 * Decodes raw mesh records into a MeshData object, with construction and reuse sharing one Update.
 * Update first reads and checks counts, offsets and addresses, and only then writes the counts and
 * copies the arrays. A refused record therefore leaves a reused object's counts and buffers as
 * they were, though its timestamp has already moved.
 */
#include "sdk/mesh/MeshData.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace Vantrix::V0::Mesh {
namespace {

// More vertices than any depth picture's pixels is no mesh.
constexpr std::int64_t kMaxCount = 1 << 24;

// Copies byte by byte because fields need not be aligned: a referenced record has an 8-byte
// address at offset 4.
template <class T>
T Read(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    if (at + sizeof(T) > bytes.size()) throw std::invalid_argument("the mesh record ends at " + std::to_string(bytes.size()));
    T value;
    std::memcpy(&value, bytes.data() + at, sizeof(T));
    return value;
}

int Count(std::int32_t value, const char* what) {
    if (value < 0 || value > kMaxCount) throw std::invalid_argument(std::string("a mesh record with ") + what + " " + std::to_string(value));
    return value;
}

}  // namespace

MeshData::MeshData(const Quillbex::RawData& raw, Form form) : ChannelData(raw) { Update(raw, form); }

void MeshData::Update(const Quillbex::RawData& raw, Form form) {
    Timestamp(raw.Timestamp());
    const std::vector<std::uint8_t> bytes = raw.ToArray();
    const int v = Count(Read<std::int32_t>(bytes, 0), "vertex count");
    const std::size_t values = std::size_t(v) * 3;
    int t = 0;
    const std::uint8_t* indices = nullptr;
    const void* vertexSource = nullptr;
    bool reset = false;
    if (form == Form::Inline) {
        t = Count(Read<std::int32_t>(bytes, 4 + 12 * std::size_t(v)), "triangle count");
        // Reading this last byte proves that both arrays lie inside the record, so the copies
        // below need no check. With V = 3 and T = 1, T is at 40, the indices at 44 and this byte
        // at 56.
        reset = Read<std::uint8_t>(bytes, 8 + 12 * std::size_t(v) + 12 * std::size_t(t)) != 0;
        vertexSource = bytes.data() + 4;
        indices = bytes.data() + 8 + 12 * std::size_t(v);
    } else {
        const auto vertexAddress = Read<std::uint64_t>(bytes, 4);
        t = Count(Read<std::int32_t>(bytes, 12), "triangle count");
        const auto indexAddress = Read<std::uint64_t>(bytes, 16);
        reset = Read<std::uint8_t>(bytes, 24) != 0;
        if ((v > 0 && vertexAddress == 0) || (t > 0 && indexAddress == 0))
            throw std::invalid_argument("a referenced mesh record with a null address");
        // The framework's frame memory, valid until the frame is released after this parse.
        vertexSource = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(vertexAddress));
        indices = reinterpret_cast<const std::uint8_t*>(static_cast<std::uintptr_t>(indexAddress));
    }
    verticesCount = v;
    trianglesCount = t;
    resetTriangle = reset;
    // The buffer may stay longer than this frame needs, so verticesCount and not its size marks
    // the end.
    if (verticesBuffer.size() < values) verticesBuffer.resize(values);
    if (values) std::memcpy(verticesBuffer.data(), vertexSource, values * sizeof(float));
    // Compares with the last record's count, because a pre-processor may have changed
    // verticesCount since.
    if (v != latestVerticesCount || reset) {
        const std::size_t count = std::size_t(t) * 3;
        if (trianglesBuffer.size() < count) trianglesBuffer.resize(count);
        if (count) std::memcpy(trianglesBuffer.data(), indices, count * sizeof(std::int32_t));
    }
    latestVerticesCount = v;
}

}  // namespace Vantrix::V0::Mesh
