/*
 * Fits the view's element to the screen from the ToF camera's configured picture size. Update runs
 * UpdateImageSize each frame, which counts frames and, when a check is due, passes the sizes to
 * SizeFor.
 */
#include "sdk/dadorira/CustomTextureMapperRawImage.h"

#include <algorithm>
#include <limits>

#include "engine/render/Screen.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {

// Uses the long and short side, so turning the phone changes nothing. A 1080 x 2160 screen with a
// 240 x 180 picture and reference width 540 has scale 0.5 and gives 1080 x 810.
std::optional<Engine::Vector2> CustomTextureMapperRawImage::SizeFor(int screenWidth, int screenHeight, int width,
                                                                    int height, float referenceWidth) {
    const int longSide = std::max(screenWidth, screenHeight), shortSide = std::min(screenWidth, screenHeight);
    if (width <= 0 || height <= 0 || shortSide <= 0) return std::nullopt;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const float scale = referenceWidth / static_cast<float>(shortSide);
    return Engine::Vector2{static_cast<float>(longSide) * scale, static_cast<float>(longSide) / aspect * scale};
}

void CustomTextureMapperRawImage::Start() { canvasScaler = GetComponentInParent<Engine::CanvasScaler>(); }

void CustomTextureMapperRawImage::UpdateImageSize() {
    Tof::VantrixTofManager* tof = Tof::VantrixTofManager::Instance();
    // Once due, the check stays due every frame until the stream is active.
    if ((frameCounter == 0 || frameCounter >= CheckResolutionPeriod) && tof && tof->IsStreamActive()) {
        auto configuration = tof->GetProperty<Tof::CameraConfigurationProperty>(
            std::make_shared<Tof::CameraConfigurationProperty>());
        Engine::RectTransform* rt = element.rectTransform.get();
        Engine::CanvasScaler* scaler = canvasScaler.get();
        if (configuration && rt && scaler) {
            if (auto size = SizeFor(Engine::Screen::width(), Engine::Screen::height(), configuration->width,
                                    configuration->height, scaler->referenceResolution.x))
                rt->sizeDelta = *size;
        }
        frameCounter = 0;
    }
    // Stops at the maximum, as signed overflow would be undefined.
    if (frameCounter < std::numeric_limits<std::int32_t>::max()) ++frameCounter;
}

}  // namespace Vantrix::V0::DaDorira::Sample
