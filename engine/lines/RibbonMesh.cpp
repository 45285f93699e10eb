/*
 * Turns a row of points into a flat strip mesh turned toward the camera. Build collects vertices,
 * colours, uvs and indices in builder_ and hands them to mesh_ in one step at the end. Both are
 * reused by the next Build, so a mesh reference shows the latest strip only.
 */
#include "engine/lines/RibbonMesh.h"

namespace Engine {

Vector3 RibbonMesh::CameraPosition(const Matrix4x4& view) {
    // The view matrix takes the camera to the origin, so its inverse takes the origin back to the
    // camera.
    return view.inverse().MultiplyPoint3x4(Vector3::zero());
}

void RibbonMesh::Build(std::span<const Point> points, const Vector3& cameraPosition, bool loop) {
    builder_.Clear();
    const std::size_t n = points.size();
    if (n < 2) {
        mesh_.Clear();
        return;
    }
    const std::size_t count = loop ? n + 1 : n;  // a loop repeats the first point at the end
    auto at = [&](std::size_t i) -> const Point& { return points[i % n]; };
    Vector3 lastSide = Vector3::up();
    for (std::size_t i = 0; i < count; ++i) {
        const Point& p = at(i);
        Vector3 before = i > 0 ? at(i - 1).position : (loop ? at(n - 1).position : p.position);
        // With loop and n = 4, both i = 0 and i = 4 have points 3 and 1 as neighbours, so the seam
        // gets one tangent.
        Vector3 after = i + 1 < count ? at(i + 1).position : (loop ? at(1).position : p.position);
        Vector3 tangent = after - before;
        Vector3 side = Vector3::Cross(tangent, cameraPosition - p.position);
        // Repeated points and lines seen end on keep the previous direction across.
        if (side.sqrMagnitude() < 1e-12f) side = lastSide;
        side = side.normalized();
        lastSide = side;
        const Vector3 half = side * (p.width * 0.5f);
        builder_.vertices.push_back(p.position - half);
        builder_.vertices.push_back(p.position + half);
        builder_.colors.push_back(p.color);
        builder_.colors.push_back(p.color);
        const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        builder_.uvs.push_back({u, 0});
        builder_.uvs.push_back({u, 1});
        if (i > 0) {
            // Point i owns vertices 2i and 2i + 1; i = 1 gives triangles 0,1,3 and 0,3,2.
            const int a = static_cast<int>(i - 1) * 2, b = static_cast<int>(i) * 2;
            // Clockwise as the camera sees it: the engine's front faces.
            builder_.indices.insert(builder_.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
    builder_.Apply(mesh_);
}

}  // namespace Engine
