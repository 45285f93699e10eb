#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace Vantrix::V0::Color {

// The colour viewers' choice of view material by the frame's raw data type, and the texture
// names of the YUV view material. Main thread only (materials).
class ColorViewMaterials {
public:
    static constexpr std::string_view YTextureName = "_YTex";
    static constexpr std::string_view UVTextureName = "_UVTex";

    // Packed: "BGRA" and "RGB" frames, shown by the packed-colour material from the colour
    // texture. Yuv: "NV21" frames, combined by the YUV material from the luma and chroma
    // textures. None: every other type (nothing is changed).
    enum class Kind { None, Packed, Yuv };

    static Kind KindOf(std::string_view type) {
        if (type == "BGRA" || type == "RGB") return Kind::Packed;
        if (type == "NV21") return Kind::Yuv;
        return Kind::None;
    }

    static void SetYuvTextures(Engine::Material& material, std::shared_ptr<Engine::Texture> y,
                               std::shared_ptr<Engine::Texture> uv) {
        material.SetTexture(YTextureName, std::move(y));
        material.SetTexture(UVTextureName, std::move(uv));
    }
};

}  // namespace Vantrix::V0::Color
