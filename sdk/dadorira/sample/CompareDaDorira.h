#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Published.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/tof/DepthData.h"

namespace Vantrix::V0::Tof {
class VantrixTofManager;
}

namespace Vantrix::V0::DaDorira::Sample {

// The sample's debug view of depth agreement: each frame it compares the platform's DEPTH16
// image with the newest ToF depth frame sample by sample on their low 13 bits (millimetres),
// skipping ToF samples equal to the device's invalid depth value, sums the absolute
// differences (TotalDifference), shows the sum in `differenceText` and the differences times
// DisplayMultiplier in `differenceImage` (a 16-bit texture, RGBA4444 layout, `displayMaterial`).
// Buffers of different lengths are compared over what both hold, and the text says so.
// The invalid value comes from the device attributes at the first run: `depthInvalidValueTo`
// when `useDepthInvalidValueConvert` is "true", else `depthInvalidValueFrom`; 32001 when they
// cannot be read.
//
// Threads: the ToF frame handler (added while enabled) runs on the ToF stream's thread and only
// publishes the frame's depth data; everything else runs on the main thread.
class CompareDaDorira : public Engine::Component {
public:
    static constexpr std::int32_t kDefaultInvalidDepth = 32001;
    static constexpr std::uint16_t kDepthMask = 8191;

    std::shared_ptr<Engine::Material> displayMaterial;
    Engine::Ref<Engine::RawImage> differenceImage;
    Engine::Ref<Engine::Text> differenceText;

    static void DeclareFields(Engine::FieldList<CompareDaDorira>& f) {
        f.Field("displayMaterial", &CompareDaDorira::displayMaterial)
            .Field("differenceImage", &CompareDaDorira::differenceImage)
            .Field("differenceText", &CompareDaDorira::differenceText);
    }

    float DisplayMultiplier() const { return displayMultiplier_; }
    void DisplayMultiplier(float value) { displayMultiplier_ = value; }
    std::int64_t TotalDifference() const { return totalDifference_; }
    std::int32_t InvalidDepthValue() const { return invalidDepth_; }
    const std::vector<std::int16_t>& Differences() const { return differences_; }
    // What the ToF frame handler does: publishes a frame's depth for the next comparison. Any
    // thread.
    void PublishTofDepth(std::shared_ptr<const V0::Tof::DepthData> depth) { latestTof_.store(std::move(depth)); }

    // The invalid depth value of a device attribute text (its enclosing brackets, spaces and
    // line ends trimmed); 32001 when it cannot be read.
    static std::int32_t InvalidDepthOf(const std::string& deviceAttributes);
    // One comparison: returns the sum and fills `differences` (the length of `daDorira`); only the
    // first min(lengths) samples are compared, the rest get 0. Sets `compared` to that count.
    static std::int64_t Compare(const std::vector<std::int16_t>& tof, const std::vector<std::uint16_t>& daDorira,
                                std::int32_t invalidDepth, float multiplier, std::vector<std::int16_t>& differences,
                                std::size_t& compared);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnTofFrame(V0::Tof::VantrixTofManager* sender);
    void Show(std::int32_t width, std::int32_t height);

    float displayMultiplier_ = 1.0f;
    std::int64_t totalDifference_ = 0;
    std::int32_t invalidDepth_ = kDefaultInvalidDepth;
    bool listening_ = false;
    Engine::Published<const V0::Tof::DepthData> latestTof_;
    std::vector<std::uint16_t> daDoriraSamples_;
    std::vector<std::int16_t> differences_;
    std::shared_ptr<Engine::Texture2D> differenceTexture_;
};

}  // namespace Vantrix::V0::DaDorira::Sample
