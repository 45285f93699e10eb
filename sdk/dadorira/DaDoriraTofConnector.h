#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "sdk/tof/IExternalStreamSource.h"
#include "sdk/tof/TofFunctionStreamDelegate.h"
#include "sdk/tof/TofProperties.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The connector's version, as the SDK sample shows it.
inline constexpr std::string_view DaDoriraConnectorVersion = "2.1.0";

// Feeds the AR platform's depth images to the ToF manager as an external function stream. Once
// the session runs it learns the colour and depth sizes; when the ToF manager starts its stream
// it hands over the calibration, the intrinsics and the native callback and answers with the
// external-function configuration (uid -9997); after every frame (main thread) it copies the
// newest depth image through the platform's native entry points into a shared buffer and
// signals the SDK, whose stream thread then pulls the buffer through the callback.
//
// Threads: everything runs on the main thread except TofDaDoriraCallback (the SDK's stream
// thread). The shared buffer, its size and time stamp are guarded by one lock on both sides,
// so a copy in never overlaps a copy out and the time stamp handed out belongs to the bytes.
// When the platform's depth size changes (another configuration), the connector takes the new
// size and restarts the ToF stream. Before it is destroyed it withdraws the callback (waiting
// for a running call) and stops the ToF stream it feeds.
class DaDoriraTofConnector : public Engine::Component, public IExternalStreamSource {
public:
    ~DaDoriraTofConnector() override;

    // IExternalStreamSource (main thread).
    std::shared_ptr<V0::Tof::CameraConfigurationProperty> StartStream(
        std::shared_ptr<V0::Tof::CameraConfigurationProperty> configuration) override;
    Engine::Routine WaitForStreamStart() override;
    void StopStream() override;

    bool Started() const { return started_; }

    // The SDK's depth-frame callback (TofFunctionStreamDelegate): fills `dataArray` with the
    // last copied image (width x height 16-bit samples) and its time stamp. False, leaving both
    // alone, without a buffer, before the first copy, with a buffer of the wrong length, or
    // once the connector withdrew it.
    static bool TofDaDoriraCallback(std::int64_t* timestamp, void* dataArray);

    // The shared depth state (tests).
    static std::int32_t DepthWidth();
    static std::int32_t DepthHeight();
    static std::int64_t LastTimestamp();
    // Forgets the shared state, as at program start (tests).
    static void ResetSharedState();

    // After every frame: copies a new depth image (true) or not (false). Main thread.
    bool AcquireDepthFrame();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine ConfigureWhenReady();
    void OnSessionUpdated();
    static std::string DepthCameraId();
    void Withdraw();

    std::shared_ptr<V0::Tof::FunctionStreamParametersProperty> functionStreamParameters_ =
        std::make_shared<V0::Tof::FunctionStreamParametersProperty>();
    bool started_ = false;
    bool subscribed_ = false;
    bool withdrawn_ = false;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
