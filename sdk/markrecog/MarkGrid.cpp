#include "sdk/markrecog/MarkGrid.h"

#include <algorithm>
#include <cstring>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexturePool.h"
#include "engine/render/RenderTextureReadback.h"

namespace Vantrix::V0::MarkRecog {
namespace {

// A temporary render texture handed back however the scope ends.
class Temporary {
public:
    Temporary(int w, int h) : rt_(Engine::RenderTexturePool::GetTemporary(w, h)) {}
    ~Temporary() { Engine::RenderTexturePool::ReleaseTemporary(rt_); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    Engine::RenderTexture* get() const { return rt_.get(); }

private:
    std::shared_ptr<Engine::RenderTexture> rt_;
};

// The first pixel of a row whose red is not 0, or -1; two pixels a test (their red bytes in one
// 64-bit word), since most rows of a stroke's picture are empty.
int FirstRed(const std::uint8_t* row, int width) {
    int c = 0;
    for (; c + 2 <= width; c += 2) {
        std::uint64_t two;
        std::memcpy(&two, row + static_cast<std::size_t>(c) * 4, sizeof two);
        if ((two & 0x000000FF000000FFULL) != 0) return row[c * 4] != 0 ? c : c + 1;
    }
    return c < width && row[c * 4] != 0 ? c : -1;
}

}  // namespace

std::optional<MarkGrid::Box> MarkGrid::RedBox(std::span<const std::uint8_t> rgba, int width, int height) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return std::nullopt;
    Box box{width, -1, height, -1};
    for (int r = 0; r < height; ++r) {
        const std::uint8_t* row = rgba.data() + static_cast<std::size_t>(r) * width * 4;
        const int first = FirstRed(row, width);
        if (first < 0) continue;
        int last = width - 1;
        while (row[last * 4] == 0) --last;
        box.minC = std::min(box.minC, first), box.maxC = std::max(box.maxC, last);
        box.minR = std::min(box.minR, r), box.maxR = r;
    }
    if (box.maxC < 0) return std::nullopt;
    return box;
}

MarkGrid::Crop MarkGrid::CropFor(const Box& b, int width, int height) {
    Crop c;
    c.side = std::max(b.maxC - b.minC + 1, b.maxR - b.minR + 1);
    // Float and truncation toward zero, so that a start before the picture gives the
    // symmetric, narrower crop the grid then centres.
    const int x0 = static_cast<int>(static_cast<float>(b.minC + b.maxC) * 0.5f - static_cast<float>(c.side) * 0.5f);
    const int y0 = static_cast<int>(static_cast<float>(b.minR + b.maxR) * 0.5f - static_cast<float>(c.side) * 0.5f);
    c.x = std::max(x0, 0);
    c.y = std::max(y0, 0);
    c.width = x0 < 0 ? c.side + 2 * x0 : c.side;
    c.height = y0 < 0 ? c.side + 2 * y0 : c.side;
    // Cut at the far edges too, and keep at least the one pixel a thin stroke at an edge has.
    c.width = std::clamp(c.width, 1, width - c.x);
    c.height = std::clamp(c.height, 1, height - c.y);
    c.scaledWidth = std::max(1, c.width * kFit / c.side);
    c.scaledHeight = std::max(1, c.height * kFit / c.side);
    return c;
}

std::shared_ptr<Engine::Texture2D> MarkGrid::Resized(const std::shared_ptr<Engine::Texture>& texture, int width,
                                                     int height) {
    Temporary target(width, height);
    Engine::Graphics::Blit(texture, target.get());
    return Engine::RenderTextureReadback::Read(*target.get());
}

bool MarkGrid::Fill(const std::shared_ptr<Engine::Texture>& picture, std::shared_ptr<Engine::Texture2D>& crop,
                    std::shared_ptr<Engine::Texture2D>& resized, std::span<float> grid) {
    if (!picture || grid.size() < static_cast<std::size_t>(kCells)) return false;
    const int w = picture->width(), h = picture->height();
    if (w <= 0 || h <= 0) return false;
    Crop c;
    {
        // The picture as the graphics side holds it, read back once for the box and the crop.
        Temporary whole(w, h);
        Engine::Graphics::Blit(picture, whole.get());
        const auto box = RedBox(whole.get()->colorBuffer(), w, h);
        if (!box) return false;
        c = CropFor(*box, w, h);
        if (!crop || crop->width() != c.width || crop->height() != c.height)
            crop = std::make_shared<Engine::Texture2D>(c.width, c.height, Engine::TextureFormat::ARGB32, false);
        Engine::ActiveRenderTextureScope active(whole.get());
        crop->ReadPixels(Engine::Rect(static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.width),
                                      static_cast<float>(c.height)),
                         0, 0);
        crop->Apply();
    }
    resized = Resized(crop, c.scaledWidth, c.scaledHeight);

    const int rw = c.scaledWidth, rh = c.scaledHeight;
    std::fill(grid.begin(), grid.begin() + kCells, 0.0f);
    const std::span<const std::uint8_t> px = resized->GetRawTextureData();
    const int top = (kGrid - rh) / 2, left = (kGrid - rw) / 2;
    for (int i = 0; i < rh; ++i)
        for (int k = 0; k < rw; ++k) {
            const std::size_t p = static_cast<std::size_t>(rw * rh - 1 - (i * rw + k)) * 4;
            grid[static_cast<std::size_t>(top + i) * kGrid + left + k] = px[p] + px[p + 1] + px[p + 2] > 0 ? 1.0f : 0.0f;
        }
    return true;
}

}  // namespace Vantrix::V0::MarkRecog
