#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "sdk/streams/RawImageElement.h"

namespace Vantrix::V0::Tof {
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
class CoordinateMapperRawImage : public Engine::Component {
public:
    static constexpr std::int16_t NoDepth = 32001;

    // Editor-set.
    bool AutoRotation = true;
    bool Maximize = false;
    // Colour width / height, from the calibration.
    float AspectRatio = 1.333f;

    static void DeclareFields(Engine::FieldList<CoordinateMapperRawImage>& f);

    void UpdateRotation();
    void UpdateImageSize();
    // One mapping: the depth picture in colour pixels into the texture.
    void ProcessCoordinate();

    std::shared_ptr<Engine::Texture2D> DepthTexture() const { return depthTexture; }
    const std::vector<std::int16_t>& MappedDepth() const { return depthTextureBuffer; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnDeviceOrientationChanged(std::int32_t previous, std::int32_t current);
    Engine::Routine Process();
    std::shared_ptr<Engine::Texture2D> ShortToTexture2D(const std::vector<std::int16_t>& samples, int width, int height);

    RawImageElement element;
    std::int32_t latestColorHeight = 0, latestColorWidth = 0;
    std::shared_ptr<Engine::Texture2D> depthTexture;
    std::vector<std::int16_t> depthTextureBuffer;
    std::vector<std::uint8_t> depthTextureData;
    std::vector<std::int16_t> depthBuffer;
};

}  // namespace Vantrix::V0::Coordinate
