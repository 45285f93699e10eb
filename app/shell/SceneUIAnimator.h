#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace Common {

// One fade of a UI group's alpha per animator, through the engine's tweens; the animator
// removes itself when its animation completes. The running Show/Hide fade, ShowAndHide
// sequence and Blink sequence are each shared by all animators: a new one of a kind first
// finishes the previous one at once (its group jumps to its final alpha, its callback runs).
// The three kinds do not touch each other. Main thread only.
class SceneUIAnimator : public Engine::Component {
public:
    using Done = std::function<void(SceneUIAnimator&)>;
    static constexpr float kFadeDuration = 0.5f, kBlinkEdge = 0.25f, kBlinkStep = 0.75f;

    // Alpha 0, group active, then up to 1 over 0.5 s after `delay`.
    SceneUIAnimator* Show(Engine::CanvasGroup& group, float delay, Done done = {});
    // Down to 0 over 0.5 s after `delay`; the group stays active at alpha 0.
    SceneUIAnimator* Hide(Engine::CanvasGroup& group, float delay, Done done = {});
    // Up, hold `hold` seconds, down: hold + 1 s without delays.
    SceneUIAnimator* ShowAndHide(Engine::CanvasGroup& group, float hold, float delayIn,
                                 float delayHold, float delayOut, Done done = {});
    // To alphaA in 0.25 s, `times` pairs of alphaB and alphaA in 0.75 s each, to 0 in 0.25 s.
    SceneUIAnimator* Blink(Engine::CanvasGroup& group, float delayFirst, float delayEach,
                           float delayLast, float alphaA, float alphaB, int times, Done done = {});

    // Finishes the three shared animations that run, each with its completion.
    static void ResetAnimator();

private:
    std::function<void()> Finisher(Done done);
    static void Finish(std::shared_ptr<Engine::Tween>& running);

    static inline std::shared_ptr<Engine::Tween> fadeTween;
    static inline std::shared_ptr<Engine::Tween> showAndHideSequence;
    static inline std::shared_ptr<Engine::Tween> blinkSequence;
};

}  // namespace Common
