#pragma once

#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace Engine {

// The camera-facing strip that line and trail renderers draw: for each point a pair of
// vertices `width` apart across the line, at right angles to the line and to the way to the
// camera, joined by two triangles per segment that face the camera. uv.x runs 0..1 along the
// strip, uv.y 0..1 across it. Fewer than two points make no strip.
class RibbonMesh {
public:
    struct Point {
        Vector3 position;  // world space
        float width = 0;
        Color color;
    };

    // Builds the strip for a camera at `cameraPosition` (world space); `loop` joins the last
    // point to the first.
    void Build(std::span<const Point> points, const Vector3& cameraPosition, bool loop);

    const Mesh& mesh() const { return mesh_; }
    bool empty() const { return mesh_.vertexCount() == 0; }

    // The camera's position in world space from its view matrix.
    static Vector3 CameraPosition(const Matrix4x4& view);

private:
    Mesh mesh_;
    MeshBuilder builder_;
};

}  // namespace Engine
