#include "platform/quillbex/TestStreamKind.h"

#include <algorithm>

namespace Platform::Quillbex {

void TestStreamKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key),
                      [](std::string_view) { return std::make_unique<TestStreamKind>(); });
}

TestStreamKind::TestStreamKind() {
    properties_.Add(
        "image_property",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(4)
                .Key("width")
                .Int(width_)
                .Key("height")
                .Int(height_)
                .Key("stride_bytes")
                .Int(strideBytes_)
                .Key("pixel_format")
                .String(pixelFormat_);
        },
        [this](const PropertyRequest& value) {
            width_ = value.Int("width").value_or(width_);
            height_ = value.Int("height").value_or(height_);
            strideBytes_ = value.Int("stride_bytes").value_or(strideBytes_);
            pixelFormat_ = value.Text("pixel_format").value_or(pixelFormat_);
        });
    properties_.Add(
        "frame_rate_property",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(2).Key("num").Int(num_).Key("denom").Int(denom_);
        },
        [this](const PropertyRequest& value) {
            num_ = value.Int("num").value_or(0);
            denom_ = value.Int("denom").value_or(0);
        });
    properties_.Add(
        "channel_mask_property",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(1).Key("channels").Array(static_cast<std::uint32_t>(channelMask_.size()));
            for (std::int64_t id : channelMask_) reply.Int(id);
        },
        [this](const PropertyRequest& value) {
            channelMask_ = value.IntList("channels").value_or(std::vector<std::int64_t>{});
        });
    properties_.Add("test_echo_property", [](const PropertyRequest& request, ReplyWriter& reply) {
        reply.Object(request.Value());
    });
}

FrameContent TestStreamKind::ProduceFrame(const FrameRequest& request) {
    const auto wanted = [&](std::uint32_t id) {
        return channelMask_.empty() ||
               std::find(channelMask_.begin(), channelMask_.end(), id) != channelMask_.end();
    };
    const std::uint64_t n = request.sequenceNumber;
    FrameContent frame;
    if (wanted(0)) {
        ChannelContent depth{0, "depth_data", {}, request.timestampNs};
        for (int i = 0; i < Width * Height; ++i) {
            const auto sample = static_cast<std::uint16_t>(100 * n + i);
            depth.bytes.push_back(static_cast<std::uint8_t>(sample));
            depth.bytes.push_back(static_cast<std::uint8_t>(sample >> 8));
        }
        frame.channels.push_back(std::move(depth));
    }
    if (wanted(1)) {
        ChannelContent confidence{1, "confidence_data", {}, request.timestampNs};
        for (int i = 0; i < Width * Height; ++i) {
            confidence.bytes.push_back(static_cast<std::uint8_t>(n + i));
        }
        frame.channels.push_back(std::move(confidence));
    }
    if (wanted(7)) frame.channels.push_back({7, "meta_data", {}, request.timestampNs});
    return frame;
}

}  // namespace Platform::Quillbex
