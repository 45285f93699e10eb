#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "sdk/streams/RawImageElement.h"

namespace Vantrix::V0::Tof {

class PointCloudData;
class VantrixTofManager;

// Shows the ToF manager's depth or confidence picture in the UI raw-image element of its
// object: picks the view material and texture (one frame after enabling, when `type` changes,
// and at every start of the ToF stream), turns the element with the device orientation and
// sizes it to the picture's aspect ratio, refreshed from the stream's configuration every
// CheckResolutionPeriod frames while the stream runs. The textures themselves are the
// manager's, updated in place every frame. Needs a parent with a rectangle (an element under a
// canvas); without one the element is not fitted to it. Main thread only.
class TextureMapperRawImage : public Engine::Component {
public:
    enum class Type : std::int32_t { Depth = 0, Confidence = 1 };

    // Editor-set fields.
    std::shared_ptr<Engine::Material> depthViewMaterial;
    std::shared_ptr<Engine::Material> confidenceViewMaterial;
    // Draws the confidence of a configuration with isDepthPrivate set.
    std::shared_ptr<Engine::Material> confidenceViewMaterialDepthPrivate;
    // Which picture is shown; may change at run time.
    Type type = Type::Depth;
    // Fit the element into its parent instead of keeping its height.
    bool Maximize = false;
    // Width / height of the picture; refreshed from the current configuration.
    float AspectRatio = 1.333f;
    // Frames between two refreshes of AspectRatio.
    std::int32_t CheckResolutionPeriod = 30;

    // Also the fields of derived views (T).
    template <class T>
    static void DeclareFields(Engine::FieldList<T>& f) {
        f.Field("depthViewMaterial", &TextureMapperRawImage::depthViewMaterial)
            .Field("confidenceViewMaterial", &TextureMapperRawImage::confidenceViewMaterial)
            .Field("confidenceViewMaterialDepthPrivate", &TextureMapperRawImage::confidenceViewMaterialDepthPrivate)
            .Field("type", &TextureMapperRawImage::type)
            .Field("Maximize", &TextureMapperRawImage::Maximize)
            .Field("AspectRatio", &TextureMapperRawImage::AspectRatio)
            .Field("CheckResolutionPeriod", &TextureMapperRawImage::CheckResolutionPeriod);
    }

    // Puts the material and texture of `type` on the element; false without an element (or
    // without a ToF manager), so that the caller tries again.
    bool SetTextureAndMaterial();
    // Turns the element by the device orientation.
    void UpdateRotation();
    // Refreshes AspectRatio when due and resizes the element when needed; every frame.
    void UpdateImageSize();

    void OnDeviceOrientationChanged(std::int32_t previous, std::int32_t current);
    void OnStreamStarted(VantrixTofManager* sender, std::shared_ptr<Engine::Texture2D> depthTexture,
                         std::shared_ptr<Engine::Texture2D> confidenceTexture,
                         std::shared_ptr<const PointCloudData> pointCloudData);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Sets the picture one frame after enabling and whenever `type` changes, until stopped.
    Engine::Routine Process();

    // The raw image, the rectangles, the turn and the last parent size.
    RawImageElement element;
    // Frames since the last refresh of AspectRatio.
    std::int32_t checkResolutionCounter = 0;

private:
    Engine::Coroutine process_;
};

NLOHMANN_JSON_SERIALIZE_ENUM(TextureMapperRawImage::Type,
                             {{TextureMapperRawImage::Type::Depth, "Depth"},
                              {TextureMapperRawImage::Type::Confidence, "Confidence"}})

}  // namespace Vantrix::V0::Tof
