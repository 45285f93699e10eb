/*
 * Advances the frame clocks and the fixed-step clock, all held in one shared set of atomics.
 * BeginFrame adds the frame's length to unscaled and real time and its scaled length to scaled
 * time. BeginFixedStep then moves the fixed clock towards that scaled time by one step per call,
 * so it belongs after BeginFrame and is repeated until it returns false. Sums are kept as doubles;
 * the float getters narrow them only on reading.
 */
#include "engine/runtime/Time.h"

#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/Console.h"

namespace Engine {
namespace {

struct Clock {
    std::atomic<int> frameCount{0};
    std::atomic<double> delta{0.0};
    std::atomic<double> unscaledDelta{0.0};
    std::atomic<double> time{0.0};
    std::atomic<double> unscaledTime{0.0};
    std::atomic<double> realtime{0.0};
    std::atomic<float> timeScale{1.0f};
    std::atomic<int> targetFrameRate{-1};
    std::atomic<double> fixedDelta{0.02};
    std::atomic<double> fixedTime{0.0};
};

Clock& clock() {
    static Clock c;
    return c;
}

// Relaxed order keeps each value whole but orders nothing between them: another thread may see the
// new frameCount beside the old time.
constexpr auto kRelaxed = std::memory_order_relaxed;
constexpr double kMaxFixedCatchUp = 1.0 / 3.0;

}  // namespace

int Time::frameCount() { return clock().frameCount.load(kRelaxed); }
float Time::deltaTime() { return static_cast<float>(clock().delta.load(kRelaxed)); }
float Time::unscaledDeltaTime() { return static_cast<float>(clock().unscaledDelta.load(kRelaxed)); }
float Time::time() { return static_cast<float>(timeAsDouble()); }
double Time::timeAsDouble() { return clock().time.load(kRelaxed); }
float Time::unscaledTime() { return static_cast<float>(unscaledTimeAsDouble()); }
double Time::unscaledTimeAsDouble() { return clock().unscaledTime.load(kRelaxed); }
float Time::realtimeSinceStartup() { return static_cast<float>(realtimeSinceStartupAsDouble()); }
double Time::realtimeSinceStartupAsDouble() { return clock().realtime.load(kRelaxed); }
float Time::timeScale() { return clock().timeScale.load(kRelaxed); }

void Time::timeScale(float scale) {
    // Written as a negation so that NaN, which fails the comparison, is refused too; the old scale
    // then stays.
    if (!(scale >= 0.0f)) {
        Console::LogError("Time.timeScale must be zero or positive; got " + std::to_string(scale));
        return;
    }
    clock().timeScale.store(scale, kRelaxed);
}

int Time::targetFrameRate() { return clock().targetFrameRate.load(kRelaxed); }
void Time::targetFrameRate(int fps) {
    clock().targetFrameRate.store(fps <= 0 ? -1 : fps, kRelaxed);
}

double Time::frameStep() {
    int fps = targetFrameRate();
    return 1.0 / (fps > 0 ? fps : 30);
}

float Time::fixedDeltaTime() { return static_cast<float>(clock().fixedDelta.load(kRelaxed)); }

void Time::fixedDeltaTime(float seconds) {
    // A zero step would leave the fixed clock where it is, and BeginFixedStep would return true
    // without end.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Console::LogError("Time.fixedDeltaTime must be above zero; got " + std::to_string(seconds));
        return;
    }
    clock().fixedDelta.store(seconds, kRelaxed);
}

float Time::fixedTime() { return static_cast<float>(fixedTimeAsDouble()); }
double Time::fixedTimeAsDouble() { return clock().fixedTime.load(kRelaxed); }

bool Time::BeginFixedStep() {
    Clock& c = clock();
    // With step 0.02, now 1.0 and fixed 0.0, the gap exceeds 0.353, so fixed jumps to about 0.667
    // and sixteen calls return true before the next step would pass now.
    const double step = c.fixedDelta.load(kRelaxed);
    const double now = c.time.load(kRelaxed);
    double fixed = c.fixedTime.load(kRelaxed);
    // A long frame catches up at most kMaxFixedCatchUp seconds; the rest is dropped, so one
    // stalled frame does not turn into thousands of physics steps.
    if (now - fixed > kMaxFixedCatchUp + step) fixed = now - kMaxFixedCatchUp;
    const double next = fixed + step;
    // A little slack so that frames of exactly N fixed steps run N steps despite rounding.
    if (next > now + step * 1e-6) return false;
    c.fixedTime.store(next, kRelaxed);
    return true;
}

void Time::Reset() {
    Clock& c = clock();
    c.frameCount.store(0, kRelaxed);
    c.delta.store(0.0, kRelaxed);
    c.unscaledDelta.store(0.0, kRelaxed);
    c.time.store(0.0, kRelaxed);
    c.unscaledTime.store(0.0, kRelaxed);
    c.realtime.store(0.0, kRelaxed);
    c.timeScale.store(1.0f, kRelaxed);
    c.targetFrameRate.store(-1, kRelaxed);
    c.fixedDelta.store(0.02, kRelaxed);
    c.fixedTime.store(0.0, kRelaxed);
}

void Time::BeginFrame(double unscaledDelta) {
    Clock& c = clock();
    // A negative or NaN length counts as an empty frame, so the clocks can't run backwards.
    if (!(unscaledDelta >= 0.0)) unscaledDelta = 0.0;
    // The scale is read once here, so a change made mid-frame counts from the next frame: 0.1 s at
    // scale 0.5 adds 0.05 to time.
    double scaled = unscaledDelta * c.timeScale.load(kRelaxed);
    c.frameCount.fetch_add(1, kRelaxed);
    c.unscaledDelta.store(unscaledDelta, kRelaxed);
    c.delta.store(scaled, kRelaxed);
    c.unscaledTime.store(c.unscaledTime.load(kRelaxed) + unscaledDelta, kRelaxed);
    c.time.store(c.time.load(kRelaxed) + scaled, kRelaxed);
    c.realtime.store(c.realtime.load(kRelaxed) + unscaledDelta, kRelaxed);
}

}  // namespace Engine
