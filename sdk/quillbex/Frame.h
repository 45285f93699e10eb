#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/quillbex/Channel.h"
#include "sdk/quillbex/Native.h"

namespace Quillbex {

class Stream;

// One frame taken from a stream (Stream::GetFrame). It is given back to the framework exactly
// once: by Dispose, by its destruction, or by its stream's Dispose, whichever comes first. The
// release is a used one when the raw data of at least one of its channels was read.
class Frame {
public:
    struct Passkey {
        explicit Passkey() = default;
    };
    Frame(Passkey, std::shared_ptr<Stream> stream, Native::Handle handle,
          std::uint64_t sequenceNumber);
    // Releases the frame when that was not done; a failure cannot be reported and is dropped.
    ~Frame();
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;

    std::uint64_t SequenceNumber() const { return sequenceNumber_; }

    // The frame's channels in the framework's order, fetched on first use and kept. On a
    // failure ApiException, nothing is kept and the next use fetches again.
    const std::vector<std::shared_ptr<Channel>>& Channels();

    // Gives the frame back. On failure ApiException and the frame stays held. Releasing a
    // released frame does nothing.
    void Dispose();
    bool IsReleased() const { return handle_.load() == 0; }

private:
    friend class Stream;

    // Wraps a frame handle: reads its sequence number and registers the frame with its stream.
    // A frame whose sequence number cannot be read is given back (unused) before the error is
    // thrown, so it is not left held without an owner.
    static std::shared_ptr<Frame> Wrap(std::shared_ptr<Stream> stream, Native::Handle handle);

    std::mutex mutex_;
    std::shared_ptr<Stream> stream_;
    std::atomic<Native::Handle> handle_;
    const std::uint64_t sequenceNumber_;
    std::vector<std::shared_ptr<Channel>> channels_;
    bool channelsFetched_ = false;
};

}  // namespace Quillbex
