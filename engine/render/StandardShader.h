#pragma once

#include "engine/render/RenderState.h"

namespace Engine {

class BindContext;

// The engine's general lit shader, "Standard": a base colour ("_Color", white) times its
// texture ("_MainTex") and the vertex colour, lit by one directional light (the global
// "_LightDirection", the way the light travels, "_LightColor0" and "_AmbientColor").
//
// Its blend mode is the material's: "_SrcBlend" and "_DstBlend" (BlendFactor numbers; One and
// Zero unless set) choose how a pixel is blended, "_ZWrite" (1 unless set) whether depth is
// written, and the keywords switch the pixel stage: "_ALPHATEST_ON" drops pixels whose alpha
// is below "_Cutoff" (0.5), "_ALPHABLEND_ON" keeps the alpha for blending, and
// "_ALPHAPREMULTIPLY_ON" multiplies the colour by it; without either of the last two the
// alpha written is 1. "_Mode" (0 opaque, 1 cutout, 2 fade, 3 transparent) is what the editor
// of a material shows; the values above are what draws. Queue Geometry, tag "RenderType"
// "Opaque": a material switched to blending sets its own queue and tag.
class StandardShader {
public:
    // The blend factor numbers of "_SrcBlend" and "_DstBlend".
    enum BlendFactor {
        Zero = 0,
        One = 1,
        SrcAlpha = 5,
        OneMinusSrcAlpha = 10,
    };

    static constexpr const char* Name = "Standard";

    // Registers the shader (RegisterBuiltinShaders calls it).
    static void Register();

    // The draw state of the material's values: (One, Zero) opaque, (SrcAlpha,
    // OneMinusSrcAlpha) alpha blending, (One, OneMinusSrcAlpha) premultiplied, (SrcAlpha or
    // One, One) additive; any other pair blends by alpha when the source factor is SrcAlpha,
    // else draws opaque.
    static RenderState StateFor(const RenderState& pass, const BindContext& values);
};

}  // namespace Engine
