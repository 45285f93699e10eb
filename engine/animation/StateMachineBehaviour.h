#pragma once

#include "engine/animation/AnimatorStateInfo.h"

namespace Engine {

class Animator;

// Logic attached to an animator state (named in the controller's "behaviours"). Each animator
// makes its own instances when it binds its controller. Calls run on the main thread inside
// the animator's advance: enter when the state starts (at the start of a cross-fade into it),
// update on every advance while it plays, exit when it stops playing (at the end of a
// cross-fade out of it, or at once when another state is played directly).
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {
        (void)animator, (void)state, (void)layerIndex;
    }
};

}  // namespace Engine
