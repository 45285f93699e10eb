#pragma once

#include "engine/animation/AnimationClip.h"

namespace Engine {

// Implemented by components that take the calls of animation clips: an animator hands every
// event its clips pass to each component of its object that implements this, in component
// order, on the main thread inside its advance. A component looks at `functionName` to tell
// its calls apart.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace Engine
