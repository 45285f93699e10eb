#include "sdk/quillbex/Frame.h"

#include <algorithm>
#include <exception>

#include "sdk/quillbex/Stream.h"

namespace Quillbex {

Frame::Frame(Passkey, std::shared_ptr<Stream> stream, Native::Handle handle,
             std::uint64_t sequenceNumber)
    : stream_(std::move(stream)), handle_(handle), sequenceNumber_(sequenceNumber) {}

Frame::~Frame() {
    try {
        Dispose();
    } catch (...) {
    }
}

std::shared_ptr<Frame> Frame::Wrap(std::shared_ptr<Stream> stream, Native::Handle handle) {
    std::uint64_t sequenceNumber = 0;
    const std::int32_t status = Native::FrameGetSequenceNumber(handle, sequenceNumber);
    if (status != 0) {
        std::exception_ptr failure;
        try {
            Native::Check(status);
        } catch (...) {
            failure = std::current_exception();
        }
        try {
            Native::StreamReleaseFrameUnused(stream->Handle(), handle);
        } catch (...) {
        }
        std::rethrow_exception(failure);
    }
    auto frame = std::make_shared<Frame>(Passkey{}, stream, handle, sequenceNumber);
    stream->Register(frame);
    return frame;
}

const std::vector<std::shared_ptr<Channel>>& Frame::Channels() {
    std::lock_guard lock(mutex_);
    if (channelsFetched_) return channels_;
    const Native::Handle handle = handle_.load();
    std::uint32_t count = 0;
    Native::Check(Native::FrameGetChannelCount(handle, count));
    std::vector<std::shared_ptr<Channel>> channels;
    channels.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Native::Handle channel = 0;
        Native::Check(Native::FrameGetChannel(handle, i, channel));
        channels.push_back(std::make_shared<Channel>(Channel::Passkey{}, channel));
    }
    channels_ = std::move(channels);
    channelsFetched_ = true;
    return channels_;
}

void Frame::Dispose() {
    std::shared_ptr<Stream> stream;  // dropped after the lock: it may be the stream's last owner
    {
        std::lock_guard lock(mutex_);
        const Native::Handle handle = handle_.load();
        if (handle == 0) return;
        const bool used =
            channelsFetched_ && std::any_of(channels_.begin(), channels_.end(),
                                            [](const auto& channel) { return channel->IsUsed(); });
        Native::Check(used ? Native::StreamReleaseFrame(stream_->Handle(), handle)
                           : Native::StreamReleaseFrameUnused(stream_->Handle(), handle));
        stream_->Unregister(this);
        stream = std::move(stream_);
        handle_.store(0);
    }
}

}  // namespace Quillbex
