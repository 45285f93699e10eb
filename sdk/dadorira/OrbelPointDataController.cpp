/*
 * A coroutine calls ProcessFrame once per frame, and ProcessFrame turns the current depth image
 * into a PointFrame for the listeners. Start launches the coroutine; after an app resume Update
 * launches a new one once the delay is over. The flags active_ and paused_ decide whether it keeps
 * running.
 */
#include "sdk/dadorira/OrbelPointDataController.h"

#include "engine/runtime/Time.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/Depth16.h"
#include "sdk/dadorira/BodyMaskHelper.h"

using Platform::DaDorira::ARSession;
using Platform::DaDorira::SessionStatus;
using Vantrix::ThirdParty::DaDoriraConnector::BodyMaskHelper;

namespace {
// Outside the 13-bit depth range (0 to 8191), so it cannot be mistaken for a measured depth.
constexpr std::int16_t kNoDepth = 32001;
}

void OrbelPointDataController::Start() { pollRoutine_ = StartCoroutine(Poll()); }

Engine::Routine OrbelPointDataController::Poll() {
    if (paused_) {
        co_await Engine::WaitForNextFrame{};
        co_return;
    }
    // Disabling ends this loop for good: OnEnable only sets the flag, and only Start and Update
    // launch the routine.
    while (active_) {
        const auto status = ARSession::Status();
        if (status == SessionStatus::RUNNING || status == SessionStatus::PAUSED) ProcessFrame();
        co_await Engine::WaitForNextFrame{};
    }
}

void OrbelPointDataController::Update() {
    // A resume at 10.0 s starts polling at the first update from 12.0 s on.
    if (resumePending_ && Engine::Time::time() >= resumeTime_ + resumeDelay_) {
        paused_ = false;
        resumePending_ = false;
        pollRoutine_ = StartCoroutine(Poll());
    }
}

void OrbelPointDataController::StopPolling() {
    if (pollRoutine_.IsRunning()) StopCoroutine(pollRoutine_);
    pollRoutine_ = {};
}

void OrbelPointDataController::OnApplicationPause(bool paused) {
    // Stopped on resume as well, so that the delayed restart never leaves two routines polling.
    StopPolling();
    if (paused) {
        paused_ = true;
    } else {
        resumeTime_ = Engine::Time::time();
        resumePending_ = true;
    }
}

void OrbelPointDataController::ProcessFrame() {
    // With FrameInterval 2 the counter goes 0, 1, 2 over two skipped calls and the third call is
    // processed. The counter restarts even if that call finds no image.
    if (frameCounter_ < FrameInterval) {
        ++frameCounter_;
        return;
    }
    frameCounter_ = 0;
    const auto frame = ARSession::CurrentFrame();
    const auto image = frame ? frame->AcquireDepthImage() : nullptr;
    if (!image) return;
    Depth_width = image->width;
    Depth_Height = image->height;
    const std::size_t count = static_cast<std::size_t>(Depth_width) * static_cast<std::size_t>(Depth_Height);
    if (Depth_width <= 0 || Depth_Height <= 0 || image->samples.size() < count) return;

    // New arrays for each frame, so a listener may keep a PointFrame without the next one
    // overwriting it.
    auto depth = std::make_shared<std::vector<std::int16_t>>(count);
    auto confidence = std::make_shared<std::vector<std::int16_t>>(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t s = image->samples[i];
        const auto code = Platform::DaDorira::Depth16::Confidence(s);
        (*depth)[i] = markLowConfidence && code == 1 ? kNoDepth
                                                     : static_cast<std::int16_t>(Platform::DaDorira::Depth16::Millimetres(s));
        (*confidence)[i] = static_cast<std::int16_t>(code);
    }

    std::shared_ptr<const std::vector<float>> mask;
    if (BodyMaskHelper::UseMask >= 1) {
        if (const auto published = BodyMaskHelper::PublishedMask()) {
            // The published copy carries its own size; the platform's buffer may be gone.
            Mask_width = published->width();
            Mask_height = published->height();
            mask = std::make_shared<const std::vector<float>>(published->Reduced(Depth_width, Depth_Height));
        }
    }
    if (!PointCloudDataRefresh.empty())
        PointCloudDataRefresh.Invoke(PointFrame(std::move(depth), std::move(confidence), std::move(mask)));
}
