#pragma once

namespace Engine {

enum class BlendMode {
    Opaque,         // dst = src
    Alpha,          // rgb: src * src.a + dst * (1 - src.a); a: src.a + dst.a * (1 - src.a)
    Premultiplied,  // dst = src + dst * (1 - src.a)
    Additive,       // rgb: dst + src * src.a; a: dst.a
};

// Which faces are not drawn. Front faces wind clockwise on screen, as in the engine.
enum class CullMode { Off, Front, Back };

enum class CompareFunction { Always, Less, LessEqual, Equal, GreaterEqual, Greater, Never };

// Fixed-function state of one shader pass.
struct RenderState {
    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    CompareFunction zTest = CompareFunction::LessEqual;
    bool zWrite = true;
};

// Render queues: lower draws first.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

}  // namespace Engine
