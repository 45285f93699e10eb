/*
 * Decodes one raw SLAM record into a pose and a status, copying the floats in host byte order.
 */
#include "sdk/slam/SlamData.h"

#include <cstring>
#include <stdexcept>
#include <vector>

namespace Vantrix::V0::Slam {

SlamData::SlamData(const Quillbex::RawData& raw) : ChannelData(raw) {
    const std::vector<std::uint8_t> bytes = raw.ToArray();
    if (bytes.empty()) return;
    // The status byte is set aside first: 29 bytes give 28 / 4 = 7 values and pass, while 28 bytes
    // give 27 / 4 = 6 and throw.
    const std::size_t values = (bytes.size() - 1) / 4;
    if (values < 7)
        throw std::invalid_argument("a SLAM record of " + std::to_string(bytes.size()) +
                                    " bytes holds fewer than seven values");
    float v[7];
    std::memcpy(v, bytes.data(), sizeof(v));
    auto pose = std::make_shared<CameraPoseProperty>();
    pose->position = std::make_shared<VantrixVector3>(v[0], v[1], v[2]);
    pose->rotation = std::make_shared<VantrixQuaternion>(v[3], v[4], v[5], v[6]);
    Data = std::move(pose);
    Status = static_cast<SlamStatus>(bytes.back());
}

}  // namespace Vantrix::V0::Slam
