#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"

namespace KvApp::SDK {

// The sky of the newest segmented colour picture, as SDKManager::SkyData hands it to the
// scenes. A record is published whole and never changed afterwards: a sky component makes a
// new one (with new mask and picture arrays) for every publication, so a reader holding one
// sees a picture and the mask computed from it however many frames follow. The textures are
// the component's, updated in place on the main thread; readers must not change any of it.
class SkyData {
public:
    static constexpr int kMaskWidth = 256;
    static constexpr int kMaskHeight = 144;
    static constexpr int kMaskLength = kMaskWidth * kMaskHeight;

    // Size of the colour picture in pixels.
    int width = 0;
    int height = 0;
    // Never filled (kept for the scenes that ask).
    std::shared_ptr<const std::vector<std::uint8_t>> yBytes, uBytes, vBytes;
    // 256 x 144 bytes, 0 (no sky) ... 255 (sky), row 0 at the top of the mask's rectangle.
    std::shared_ptr<const std::vector<std::uint8_t>> maskBytes;
    // The colour picture the mask was computed from: width x height x 3 bytes, RGB, rows top first.
    std::shared_ptr<const std::vector<std::uint8_t>> colorBytes;
    std::shared_ptr<Engine::Texture2D> yTexture, uTexture, vTexture;
    // maskBytes uploaded (256 x 144, R8) and colorBytes uploaded (width x height, RGB24).
    std::shared_ptr<Engine::Texture2D> maskTexture;
    std::shared_ptr<Engine::Texture2D> colorTexture;
    // The rectangle of the colour picture that the mask covers (the segmenter's 16:9 centre
    // crop), in picture pixels: a 640 x 480 picture's mask covers 640 x 360 at y 60.
    int maskX = 0, maskY = 0, maskWidth = 0, maskHeight = 0;

    // The share of sky in the mask, sampled at every 100th byte (369 samples of 36,864): the
    // samples above 50 over 36,864 / 100. 0 without a mask.
    double SkyProportion() const;
};

}  // namespace KvApp::SDK
