#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class AnimationClip;

// What an animator reports of a state it plays. `normalizedTime` is the state's time over its
// length and is not wrapped: 1.5 is half-way through the second pass of a looping state, and
// a state played backwards goes below 0.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0;
    float length = 0;          // seconds of one pass
    float speed = 1;           // the state's own speed
    float speedMultiplier = 1; // the animator's speed
    bool loop = false;

    bool IsName(std::string_view n) const { return !name.empty() && name == n; }
};

// A clip of a state with its weight in the current pose.
struct AnimatorClipInfo {
    std::shared_ptr<const AnimationClip> clip;
    float weight = 1;
};

}  // namespace Engine
