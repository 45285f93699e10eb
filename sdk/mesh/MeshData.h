#pragma once

#include <cstdint>
#include <vector>

#include "sdk/core/ChannelData.h"
#include "sdk/quillbex/RawData.h"

namespace Vantrix::V0::Mesh {

// The channels of a mesh frame, by position.
enum class ChannelIds : std::int32_t { Mesh = 0 };

// What a mesh pre-processor receives and returns.
struct MeshDataSet {
    std::vector<float> vertexes;
    std::vector<std::int32_t> triangles;
    bool resetTriangle = false;
};

// One mesh frame, in one of two objects the manager writes alternately: vertices (x, y, z) and
// triangle indices of the framework's mesh, with its reset flag. The buffers only grow; the
// triangles are copied only when the vertex count changed since this object's last update or
// the flag is set, so trianglesBuffer may hold another frame's triangles (and fewer than
// 3 * trianglesCount indices): readers copy at most what the buffer holds.
//
// Record, little-endian. Inline: V (int32), 3V float32, T (int32), 3T int32, reset byte.
// Referenced: V, address (uint64) of 3V float32, T, address of 3T int32, reset byte; the
// addresses point into the framework's frame, valid until it is released.
class MeshData : public ChannelData {
public:
    enum class Form { Inline, Referenced };

    // Throws std::invalid_argument for a record shorter than its counts say, a negative or
    // implausible count, or a null address with data behind it.
    MeshData(const Quillbex::RawData& raw, Form form);
    void Update(const Quillbex::RawData& raw, Form form);

    std::vector<float> verticesBuffer;
    std::vector<std::int32_t> trianglesBuffer;
    int verticesCount = 0;
    int trianglesCount = 0;
    bool resetTriangle = false;
    int latestVerticesCount = 0;
};

}  // namespace Vantrix::V0::Mesh
