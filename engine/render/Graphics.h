#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace Engine {

// Immediate drawing helpers on the main thread's rasteriser.
class Graphics {
public:
    // Draws `source` over the whole of `dest` (the screen's frame buffer when null) through the
    // material ("Hidden/BlitCopy" when null), with the source as its "_MainTex" for this draw
    // only (the material is not changed). No depth test or write. A copy without a material
    // into a render texture of the source's size takes the texels as they are (RGBA32 and
    // ARGB32 sources), without sampling every pixel.
    static void Blit(const std::shared_ptr<Texture>& source, RenderTexture* dest,
                     const Material* material = nullptr);

    // The rasteriser that cameras, canvases and blits share. Main thread only.
    static Rasterizer& rasterizer();
};

}  // namespace Engine
