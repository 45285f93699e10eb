#pragma once

#include <vector>

namespace Engine {

// A keyframe: a value at a time in seconds.
struct Keyframe {
    float time = 0;
    float value = 0;
};

// A float over time through its keys, linear between keys (or held at the earlier key when
// `stepped`), held at the first and last key outside them. Keys are kept sorted by time; an
// empty curve evaluates to 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, bool stepped = false);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    // Time of the last key (0 when empty).
    float length() const { return keys_.empty() ? 0.0f : keys_.back().time; }
    bool stepped() const { return stepped_; }

private:
    std::vector<Keyframe> keys_;
    bool stepped_ = false;
};

}  // namespace Engine
