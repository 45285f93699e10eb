#pragma once

#include <string>

#include "engine/runtime/Event.h"

namespace Engine {

// The progress of an asynchronous engine operation (scene load or unload). Read it from the
// main thread, poll it each frame or co_await it in a routine (as a shared pointer).
class AsyncOperation {
public:
    bool isDone() const { return done_; }
    // 0 when queued, 0.9 when a scene load has read and checked its file and waits to be
    // activated, 1 when done.
    float progress() const { return progress_; }
    // A scene load stops at 0.9 while this is false and activates once it is set again;
    // later scene operations wait behind it.
    bool allowSceneActivation() const { return allowSceneActivation_; }
    void allowSceneActivation(bool value) { allowSceneActivation_ = value; }
    // Why it failed (already logged), or empty. A failed operation is done.
    const std::string& error() const { return error_; }

    // Raised once on the main thread when the operation is done (also when it failed).
    Event<void(AsyncOperation&)> completed;

    // Engine use: the operation's owner advances it.
    void SetProgress(float value) { progress_ = value; }
    void Finish(std::string error = {});

private:
    bool done_ = false;
    float progress_ = 0.0f;
    bool allowSceneActivation_ = true;
    std::string error_;
};

}  // namespace Engine
