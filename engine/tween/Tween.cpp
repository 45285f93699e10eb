/*
 * Carries one animated value through its delay and loops to completion. Advance picks the clock,
 * waits out the delay, runs the begin callback once and passes the leftover time to Step, which
 * writes the eased value. Step and a completing Kill use Goto to land exactly on the end before
 * Finish reports it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Tween::Tween(float duration, Begin begin, Apply apply)
    : duration_(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f),
      begin_(std::move(begin)),
      apply_(std::move(apply)) {}

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = std::isfinite(seconds) ? std::max(0.0f, seconds) : 0.0f;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    // Any negative count becomes -1, and 0 becomes 1.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return *this;
}
Tween& Tween::SetTarget(Ref<Object> target) {
    target_ = target;
    // Kept apart from the reference, so a destroyed target can be told from a tween that had none.
    hasTarget_ = static_cast<bool>(target);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
}

float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    return loops_ < 0 ? INFINITY : duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops || duration_ <= 0) return elapsed_;
    const float loop = std::floor(elapsed_ / duration_);
    const float in = elapsed_ - loop * duration_;
    // The remainder at the very end would be 0, so the full length is returned: with duration 1
    // and 2 loops, 2 s gives 1 while 1.25 s gives 0.25.
    return (elapsed_ >= Duration() && elapsed_ > 0) ? duration_ : in;
}

float Tween::EasedAt(float elapsed) const {
    if (duration_ <= 0) {
        // With no length there is no progress to measure, so the end state is used: an even number
        // of Yoyo loops ends back at the start.
        const bool back = loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0;
        return Evaluate(ease_, back ? 0.0f : 1.0f);
    }
    const float total = Duration();
    float loop = std::floor(elapsed / duration_);
    float p = (elapsed - loop * duration_) / duration_;
    if (elapsed >= total) {  // the very end: the last loop at its end
        loop = static_cast<float>(loops_ - 1);
        p = 1;
    }
    // Yoyo with duration 1 at 1.25 s: loop 1, p 0.25, mirrored to 0.75 before easing, so the way
    // back retraces the same curve.
    const bool reverse = loopType_ == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1;
    return Evaluate(ease_, reverse ? 1 - p : p);
}

void Tween::Start() {
    if (started_) return;
    started_ = true;
    if (begin_) begin_();
}

void Tween::Goto(float elapsed) {
    if (hasTarget_ && !target_) return;
    Start();
    elapsed_ = std::clamp(elapsed, 0.0f, Duration());
    if (apply_) apply_(EasedAt(elapsed_));
}

void Tween::Finish() {
    // Set before the callback runs, so a Kill from inside it returns at once.
    active_ = false;
    completed_ = true;
    if (onComplete_) {
        auto cb = onComplete_;  // the callback may kill or replace this tween
        cb();
    }
}

bool Tween::Advance(float scaledDt, float unscaledDt) {
    if (!active_) return false;
    if (hasTarget_ && !target_) {
        active_ = false;
        return false;
    }
    if (paused_) return true;
    float dt = unscaled_ ? unscaledDt : scaledDt;
    if (!started_) {
        waited_ += dt;
        if (waited_ < delay_) return true;
        // Time past the delay is carried over: delay 0.1 with 0.12 waited runs 0.02 now.
        dt = waited_ - delay_;
        Start();
    }
    return Step(dt);
}

bool Tween::Step(float dt) {
    elapsed_ += dt;
    const float total = Duration();
    if (elapsed_ >= total) {
        Goto(total);
        Finish();
        return false;
    }
    if (apply_) apply_(EasedAt(elapsed_));
    return true;
}

void Tween::Kill(bool complete) {
    if (!active_) return;
    if (complete) {
        // An endless tween has no end to jump to, so it completes where it stands.
        if (loops_ >= 0) Goto(Duration());
        Finish();
    }
    active_ = false;
}

}  // namespace Engine
