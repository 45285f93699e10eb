#pragma once

#include <cstdint>
#include <span>

namespace KvApp::SDK {

// How well a sky mask (values 0 ... 255) matches the sky's ground truth (non-zero: sky) of the
// same cells: a cell counts as sky when its mask value is at least kSkyThreshold (the
// network's probability 0.5). The intersection over union of the two sky sets; 1 when both are
// empty.
class SkyMaskIoU {
public:
    static constexpr float kSkyThreshold = 127.5f;

    static bool IsSky(float maskValue) { return maskValue >= kSkyThreshold; }
    // Throws std::invalid_argument when the two differ in length.
    static double Of(std::span<const float> mask, std::span<const std::uint8_t> truth);
};

}  // namespace KvApp::SDK
