#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "app/sdkfacade/ISkyHelper.h"
#include "app/sdkfacade/SkyData.h"
#include "app/sdkfacade/sky/SkyCrop.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Delegate.h"
#include "engine/core/Published.h"
#include "engine/scene/Component.h"

namespace Vantrix::V0::Color {
class VantrixColorManager;
}

namespace KvApp::SDK {

class SkySegmenter;

// Sky segmentation of the depth SDK's colour frames. On every colour frame (the framework's
// thread) it copies the RGB frame, runs the sky segmenter on it and publishes the frame and
// its mask together as one new object; once per frame on the main thread it uploads the newest
// pair into two textures and publishes a new SkyData record (picture, mask and the mask's
// rectangle of the picture), which SDKManager::SkyData hands to the scenes. SDKManager starts
// it after the streams are up and closes it with them.
//
// Threads: the frame handler holds the frame side's lock for the copy and the segmentation;
// StartStream, CloseStream and pause take it to make or drop the segmenter, so a frame being
// segmented finishes first and a later one finds none and is skipped. The frame side is shared
// with the handler, so a frame raised while the component goes touches only that.
class VantrixSkyHelper : public Engine::Component, public ISkyHelper {
public:
    VantrixSkyHelper();
    ~VantrixSkyHelper() override;

    // Does nothing unless config->Sky; otherwise keeps it, makes a segmenter if there is none,
    // starts segmenting and replaces skyDatas by a new, empty record. Main thread.
    void StartStream(const std::shared_ptr<const SDKScreenConfig>& config) override;
    // Drops the segmenter and stops segmenting. Main thread.
    void CloseStream() override;
    std::shared_ptr<SkyData> skyDatas() const override { return skyDatas_; }
    bool running() const;

    // The frame handler, registered with the colour manager's OnFrameArrived when the component
    // starts; exposed for tests that raise frames themselves. Any thread.
    void OnColorFrameArrived(Vantrix::V0::Color::VantrixColorManager* sender);

protected:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

public:
    // One frame and its mask, as the frame thread publishes them (immutable).
    struct Segmented {
        int width = 0, height = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> colorBytes;
        std::shared_ptr<const std::vector<std::uint8_t>> maskBytes;
        SkyCrop crop;
    };
    struct FrameSide;

private:
    void Upload(const Segmented& segmented);

    std::shared_ptr<FrameSide> side_;
    Engine::Delegate<void(Vantrix::V0::Color::VantrixColorManager*)> handler_;
    bool subscribed_ = false;
    std::shared_ptr<const SDKScreenConfig> config_;
    std::shared_ptr<SkyData> skyDatas_;
    std::shared_ptr<const Segmented> shown_;
    bool started_ = false;
    bool paused_ = false;
    bool resumed_ = false;
    std::shared_ptr<Engine::Texture2D> colorTexture_, maskTexture_;
};

}  // namespace KvApp::SDK
