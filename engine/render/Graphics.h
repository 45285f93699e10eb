#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Engine {

class Camera;

// Immediate drawing helpers on the main thread's rasteriser.
class Graphics {
public:
    // Draws `source` over the whole of `dest` (the screen's frame buffer when null) through the
    // material ("Hidden/BlitCopy" when null), with the source as its "_MainTex" for this draw
    // only (the material is not changed). No depth test or write.
    static void Blit(const std::shared_ptr<Texture>& source, RenderTexture* dest,
                     const Material* material = nullptr);

    // Draws `mesh` (sub-mesh `submesh`, -1 for all) with `matrix` as its object-to-world
    // transform and `material`, in the next render: by every camera whose culling mask holds
    // `layer` (0..31), or by `camera` only when given, sorted with the scene's renderers by
    // the material's queue. `properties` (copied; may be null) wins over the material's
    // values. The mesh and material are kept until the draw is done. Creates no scene object;
    // a null mesh or material, or a layer outside 0..31, is logged and drawn nowhere.
    // Main thread only (see ImmediateDraws).
    static void DrawMesh(const std::shared_ptr<const Mesh>& mesh, const Matrix4x4& matrix,
                         const std::shared_ptr<const Material>& material, int layer,
                         const Camera* camera = nullptr, int submesh = -1,
                         const MaterialPropertyBlock* properties = nullptr);

    // The rasteriser that cameras, canvases and blits share. Main thread only.
    static Rasterizer& rasterizer();
};

}  // namespace Engine
