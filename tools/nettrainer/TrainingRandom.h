#pragma once

#include <cstdint>

namespace KvarTools {

// The one random generator of the training tools (SplitMix64), so that a seed gives the same
// scripts, samples and weights on every machine.
class TrainingRandom {
public:
    // Uniform in [0, 1) from a generator state (advanced).
    static double Uniform(std::uint64_t& state);
    // Uniform in [lo, hi).
    static double Between(std::uint64_t& state, double lo, double hi) { return lo + (hi - lo) * Uniform(state); }
};

}  // namespace KvarTools
