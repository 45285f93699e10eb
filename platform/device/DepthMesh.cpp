#include "platform/device/DepthMesh.h"

#include <algorithm>
#include <cmath>

namespace kvar::device {

void BuildDepthMesh(const int16_t* depth, int width, int height, const Intrinsics& d,
                    const DepthMeshSettings& settings, DepthMeshOutput& out) {
    out.vertices.clear();
    out.triangles.clear();
    const int step = std::max(1, settings.step);
    const int cols = width / step, rows = height / step;
    out.cellVertex.assign(size_t(std::max(0, cols)) * size_t(std::max(0, rows)), -1);
    if (!depth || cols <= 0 || rows <= 0 || !(d.fx > 0) || !(d.fy > 0)) return;
    const float ifx = static_cast<float>(1.0 / d.fx), ify = static_cast<float>(1.0 / d.fy);
    const float cx = static_cast<float>(d.cx), cy = static_cast<float>(d.cy);
    const int needed = (step * step * 3 + 3) / 4;  // three quarters of the cell valid
    std::vector<float> cellDepth(out.cellVertex.size(), 0.0f);

    std::vector<int> cell;
    cell.reserve(size_t(step) * step);
    std::vector<float> deviation;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            cell.clear();
            for (int y = r * step; y < (r + 1) * step; ++y) {
                const int16_t* row = depth + size_t(y) * width + size_t(c) * step;
                for (int x = 0; x < step; ++x) {
                    const int z = row[x];
                    if (z <= 0) continue;
                    cell.push_back(z);
                }
            }
            const int valid = static_cast<int>(cell.size());
            if (valid < needed) continue;
            std::nth_element(cell.begin(), cell.begin() + valid / 2, cell.end());
            const float median = static_cast<float>(cell[valid / 2]);
            // The noise's tails are dropped: samples farther from the median than three robust
            // deviations (the spread of a slanted surface counts in, so it keeps its ramp).
            deviation.clear();
            for (int z : cell) deviation.push_back(std::abs(static_cast<float>(z) - median));
            std::nth_element(deviation.begin(), deviation.begin() + valid / 2, deviation.end());
            const float limit = 3.0f * 1.4826f * deviation[valid / 2] + 2.0f;
            double inverse = 0;
            int kept = 0;
            for (int z : cell)
                if (std::abs(static_cast<float>(z) - median) <= limit) {
                    inverse += 1.0 / z;
                    ++kept;
                }
            if (kept < needed) continue;
            // On a plane 1/z is linear in the pixel coordinates, so the harmonic mean of the samples
            // is the depth at the cell's centre, however slanted the surface.
            const float z = static_cast<float>(kept / inverse);
            // One surface: a slanted surface's samples spread evenly about their median; a cell
            // across an edge mixes two surfaces, which pulls the mean away from the median.
            if (std::abs(z - median) > 6.0f + 0.004f * z || z > settings.maxDepthMm) continue;
            const float u = static_cast<float>(c * step) + 0.5f * static_cast<float>(step - 1);
            const float v = static_cast<float>(r * step) + 0.5f * static_cast<float>(step - 1);
            const float zm = z * 0.001f;
            const size_t index = size_t(r) * cols + c;
            out.cellVertex[index] = static_cast<int32_t>(out.vertices.size() / 3);
            cellDepth[index] = zm;
            out.vertices.push_back((u - cx) * ifx * zm);
            out.vertices.push_back((v - cy) * ify * zm);
            out.vertices.push_back(zm);
        }

    // Two vertices belong to one surface when their depths differ by less than a grazing
    // surface's step between neighbouring cells.
    auto joined = [&](size_t a, size_t b) {
        const float za = cellDepth[a], zb = cellDepth[b];
        return std::abs(za - zb) < 0.02f + 0.08f * std::min(za, zb) * static_cast<float>(step) / 4.0f;
    };
    auto triangle = [&](size_t a, size_t b, size_t c) {
        if (!joined(a, b) || !joined(b, c) || !joined(a, c)) return;
        out.triangles.push_back(out.cellVertex[a]);
        out.triangles.push_back(out.cellVertex[b]);
        out.triangles.push_back(out.cellVertex[c]);
    };
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
            const size_t a = size_t(r) * cols + c, b = a + 1, e = a + cols, f = e + 1;
            const bool va = out.cellVertex[a] >= 0, vb = out.cellVertex[b] >= 0;
            const bool ve = out.cellVertex[e] >= 0, vf = out.cellVertex[f] >= 0;
            // Wound clockwise as the camera sees them (y down), so that they face it.
            if (va && vb && ve && vf) {
                triangle(a, b, e);
                triangle(b, f, e);
            } else if (va && vb && ve) {
                triangle(a, b, e);
            } else if (va && vb && vf) {
                triangle(a, b, f);
            } else if (va && vf && ve) {
                triangle(a, f, e);
            } else if (vb && vf && ve) {
                triangle(b, f, e);
            }
        }
}

}  // namespace kvar::device
