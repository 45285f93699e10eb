#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "sdk/streams/RawImageElement.h"

namespace Vantrix::V0::Color {

class VantrixColorManager;

// Shows the colour manager's live picture in the UI raw-image element of its object, turned
// with the device orientation (unless AutoRotation is off) and sized to fit: it picks the
// packed-colour or the YUV material once the first frame after enabling, or after a colour
// start, has arrived. At every colour start it takes the new resolution's aspect ratio.
// Needs a parent with a rectangle for Maximize. Main thread only.
class TextureMapperRawImage : public Engine::Component {
public:
    // Editor-set fields.
    std::shared_ptr<Engine::Material> YUVViewMaterial;
    std::shared_ptr<Engine::Material> BGRAViewMaterial;
    // The element's own texture while the YUV material draws (white when none).
    std::shared_ptr<Engine::Texture> whiteTexture;
    bool AutoRotation = true;
    // Fit the element into its parent instead of keeping its height.
    bool Maximize = false;

    // Width / height of the picture; replaced at every colour start.
    float AspectRatio = 1.333f;

    static void DeclareFields(Engine::FieldList<TextureMapperRawImage>& f);

    // Handler of the colour manager's start event: new aspect ratio and rotation, a fitting
    // next frame, and the material chosen once the new stream's first frame is there (the
    // wait runs on the colour manager's object and ends early if this viewer is destroyed).
    void StreamStarted(VantrixColorManager* sender,
                       std::shared_ptr<Engine::Texture2D> colorTexture);
    void OnDeviceOrientationChanged(std::int32_t previous, std::int32_t current);
    void UpdateRotation();
    void UpdateImageSize();

    // Waits while the viewer's element or the manager's frame is missing, then sets the
    // viewer's material and texture by the frame's type. Ends when the viewer or the manager
    // is destroyed.
    static Engine::Routine SetTextureAndMaterial(Engine::Ref<TextureMapperRawImage> viewer);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Engine::Routine Process();

    // The raw image, the rectangles, the turn and the last parent size.
    RawImageElement element;
};

}  // namespace Vantrix::V0::Color
