#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform::Quillbex {

// What a stream kind produces for one frame.
struct ChannelContent {
    std::uint32_t id = 0;
    std::string type;  // a raw data type name such as "depth_data"
    std::vector<std::uint8_t> bytes;
    std::uint64_t timestampNs = 0;
};

struct FrameContent {
    std::vector<ChannelContent> channels;
};

// The frame asked for: its sequence number (1 for a stream's first frame) and time stamp (in
// manual mode the sequence number times the kind's frame period, else the monotonic clock).
struct FrameRequest {
    std::uint64_t sequenceNumber = 0;
    std::uint64_t timestampNs = 0;
};

}  // namespace Platform::Quillbex
