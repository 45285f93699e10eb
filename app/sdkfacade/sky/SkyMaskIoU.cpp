/*
 * Scores a mask in one pass, counting the cells that are sky in both inputs and in either.
 */
#include "app/sdkfacade/sky/SkyMaskIoU.h"

#include <stdexcept>

namespace KvApp::SDK {

double SkyMaskIoU::Of(std::span<const float> mask, std::span<const std::uint8_t> truth) {
    if (mask.size() != truth.size()) throw std::invalid_argument("SkyMaskIoU: mask and truth differ in length");
    size_t both = 0, either = 0;
    for (size_t i = 0; i < mask.size(); ++i) {
        const bool a = IsSky(mask[i]), b = truth[i] != 0;
        both += a && b;
        either += a || b;
    }
    // Two shared cells of four marked give 0.5.
    return either ? static_cast<double>(both) / static_cast<double>(either) : 1.0;
}

}  // namespace KvApp::SDK
