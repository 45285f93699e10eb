#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture.h"

namespace Engine {

// A texture that cameras and blits draw into: RGBA8 colour plus an optional float depth buffer.
// Its buffers are allocated on first use (or Create()) and freed by Release(); the size can
// change only while released, as on a GPU. Sampling it reads its colour as RGBA32. The
// screen's frame buffer is one as well (Screen::frameBuffer()). Main thread only.
class RenderTexture : public Texture {
public:
    static constexpr int kMaxSize = 16384;

    // depthBits 0 means no depth buffer; any other value gives a float depth buffer.
    RenderTexture(int width, int height, int depthBits = 24);
    ~RenderTexture() override;

    int depth() const { return depthBits_; }
    // Settable only while released; otherwise logged and ignored.
    void width(int w);
    void height(int h);
    using Texture::height;
    using Texture::width;

    bool Create();
    void Release();
    bool IsCreated() const { return created_; }

    // The render texture that ReadPixels reads and Graphics draws into when given none; null
    // means the screen. A destroyed render texture stops being active.
    static RenderTexture* active();
    static void active(RenderTexture* rt);

    // Colour and depth buffers for the rasteriser (creates them when needed).
    RenderTarget Target();
    // RGBA bytes, row 0 the bottom row; empty while released.
    std::span<const std::uint8_t> colorBuffer() const { return color_; }
    std::span<const float> depthBuffer() const { return depth_; }
    // The pixel at (x, y), origin bottom-left; transparent black outside or while released.
    Color32 GetPixel32(int x, int y) const;

    TextureSampler Sampler() const override;

private:
    bool created_ = false;
    int depthBits_ = 24;
    std::vector<std::uint8_t> color_;
    std::vector<float> depth_;
};

}  // namespace Engine
