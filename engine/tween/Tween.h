#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Ref.h"
#include "engine/tween/Ease.h"

namespace Engine {

enum class LoopType { Restart, Yoyo };

// One animated value: after `delay` seconds it runs `duration` seconds, easing progress
// through `ease` (kDefaultEase unless set) into its setter, `loops` times (-1: forever;
// Yoyo loops go back and forth, each way counting as one loop), then calls its completion.
// Tweens run by themselves once made (Tweens::...), advanced once per frame on the engine
// clock (scaled time unless SetUpdate(true)); the start value is read when the delay has
// passed. A tween whose target object has been destroyed ends without completing. Keep the
// shared pointer to control it; dropping it does not stop it. Main thread only.
class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Apply = std::function<void(float eased)>;
    using Begin = std::function<void()>;

    Tween(float duration, Begin begin, Apply apply);
    virtual ~Tween() = default;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetTarget(Ref<Object> target);
    Tween& OnComplete(std::function<void()> callback);

    // Stops it; with `complete` it first jumps to its end state and calls its completion.
    void Kill(bool complete = false);
    // Jumps to the end state and completes.
    void Complete() { Kill(true); }
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && !paused_ && started_; }
    bool IsComplete() const { return completed_; }
    float Duration(bool includeLoops = true) const;
    // Seconds run since the delay ended, over every loop (includeLoops) or in this loop.
    float Elapsed(bool includeLoops = true) const;
    float delay() const { return delay_; }
    Ease ease() const { return ease_; }
    int loops() const { return loops_; }

    // Moves the tween on by dt seconds (the tween runner calls this). Returns false once it
    // has ended.
    bool Advance(float scaledDt, float unscaledDt);
    bool unscaled() const { return unscaled_; }
    // Sets the state at `elapsed` seconds past the delay (sequences drive children by this).
    virtual void Goto(float elapsed);

protected:
    // Runs `dt` seconds past the delay; false once the end is reached (then completed).
    virtual bool Step(float dt);
    virtual void Finish();
    void Start();
    float EasedAt(float elapsed) const;

    float duration_;
    float delay_ = 0;
    Ease ease_ = kDefaultEase;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    bool unscaled_ = false;
    Ref<Object> target_;
    bool hasTarget_ = false;
    std::function<void()> onComplete_;
    Begin begin_;
    Apply apply_;
    float waited_ = 0;
    float elapsed_ = 0;
    bool started_ = false;
    bool active_ = true;
    bool paused_ = false;
    bool completed_ = false;
};

}  // namespace Engine
