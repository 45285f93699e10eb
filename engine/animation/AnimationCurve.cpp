/*
 * Sorts a curve's keys once, at construction, so that evaluation can find the two keys around a
 * time by binary search.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, bool stepped)
    : keys_(std::move(keys)), stepped_(stepped) {
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave time strictly between the first and last key, so next always has a
    // key before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (stepped_ || b.time <= a.time) return a.value;
    // Keys (1, 10) and (3, 20) at time 1.5 give u 0.25 and the value 12.5.
    float u = (time - a.time) / (b.time - a.time);
    return a.value + (b.value - a.value) * u;
}

}  // namespace Engine
