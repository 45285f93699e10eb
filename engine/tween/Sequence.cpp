/*
 * Plays tweens and callbacks along one timeline. The building calls place parts at a start time
 * and extend end_; Step and Goto set the elapsed time, which Drive turns into each tween's local
 * time.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/tween/Tweens.h"

namespace Engine {

Sequence::Sequence() : Tween(0, nullptr, nullptr) { ease_ = Ease::Linear; }

void Sequence::Place(float at, const std::shared_ptr<Tween>& t) {
    if (!t || t.get() == this) return;
    Tweens::Adopt(t);
    parts_.push_back({at, t, nullptr, false});
    end_ = std::max(end_, at + t->delay() + t->Duration());
    duration_ = end_;
}

Sequence& Sequence::Append(const std::shared_ptr<Tween>& t) {
    // Remembered so that Join starts beside this tween. Appending 1 s, joining 2 s and appending
    // again, without delays, gives starts 0, 0 and 2.
    lastStart_ = end_;
    Place(end_, t);
    return *this;
}

Sequence& Sequence::Join(const std::shared_ptr<Tween>& t) {
    Place(lastStart_, t);
    return *this;
}

Sequence& Sequence::Insert(float at, const std::shared_ptr<Tween>& t) {
    Place(std::max(0.0f, at), t);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    end_ += std::max(0.0f, seconds);
    duration_ = end_;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    parts_.push_back({end_, nullptr, std::move(callback), false});
    return *this;
}

void Sequence::Drive(float elapsed) {
    // Parts in the order they were added; each part runs from its place once reached.
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        if (p.done || elapsed < p.at) continue;
        if (p.callback) {
            // Marked before the call, so a callback that seeks this sequence does not run itself
            // again.
            p.done = true;
            // The copy stays alive if the callback adds parts and parts_ reallocates, which would
            // leave p dangling.
            auto cb = p.callback;
            cb();
            continue;
        }
        if (!p.tween->IsActive()) {
            p.done = true;
            continue;
        }
        const float local = elapsed - p.at - p.tween->delay();
        if (local < 0) continue;
        if (local >= p.tween->Duration()) {
            p.done = true;
            p.tween->Kill(true);
        } else {
            p.tween->Goto(local);
        }
    }
}

void Sequence::Goto(float elapsed) {
    Start();
    elapsed_ = std::clamp(elapsed, 0.0f, end_);
    Drive(elapsed_);
}

bool Sequence::Step(float dt) {
    // Capped at end_, so a long frame still drives the last parts before Finish.
    elapsed_ = std::min(elapsed_ + dt, end_);
    Drive(elapsed_);
    if (elapsed_ >= end_) {
        Finish();
        return false;
    }
    return true;
}

}  // namespace Engine
