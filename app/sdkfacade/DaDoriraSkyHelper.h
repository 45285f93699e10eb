#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/sdkfacade/ColorFrameTypes.h"
#include "app/sdkfacade/SDKScreenConfig.h"
#include "app/sdkfacade/SkyData.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace KvApp::SDK {

class ColorDataHelper;
class SkySegmenter;

// The DA Dorira counterpart of VantrixSkyHelper: once per frame (main thread) it takes the
// newest picture of the ColorDataHelper on its scene object, uploads it (or, in that
// component's YUV mode, its planes) into textures, runs the sky segmenter on the 256 x 144
// network input and publishes a new SkyData record with the picture, the mask and the mask's
// rectangle of the picture. A picture is segmented once. Nothing in the facade starts it: a
// scene binds StartStream and CloseStream to its own events; after the app's return from the
// background it starts again by itself 2 s later with SDKManager's current configuration.
class DaDoriraSkyHelper : public Engine::Component {
public:
    DaDoriraSkyHelper();
    ~DaDoriraSkyHelper() override;

    // Does nothing unless config->Sky; otherwise keeps the configuration, finds the colour
    // component, makes a segmenter if there is none and switches the colour component on.
    void StartStream(const std::shared_ptr<const SDKScreenConfig>& config);
    // Drops the segmenter and switches the colour component off. The argument is not used.
    void CloseStream(const std::shared_ptr<const SDKScreenConfig>& config = nullptr);
    bool running() const { return running_; }

    // The record of the last publication; none when there was no colour picture. Replaced
    // whole at every publication (not in the colour component's YUV mode).
    std::shared_ptr<SkyData> skyDatas() const { return skyDatas_; }

    // The textures the component fills (main thread).
    const std::shared_ptr<Engine::Texture2D>& colorTexture() const { return colorTexture_; }
    const std::shared_ptr<Engine::Texture2D>& maskTexture() const { return maskTexture_; }
    const std::shared_ptr<Engine::Texture2D>& yTexture() const { return yTexture_; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    ColorDataHelper* FindColorHelper();
    void UploadYuvAndSegment(const ColorPicture& picture);
    void UploadRgbAndSegment(const ColorPicture& picture);
    void Segment(std::span<const std::uint8_t> input);
    void MaskToTexture();
    void PublishSkyData(const ColorPicture& picture);

    std::shared_ptr<const SDKScreenConfig> config_;
    Engine::Ref<ColorDataHelper> colorHelper_;
    std::unique_ptr<SkySegmenter> segmenter_;
    std::shared_ptr<SkyData> skyDatas_;
    bool running_ = false;
    bool segmented_ = false;
    bool paused_ = false;
    bool resumed_ = false;
    float resumeTimer_ = 0;
    std::uint64_t lastSequence_ = 0;
    std::shared_ptr<const ColorPicture> lastPicture_;
    int frameWidth_ = 0, frameHeight_ = 0;
    // The mask's rectangle in the picture.
    int maskX_ = 0, maskY_ = 0, maskW_ = 0, maskH_ = 0;
    std::vector<float> maskValues_;
    std::shared_ptr<std::vector<std::uint8_t>> maskBytes_;
    std::shared_ptr<Engine::Texture2D> yTexture_, uTexture_, vTexture_, colorTexture_, maskTexture_;
};

}  // namespace KvApp::SDK
