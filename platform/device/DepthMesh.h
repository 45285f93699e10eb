#pragma once

#include <cstdint>
#include <vector>

#include "platform/device/CameraModel.h"

namespace kvar::device {

// A triangle mesh of the surfaces one depth picture sees, in the depth camera's axes (x right,
// y down, z forward), metres. Vertices sit on a grid of cells `step` pixels wide: a cell whose
// samples are mostly valid and see one surface gives one vertex at its centre pixel and the
// (harmonic) mean depth of its samples without the noise's tails; neighbouring vertices on the
// same surface (no depth jump) are joined into two triangles per grid square, or one where a
// corner is missing.
struct DepthMeshSettings {
    int step = 4;             // cell size in pixels (>= 1)
    double maxDepthMm = 3000;  // farther returns are too noisy to mesh
};

struct DepthMeshOutput {
    std::vector<float> vertices;     // x, y, z per vertex
    std::vector<int32_t> triangles;  // three vertex indices per triangle
    std::vector<int32_t> cellVertex; // scratch: vertex index of every cell, -1 for none
};

// Builds the mesh of `depth` (millimetres, 0 for none, row by row) into `out`, reusing its
// buffers. Pure function of its inputs.
void BuildDepthMesh(const int16_t* depth, int width, int height, const Intrinsics& d,
                    const DepthMeshSettings& settings, DepthMeshOutput& out);

}  // namespace kvar::device
