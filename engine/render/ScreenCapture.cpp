/*
 * Copies the screen's frame buffer and passes the copy on, either to the PNG writer or into a new
 * texture. Both paths share one helper that makes the picture opaque.
 */
#include "engine/render/ScreenCapture.h"

#include <vector>

#include "engine/render/ImageIO.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {

std::vector<std::uint8_t> OpaqueFrame(const RenderTexture& fb) {
    std::span<const std::uint8_t> c = fb.colorBuffer();
    std::vector<std::uint8_t> out(c.begin(), c.end());
    // Alpha is every fourth byte, at 3, 7, 11 and so on. Only the copy changes; the frame buffer
    // keeps its alpha.
    for (std::size_t i = 3; i < out.size(); i += 4) out[i] = 255;
    return out;
}

}  // namespace

bool ScreenCapture::CaptureScreenshot(const std::filesystem::path& hostPath) {
    RenderTexture& fb = Screen::frameBuffer();
    return ImageIO::WritePng(hostPath, OpaqueFrame(fb), fb.width(), fb.height(),
                             /*bottomUp=*/true);
}

std::shared_ptr<Texture2D> ScreenCapture::CaptureScreenshotAsTexture() {
    RenderTexture& fb = Screen::frameBuffer();
    auto t = std::make_shared<Texture2D>(fb.width(), fb.height(), TextureFormat::RGBA32);
    t->LoadRawTextureData(OpaqueFrame(fb));
    t->Apply();
    return t;
}

}  // namespace Engine
