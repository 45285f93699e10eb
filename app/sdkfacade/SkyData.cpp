#include "app/sdkfacade/SkyData.h"

namespace KvApp::SDK {

double SkyData::SkyProportion() const {
    if (!maskBytes || maskBytes->empty()) return 0;
    int count = 0;
    for (std::size_t i = 0; i < maskBytes->size(); i += 100)
        if ((*maskBytes)[i] > 50) ++count;
    return count / (kMaskLength / 100.0);
}

std::shared_ptr<std::vector<std::uint8_t>> SkyData::MaskBytes(std::span<const float> values) {
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        (*bytes)[i] = static_cast<std::uint8_t>(static_cast<int>(values[i]) & 0xff);
    return bytes;
}

}  // namespace KvApp::SDK
