// Fuzz target of the hand record's decoding: a record of decoded points (finite, within the
// bytes given) or a refusal that says why, never a read past the bytes or a crash.
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "sdk/hand/RecognizeResultProperty.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so that a read past it is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string why;
    auto record = Vantrix::V0::Hand::RecognizeResultProperty::Decode(std::span(bytes), why);
    if (!record) {
        if (why.empty()) __builtin_trap();
        return 0;
    }
    if (record->featurePointsLeft->size() != 19 || record->poseLevelsRight->size() != 15) __builtin_trap();
    for (const auto& p : *record->featurePointsRight)
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) __builtin_trap();
    return 0;
}
