/*
 * Builds alpha tweens for a CanvasGroup and keeps them in one static slot per kind of animation.
 * Each start method finishes what its slot holds, stores its own tween or sequence there and hooks
 * Finisher to the completion. Finisher's callback ends by destroying the animator, so a later
 * animation needs a new component.
 */
#include "app/shell/SceneUIAnimator.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweens.h"

namespace Common {
namespace {

// Alpha goes to 0 before activation, so the group does not turn active at its old alpha.
void Appear(Engine::CanvasGroup& group) {
    group.alpha = 0.0f;
    group.gameObject().SetActive(true);
}

std::shared_ptr<Engine::Tween> FadeTo(Engine::CanvasGroup& group, float alpha, float duration,
                                      float delay) {
    auto t = Engine::Tweens::Fade(group, alpha, duration);
    t->SetDelay(delay);
    return t;
}

}  // namespace

void SceneUIAnimator::Finish(std::shared_ptr<Engine::Tween>& running) {
    // Taken first: its completion may start the next animation of this kind.
    auto previous = std::move(running);
    if (previous && previous->IsActive()) previous->Kill(true);
}

std::function<void()> SceneUIAnimator::Finisher(Done done) {
    // If the animator is destroyed before the tween completes, the Ref reads null and done is not
    // called.
    Engine::Ref<SceneUIAnimator> self = this;
    return [self, done = std::move(done)] {
        SceneUIAnimator* me = self.get();
        if (!me) return;
        // done runs before Destroy because it receives the animator by reference.
        if (done) done(*me);
        Engine::Object::Destroy(me);
    };
}

SceneUIAnimator* SceneUIAnimator::Show(Engine::CanvasGroup& group, float delay, Done done) {
    Appear(group);
    Finish(fadeTween);
    fadeTween = FadeTo(group, 1.0f, kFadeDuration, delay);
    fadeTween->OnComplete(Finisher(std::move(done)));
    return this;
}

// Unlike the other start methods it skips Appear, so the group's alpha is not reset first and an
// inactive group is not activated.
SceneUIAnimator* SceneUIAnimator::Hide(Engine::CanvasGroup& group, float delay, Done done) {
    Finish(fadeTween);
    fadeTween = FadeTo(group, 0.0f, kFadeDuration, delay);
    fadeTween->OnComplete(Finisher(std::move(done)));
    return this;
}

SceneUIAnimator* SceneUIAnimator::ShowAndHide(Engine::CanvasGroup& group, float hold,
                                              float delayIn, float delayHold, float delayOut,
                                              Done done) {
    Appear(group);
    Finish(showAndHideSequence);
    auto seq = Engine::Tweens::MakeSequence();
    int tick = 0;
    // A pure timer: it animates an integer from 0 to 0 and its setter ignores the value, so only
    // the duration counts. With hold 2 and no delays the sequence lasts 0.5 + 2 + 0.5 = 3 s.
    auto wait = Engine::Tweens::ToInt([tick] { return tick; }, [](int) {}, 0, hold);
    wait->SetDelay(delayHold);
    seq->Append(FadeTo(group, 1.0f, kFadeDuration, delayIn))
        .Append(wait)
        .Append(FadeTo(group, 0.0f, kFadeDuration, delayOut));
    seq->OnComplete(Finisher(std::move(done)));
    showAndHideSequence = seq;
    return this;
}

SceneUIAnimator* SceneUIAnimator::Blink(Engine::CanvasGroup& group, float delayFirst,
                                        float delayEach, float delayLast, float alphaA,
                                        float alphaB, int times, Done done) {
    Appear(group);
    Finish(blinkSequence);
    auto seq = Engine::Tweens::MakeSequence();
    seq->Append(FadeTo(group, alphaA, kBlinkEdge, delayFirst));
    // Each round adds two steps, each with its own delayEach. With times 2 and no delays the whole
    // blink lasts 0.25 + 4 * 0.75 + 0.25 = 3.5 s; with times 0 it only goes to alphaA and fades
    // out.
    for (int i = 0; i < times; ++i) {
        seq->Append(FadeTo(group, alphaB, kBlinkStep, delayEach));
        seq->Append(FadeTo(group, alphaA, kBlinkStep, delayEach));
    }
    seq->Append(FadeTo(group, 0.0f, kBlinkEdge, delayLast));
    seq->OnComplete(Finisher(std::move(done)));
    blinkSequence = seq;
    return this;
}

void SceneUIAnimator::ResetAnimator() {
    Finish(fadeTween);
    Finish(showAndHideSequence);
    Finish(blinkSequence);
}

}  // namespace Common
