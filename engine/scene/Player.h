#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/Event.h"

namespace Engine {

namespace detail {
class World;
}

struct PlayerConfig {
    // Loaded at boot (single, at once) when set; otherwise an empty scene "Untitled" is made.
    std::string firstScene;
    // Frames per second of a headless step; 0 leaves Time's default (30).
    int targetFrameRate = 0;
};

// The headless main loop. One player runs at a time, on the thread that boots it (the main
// thread). Each Step runs one frame on the controllable clock, in this order:
//   1. the clock advances by one step (Time::frameStep(), or the given length);
//   2. main-thread posts (SynchronizationContext) run in order;
//   3. queued scene loads and unloads apply (SceneManager);
//   4. Start for components that have not started;
//   4b. fixed steps that fit into the frame (Time::fixedDeltaTime): FixedUpdate, then the
//      physics step (the hook set with SetFixedStepHook);
//   5. Update;
//   6. routines waiting for the next frame, frames, seconds, a condition or an operation;
//   7. LateUpdate;
//   8. OnRender handlers (the renderer hooks in here);
//   9. routines waiting for the end of the frame;
//  10. OnEndOfFrame;
//  11. deferred destroys that are due; memory of destroyed objects is released.
class Player {
public:
    Player();
    ~Player();  // quits first when still running
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Fresh clock, scenes and main-thread context. False (logged) when another player runs or
    // the first scene fails to load (the player then runs with an empty scene).
    bool Boot(const PlayerConfig& config = {});

    // One frame. False (and nothing happens) before Boot, after Quit or while paused.
    bool Step();
    // One frame of the given unscaled length in seconds (a long or short frame).
    bool Step(double unscaledSeconds);
    // Steps up to `frames` frames; stops early at a quit. Returns the frames run.
    int RunFrames(int frames);
    // Steps the frames that cover `seconds` of unscaled time at the current frame step.
    int RunSeconds(double seconds);
    // Steps until `done()` holds (checked before each frame), at most `maxFrames` frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames);

    // The app goes to the background: OnApplicationFocus(false), then OnApplicationPause(true);
    // frames stop. Resume: OnApplicationPause(false), then OnApplicationFocus(true).
    void Pause();
    void Resume();
    bool paused() const { return paused_; }

    // OnApplicationQuit to components of active objects, then every scene is destroyed
    // (OnDisable, OnDestroy), posts are dropped and the player stops.
    void Quit();
    bool running() const { return booted_; }

    // The running player, or null.
    static Player* Current();
    // For app code (the platform's Application.Quit): the running player quits at the end of
    // the current frame, or of the next frame when called outside one.
    static void RequestQuit();

    // Raised once per frame on the main thread right after the clock advanced, before the
    // posts and the update (input takes the frame's touches and keys here).
    Event<void()> OnBeginFrame;
    // Raised once per frame on the main thread in the render slot.
    Event<void()> OnRender;

    // The physics layer's step, run after FixedUpdate in every fixed step with the step's
    // length in seconds. One hook per process (a later call replaces it; null removes it).
    using FixedStepHook = void (*)(float stepSeconds);
    static void SetFixedStepHook(FixedStepHook hook);

private:
    bool booted_ = false;
    bool paused_ = false;
    bool inFrame_ = false;
    std::unique_ptr<detail::World> world_;
};

}  // namespace Engine
