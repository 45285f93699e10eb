#pragma once

#include <filesystem>
#include <memory>

#include "engine/render/Texture2D.h"

namespace Engine {

// Pictures of what the screen shows: the frame buffer as last rendered, at its rendered size
// (screen size times the render scale), fully opaque. Main thread only.
class ScreenCapture {
public:
    // Writes a PNG to a host path (callers map phone paths through DeviceStorage first).
    // False, logged, when it cannot be written.
    static bool CaptureScreenshot(const std::filesystem::path& hostPath);
    // The same picture as an RGBA32 texture (uploaded).
    static std::shared_ptr<Texture2D> CaptureScreenshotAsTexture();
};

}  // namespace Engine
