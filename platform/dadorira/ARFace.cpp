#include "platform/dadorira/ARFace.h"

#include <cmath>

#include "platform/dadorira/ARFaceTracker.h"

namespace Platform::DaDorira {
namespace {

// A cap over the front of the head: an ellipse of rows and columns bulging toward the camera.
ARFaceGeometry BuildFace() {
    constexpr int kColumns = 11, kRows = 13;
    constexpr float kHalfWidth = 0.075f, kHalfHeight = 0.1f, kDepth = 0.055f;
    ARFaceGeometry g;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const float u = -1.0f + 2.0f * static_cast<float>(c) / (kColumns - 1);
            const float v = -1.0f + 2.0f * static_cast<float>(r) / (kRows - 1);
            const float bulge = std::sqrt(std::max(0.0f, 1.0f - 0.6f * u * u - 0.4f * v * v));
            g.vertices.emplace_back(u * kHalfWidth, v * kHalfHeight, kDepth * bulge);
            g.uvs.emplace_back(0.5f + 0.5f * u, 0.5f + 0.5f * v);
        }
    }
    for (int r = 0; r + 1 < kRows; ++r) {
        for (int c = 0; c + 1 < kColumns; ++c) {
            const std::int32_t a = r * kColumns + c, b = a + 1, d = a + kColumns, e = d + 1;
            // Seen from the front (from +z), x runs to the viewer's left: a, d, b is clockwise.
            g.triangles.insert(g.triangles.end(), {a, d, b, b, d, e});
        }
    }
    return g;
}

}  // namespace

std::unique_ptr<ARTrackableSource> ARFace::MakeSource() { return std::make_unique<ARFaceTracker>(); }

std::shared_ptr<const ARFaceGeometry> ARFaceGeometry::Shared() {
    static const auto geometry = std::make_shared<const ARFaceGeometry>(BuildFace());
    return geometry;
}

}  // namespace Platform::DaDorira
