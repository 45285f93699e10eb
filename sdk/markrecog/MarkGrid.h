#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"

namespace Vantrix::V0::MarkRecog {

// How a picture of a drawn stroke becomes the mark network's input: the box around the pixels
// whose red is not 0, a square crop around its centre (the side of its longer edge), the crop
// scaled by the engine's filtered scaling to fit 24 x 24, and the scaled picture centred in a
// 28 x 28 grid of zeros and ones (one where red + green + blue > 0), entered turned by 180
// degrees: its top row first, each row read from its right end. Pixel rows count from the
// bottom, as the engine reads pictures back.
//
// A crop that would reach past the picture is cut at its edges, and a crop or scaled size is
// at least one pixel. Main thread (textures and render targets).
class MarkGrid {
public:
    static constexpr int kGrid = 28;
    static constexpr int kFit = 24;
    static constexpr int kCells = kGrid * kGrid;

    struct Box {
        int minC = 0, maxC = 0, minR = 0, maxR = 0;
    };
    struct Crop {
        int x = 0, y = 0, width = 0, height = 0;  // within the picture
        int side = 0;                             // of the square around the box
        int scaledWidth = 0, scaledHeight = 0;    // at most kFit
    };

    // The box of the pixels whose red is not 0 in RGBA rows (row 0 the bottom one); none when
    // there is no such pixel.
    static std::optional<Box> RedBox(std::span<const std::uint8_t> rgba, int width, int height);
    static Crop CropFor(const Box& box, int width, int height);

    // Fills grid[0..783] from `picture` (any texture). `crop` is reused while its size fits and
    // replaced otherwise; `resized` becomes a new texture. False, with the grid untouched, when
    // the picture has no red pixel or no size; `grid` must hold at least kCells values.
    static bool Fill(const std::shared_ptr<Engine::Texture>& picture, std::shared_ptr<Engine::Texture2D>& crop,
                     std::shared_ptr<Engine::Texture2D>& resized, std::span<float> grid);

    // The texture scaled to width x height by the engine's filtered scaling (a blit into a
    // temporary render texture, read back into a new RGBA32 texture).
    static std::shared_ptr<Engine::Texture2D> Resized(const std::shared_ptr<Engine::Texture>& texture,
                                                      int width, int height);
};

}  // namespace Vantrix::V0::MarkRecog
