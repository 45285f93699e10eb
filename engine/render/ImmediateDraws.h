#pragma once

#include <memory>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"

namespace Engine {

class Camera;

// One mesh drawn for one frame without a scene object (Graphics::DrawMesh).
struct ImmediateDraw {
    std::shared_ptr<const Mesh> mesh;
    int submesh = -1;  // -1: every sub-mesh
    Matrix4x4 matrix;  // object to world
    std::shared_ptr<const Material> material;
    int layer = 0;
    // Only this camera draws it when set (compared, never dereferenced).
    const Camera* camera = nullptr;
    MaterialPropertyBlock properties;
    int frame = 0;
};

// The draws queued since the last frame's render. The next render draws each one with every
// camera whose culling mask holds its layer (or with its own camera only), sorted with the
// renderers by its material's queue, then drops them all; a draw queued after a frame's render
// is drawn by the next frame's. Draws that no render took within a frame (no renderer
// installed) are dropped when a later one is queued. Main thread only.
class ImmediateDraws {
public:
    static void Add(ImmediateDraw draw);
    // The draws waiting for the render, in the order queued.
    static const std::vector<ImmediateDraw>& Current();
    static void Clear();
};

}  // namespace Engine
