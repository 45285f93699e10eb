#pragma once

#include <cstdint>

namespace Engine {

// Non-owning view of the buffers a draw writes: RGBA8 colour (4 bytes per pixel) and float
// depth in [0, 1] (1 = far), both width * height, row 0 the bottom row. depth may be null
// (a target without depth buffer: depth tests pass, nothing is written).
struct RenderTarget {
    std::uint8_t* color = nullptr;
    float* depth = nullptr;
    int width = 0;
    int height = 0;

    bool valid() const { return color != nullptr && width > 0 && height > 0; }
};

}  // namespace Engine
