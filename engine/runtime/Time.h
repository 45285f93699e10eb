#pragma once

namespace Engine {

// The engine's clock, in seconds. The player advances it by one step per frame: headless runs
// use a controllable clock that moves by exactly 1 / targetFrameRate per step (30 frames per
// second when no target is set), so every run is deterministic and tests step frames by hand.
//
// Values are those of the current frame and do not change during it. The getters may be read
// from any thread (they are atomics); the setters belong to the main thread.
class Time {
public:
    // Frames begun since the player booted; the first frame is 1, start-up code before it sees 0.
    static int frameCount();
    // Length of the current frame, scaled by timeScale and unscaled.
    static float deltaTime();
    static float unscaledDeltaTime();
    // Time at the start of the current frame since boot, scaled and unscaled.
    static float time();
    static double timeAsDouble();
    static float unscaledTime();
    static double unscaledTimeAsDouble();
    // Real seconds since boot. Headless, the controllable clock stands in for the wall clock.
    static float realtimeSinceStartup();
    static double realtimeSinceStartupAsDouble();

    // Scales deltaTime and time (0 freezes scaled time; unscaled and real time go on). A
    // negative value is refused with a logged error.
    static float timeScale();
    static void timeScale(float scale);

    // Frames per second the player aims at; -1 (the default) means the platform's 30.
    static int targetFrameRate();
    static void targetFrameRate(int fps);
    // The unscaled length of one headless step: 1 / targetFrameRate, or 1/30 s when unset.
    static double frameStep();

    // Length of one fixed (physics) step in scaled seconds, 0.02 by default. Each frame the
    // player runs as many fixed steps (FixedUpdate, then the physics step) as fit between the
    // last fixed time and the frame's time, so a fixed step never depends on the frame rate.
    // A frame longer than 1/3 s catches up only the last 1/3 s of fixed steps. A value that
    // is not above zero is refused with a logged error.
    static float fixedDeltaTime();
    static void fixedDeltaTime(float seconds);
    // Scaled time at which the latest fixed step began (what FixedUpdate sees).
    static float fixedTime();
    static double fixedTimeAsDouble();

private:
    friend class Player;
    // Back to boot state: frame 0, all clocks at 0, time scale 1, no target frame rate.
    static void Reset();
    // Starts the next frame, `unscaledDelta` seconds after the previous one.
    static void BeginFrame(double unscaledDelta);
    // Moves the fixed clock one step on when another step fits before the frame's time.
    static bool BeginFixedStep();
};

}  // namespace Engine
