#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/CanvasScaler.h"
#include "sdk/tof/TextureMapperRawImage.h"

namespace Vantrix::V0::DaDorira::Sample {

// The AR sample scenes' depth and confidence view: the ToF manager's texture view with one
// change, its sizing. Every CheckResolutionPeriod frames (and on the first) while the ToF stream
// runs it reads the camera configuration and stretches the element over the screen's long side,
// at the depth picture's aspect ratio, in the units of the canvas scaler found among its
// parents (the scaler's reference width spans the screen's short side). Main thread only.
class CustomTextureMapperRawImage : public Tof::TextureMapperRawImage {
public:
    // The element size for a screen of `screenWidth` x `screenHeight` pixels, a depth picture
    // of `width` x `height` and a reference width; none for an empty size.
    static std::optional<Engine::Vector2> SizeFor(int screenWidth, int screenHeight, int width, int height,
                                                  float referenceWidth);

    void UpdateImageSize();

protected:
    void Start() override;
    void Update() override { UpdateImageSize(); }

private:
    Engine::Ref<Engine::CanvasScaler> canvasScaler;
    std::int32_t frameCounter = 0;
};

}  // namespace Vantrix::V0::DaDorira::Sample
