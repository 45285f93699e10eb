#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/quillbex/StreamKind.h"
#include "platform/quillbex/StreamKindRegistry.h"

namespace Platform::Quillbex {

// The stream "test_stream", for tests of the binding. Frame n carries:
//   channel 0 "depth_data":      Width x Height little-endian uint16, sample i = 100 * n + i
//   channel 1 "confidence_data": Width x Height bytes, byte i = (n + i) & 0xff
//   channel 7 "meta_data":       no bytes
// each time-stamped with the frame's time; "channel_mask_property" limits the channels sent.
// Properties: "image_property" (width, height, stride_bytes, pixel_format; read and write),
// "frame_rate_property" (num, denom; 30/1 at first), "channel_mask_property" (channels), and
// "test_echo_property" (read only: answers the request itself).
class TestStreamKind final : public StreamKind {
public:
    static constexpr std::string_view Key = "test_stream";
    static constexpr int Width = 4;
    static constexpr int Height = 2;

    static void Register(StreamKindRegistry& registry);

    TestStreamKind();
    FrameContent ProduceFrame(const FrameRequest& request) override;

private:
    std::int64_t width_ = Width;
    std::int64_t height_ = Height;
    std::int64_t strideBytes_ = Width * 2;
    std::string pixelFormat_ = "z16";
    std::int64_t num_ = 30;
    std::int64_t denom_ = 1;
    std::vector<std::int64_t> channelMask_;
};

}  // namespace Platform::Quillbex
