/*
 * Turns a caller-held state into uniform doubles, advancing it by a fixed odd step before mixing a
 * copy.
 */
#include "tools/nettrainer/TrainingRandom.h"

namespace KvarTools {

double TrainingRandom::Uniform(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Keeps the top 53 bits, which a double holds exactly, so the result stays below 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace KvarTools
