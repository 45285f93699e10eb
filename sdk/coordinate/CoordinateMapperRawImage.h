#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "sdk/coordinate/CoordinateRequests.h"
#include "sdk/streams/RawImageElement.h"

namespace Vantrix::V0::Tof {
class DepthData;
class VantrixTofManager;
}

namespace Vantrix::V0::Coordinate {

class VantrixCoordinateManager;

// Shows the ToF depth picture re-projected into the colour camera's view on the raw image of
// its object: for every colour pixel the depth sample the coordinate manager maps there (32001
// where none does), as a 16-bit texture (RGBA4444 layout, point filtering, the samples' bytes
// unchanged; the material decodes them), turned with the device and sized to the colour
// picture's aspect ratio. Each frame takes one copy of the ToF samples; all buffers and the
// texture are kept and resized only when a size changes.
//
// Main thread only. Missing managers, depth data or calibration, a depth frame of the wrong
// size or no mapping skip the frame (the texture keeps its content); a failure of the mapping
// is logged at Error and the next frame is tried.
//
// The sample scenes' variant (sdk/dadorira) derives from this view and keeps its fitting, its
// mapping rule and its texture upload; it changes only when and how the mapping runs.
class CoordinateMapperRawImage : public Engine::Component {
public:
    static constexpr std::int16_t NoDepth = 32001;

    // Editor-set.
    bool AutoRotation = true;
    bool Maximize = false;
    // Colour width / height, from the calibration.
    float AspectRatio = 1.333f;

    // Also the fields of derived views (T).
    template <class T>
    static void DeclareFields(Engine::FieldList<T>& f) {
        f.Field("AutoRotation", &CoordinateMapperRawImage::AutoRotation)
            .Field("Maximize", &CoordinateMapperRawImage::Maximize)
            .Field("AspectRatio", &CoordinateMapperRawImage::AspectRatio);
    }

    void UpdateRotation();
    void UpdateImageSize();
    // One mapping: the depth picture in colour pixels into the texture.
    void ProcessCoordinate();

    std::shared_ptr<Engine::Texture2D> DepthTexture() const { return depthTexture; }
    const std::vector<std::int16_t>& MappedDepth() const { return depthTextureBuffer; }
    // The element's turn in degrees.
    std::int32_t ImageRotation() const { return element.imageRotation; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // What a mapping needs: the current ToF frame and the calibration; none when a manager,
    // the frame or the calibration is missing.
    struct MappingInput {
        std::shared_ptr<const Tof::DepthData> depth;
        std::shared_ptr<Tof::CalibrationSettingsProperty> settings;
    };
    static std::optional<MappingInput> CurrentInput();

    // The raw image, its rectangles and an empty texture (point filtering when asked).
    void FindElement(bool pointFiltering);
    // Fills depthTextureBuffer (colour size) with the sample of `samples` that each of
    // `points` names, NoDepth for (-1, -1) or an index outside `samples`. False, leaving the
    // buffer as it was, when `points` does not hold one point per colour pixel.
    bool MapDepth(const std::vector<DepthPointProperty>& points, const std::vector<std::int16_t>& samples,
                  int depthWidth, int colorWidth, int colorHeight);
    // Puts depthTextureBuffer on the raw image through the kept texture.
    void ShowMappedDepth(int colorWidth, int colorHeight);
    std::shared_ptr<Engine::Texture2D> ShortToTexture2D(const std::vector<std::int16_t>& samples, int width, int height);

    RawImageElement element;

private:
    void OnDeviceOrientationChanged(std::int32_t previous, std::int32_t current);
    Engine::Routine Process();

    std::int32_t latestColorHeight = 0, latestColorWidth = 0;
    std::shared_ptr<Engine::Texture2D> depthTexture;
    std::vector<std::int16_t> depthTextureBuffer;
    std::vector<std::uint8_t> depthTextureData;
    std::vector<std::int16_t> depthBuffer;
};

}  // namespace Vantrix::V0::Coordinate
