/*
 * Holds the pixels in plain CPU vectors, four bytes of colour and, with depth bits, one float of
 * depth per pixel. The created_ flag governs the rest: Target() creates the buffers on demand, the
 * size setters refuse while it is set, and Release() clears it. The active texture is a single
 * non-owning pointer shared by the whole program.
 */
#include "engine/render/RenderTexture.h"

#include <string>

#include "engine/core/Console.h"

namespace Engine {
namespace {

RenderTexture* gActive = nullptr;

bool ValidSide(int v) { return v > 0 && v <= RenderTexture::kMaxSize; }

}  // namespace

RenderTexture::RenderTexture(int w, int h, int depthBits) : depthBits_(depthBits) {
    // One bad side resets both, so 0 x 50 becomes 1 x 1, not 1 x 50.
    if (!ValidSide(w) || !ValidSide(h)) {
        Console::LogError("RenderTexture: invalid size " + std::to_string(w) + "x" +
                          std::to_string(h) + "; using 1x1");
        w = h = 1;
    }
    width_ = w;
    height_ = h;
    filterMode_ = FilterMode::Bilinear;
    wrapMode_ = TextureWrapMode::Clamp;
}

RenderTexture::~RenderTexture() {
    // Another texture may be active by now, so only a pointer to this one is cleared.
    if (gActive == this) gActive = nullptr;
}

void RenderTexture::width(int w) {
    if (created_) {
        Console::LogError("Setting width of already created render texture is not supported!");
        return;
    }
    // An invalid side is dropped without a log and the old one stays.
    if (ValidSide(w)) width_ = w;
}

void RenderTexture::height(int h) {
    if (created_) {
        Console::LogError("Setting height of already created render texture is not supported!");
        return;
    }
    if (ValidSide(h)) height_ = h;
}

bool RenderTexture::Create() {
    // Target() comes through here on every call, so existing pixels must survive a repeated
    // Create().
    if (created_) return true;
    std::size_t n = static_cast<std::size_t>(width_) * height_;
    color_.assign(n * 4, 0);
    if (depthBits_ > 0) depth_.assign(n, 1.0f);
    created_ = true;
    return true;
}

void RenderTexture::Release() {
    color_.clear();
    // clear() alone would keep the capacity, and so the memory.
    color_.shrink_to_fit();
    depth_.clear();
    depth_.shrink_to_fit();
    created_ = false;
}

RenderTexture* RenderTexture::active() { return gActive; }
void RenderTexture::active(RenderTexture* rt) { gActive = rt; }

// The result points into the vectors: Release() or destruction leaves it dangling, so fetch it
// anew for each use.
RenderTarget RenderTexture::Target() {
    Create();
    return {color_.data(), depth_.empty() ? nullptr : depth_.data(), width_, height_};
}

Color32 RenderTexture::GetPixel32(int x, int y) const {
    if (!created_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Rows are tightly packed: in an 8-wide texture, (4, 4) starts at byte (4 * 8 + 4) * 4 = 144.
    const std::uint8_t* p = &color_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

TextureSampler RenderTexture::Sampler() const {
    TextureSampler s;
    s.format = TextureFormat::RGBA32;
    s.filter = filterMode_;
    s.wrap = wrapMode_;
    if (created_) {
        s.data = color_.data();
        s.width = width_;
        s.height = height_;
    } else {
        s.fallback = Color::clear();
    }
    return s;
}

}  // namespace Engine
