#pragma once

#include <atomic>
#include <cstdint>

#include "sdk/quillbex/Native.h"
#include "sdk/quillbex/RawData.h"

namespace Quillbex {

// One channel of a frame, valid while its frame is held (Frame::Channels).
class Channel {
public:
    struct Passkey {
        explicit Passkey() = default;
    };
    // Reads the channel id; throws ApiException when it cannot be read.
    Channel(Passkey, Native::Handle channelHandle);

    std::uint32_t ChannelId() const { return channelId_; }
    // The channel's data record; its bytes may be read until the frame is disposed. Marks the
    // channel used, which makes the frame's release a used one.
    RawData GetRawData();
    bool IsUsed() const { return isUsed_.load(); }

private:
    Native::Handle channelHandle_;
    std::uint32_t channelId_ = 0;
    std::atomic<bool> isUsed_{false};
};

}  // namespace Quillbex
