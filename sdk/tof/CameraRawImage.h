#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "sdk/streams/RawImageElement.h"

namespace Vantrix::V0::Tof {

// Shows what a camera draws (say a VirtualToFCamera, whose picture has the colour camera's
// frame) in the UI raw-image element of its object, turned with the device orientation and
// fitted into its parent like the depth and colour viewers, so that the three line up. At
// creation it gives the camera a render texture of `width` x `height` (unless the camera has
// one) and the element that texture. Main thread only.
class CameraRawImage : public Engine::Component {
public:
    // Editor-set fields.
    Engine::Ref<Engine::Camera> sourceCamera;
    // Size of the render texture made for the camera (texels); its aspect ratio is the
    // element's.
    std::int32_t width = 640;
    std::int32_t height = 360;
    bool AutoRotation = true;
    // Fit the element into its parent instead of keeping its height.
    bool Maximize = true;

    static void DeclareFields(Engine::FieldList<CameraRawImage>& f);

    void OnDeviceOrientationChanged(std::int32_t previous, std::int32_t current);
    void UpdateRotation();
    void UpdateImageSize();

    // The render texture the camera draws into; null until the component is created or when
    // there is no camera or the size is invalid.
    const std::shared_ptr<Engine::RenderTexture>& texture() const { return texture_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    RawImageElement element_;
    std::shared_ptr<Engine::RenderTexture> texture_;
    float aspectRatio_ = 16.0f / 9.0f;
};

}  // namespace Vantrix::V0::Tof
