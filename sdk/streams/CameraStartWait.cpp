/*
 * Decides, one check per engine frame, whether a camera's start should go on waiting for the other
 * camera. The constructor takes a snapshot of the other start, and Check compares the present
 * state with it and stores the first ending it finds. The predicate and the wait object share that
 * State, so the result can be read once the routine resumes.
 */
#include "sdk/streams/CameraStartWait.h"

#include "engine/runtime/Time.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0 {
namespace {

bool CoreSaysStarted(const VantrixManager& core, StartCamera camera) {
    return camera == StartCamera::Tof ? core.TofStarted() : core.ColorStarted();
}

std::string_view CameraName(StartCamera camera) { return camera == StartCamera::Tof ? "Tof" : "Color"; }

}  // namespace

CameraStartWait::CameraStartWait(StartCamera other) : state_(std::make_shared<State>()) {
    state_->other = other;
    state_->attempts = StreamStartStatus::Attempts(other);
    state_->outcome = StreamStartStatus::Outcome(other);
    state_->firstFrame = Engine::Time::frameCount();
}

std::function<bool()> CameraStartWait::Done() const {
    // Captures the shared state and not `this`, so the predicate stays valid after the wait object
    // is gone.
    return [state = state_] { return Check(*state); };
}

bool CameraStartWait::Check(State& state) {
    // An ending is final: later changes of the other camera no longer alter the result.
    if (state.result != Result::Waiting) return true;
    VantrixManager* core = VantrixManager::Instance();
    const int frames = Engine::Time::frameCount() - state.firstFrame;
    const StartOutcome outcome = StreamStartStatus::Outcome(state.other);
    // Attempts going from 1 to 2 mean a new start. A start already under way leaves the count
    // alone, so the noted outcome covers that case.
    const bool begunSince = StreamStartStatus::Attempts(state.other) != state.attempts ||
                            state.outcome == StartOutcome::Starting;
    // The order decides when several endings hold at once: a stream that has started counts as
    // Started even if its manager is already gone.
    if (!core) {
        state.result = Result::NoCore;
    } else if (CoreSaysStarted(*core, state.other)) {
        state.result = Result::Started;
    } else if (outcome == StartOutcome::Failed && (begunSince || frames > 0)) {
        state.result = Result::Failed;
    } else if (!StreamStartStatus::Present(state.other)) {
        state.result = Result::Gone;
    } else if (outcome != StartOutcome::Starting && frames >= NotBegunFrames) {
        state.result = Result::NotBegun;
    }
    return state.result != Result::Waiting;
}

std::string CameraStartWait::GiveUpLine(std::string_view waiter) const {
    std::string line(CameraName(state_->other));
    line += " did not start";
    switch (state_->result) {
        case Result::Gone: line += " (its manager is gone or disabled)"; break;
        case Result::NotBegun:
            line += " (no start within " + std::to_string(NotBegunFrames) + " frames)";
            break;
        case Result::NoCore: line += " (the core manager is gone)"; break;
        default: break;
    }
    line += "; the ";
    line += waiter;
    line += " start ends without starting";
    return line;
}

}  // namespace Vantrix::V0
