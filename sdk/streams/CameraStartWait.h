#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/streams/StreamStartStatus.h"

namespace Vantrix::V0 {

// The wait of one camera's start for the other camera's (the device's camera start order:
// the ToF start waits for the colour stream with ColorToDepth, the colour start for the ToF
// stream with DepthToColor). It ends when the other stream has started (the core manager's
// ColorStarted or TofStarted), and also, so that no start waits for ever, when:
// - the other start failed (one begun since the wait began, or one under way when it began;
//   a failure older than the wait counts from the wait's second frame on, which gives a
//   restart in the same frame the time to begin);
// - the other camera's manager is gone, inactive or disabled;
// - the other start did not begin within NotBegunFrames engine frames;
// - the core manager is gone.
// A start under way is waited for without a limit (an outside depth source may take long).
//
//     CameraStartWait wait(StartCamera::Color);
//     co_await Engine::WaitUntil{wait.Done()};
//     if (!wait.OtherStarted()) { ManagerLog::Write(Warn, wait.GiveUpLine("Tof")); ... }
//
// Main thread (the predicate runs once per frame inside the waiting routine).
class CameraStartWait {
public:
    enum class Result : std::int32_t { Waiting, Started, Failed, Gone, NotBegun, NoCore };
    static constexpr int NotBegunFrames = 30;

    // Notes the other camera's start as it is now and the current frame.
    explicit CameraStartWait(StartCamera other);

    // The predicate of Engine::WaitUntil: true once the wait is over. Copies share the wait.
    std::function<bool()> Done() const;
    Result result() const { return state_->result; }
    bool OtherStarted() const { return state_->result == Result::Started; }

    // The Warn line of a wait that ended without the other stream:
    // "<Other> did not start; the <waiter> start ends without starting" for a failed start,
    // with the reason after the camera name for the other endings ("Color did not start (its
    // manager is gone); ...").
    std::string GiveUpLine(std::string_view waiter) const;

private:
    struct State {
        StartCamera other;
        std::uint64_t attempts = 0;
        StartOutcome outcome = StartOutcome::None;
        int firstFrame = 0;
        Result result = Result::Waiting;
    };
    static bool Check(State& state);

    std::shared_ptr<State> state_;
};

}  // namespace Vantrix::V0
