#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "sdk/quillbex/Native.h"

namespace Quillbex {

class Stream;

// The state of one framework session that its Core and its streams share (inside the binding):
// the core handle and the streams opened on it and not yet closed, oldest first. Held by the
// streams too, so a stream never points at a session that is gone.
class CoreSession {
public:
    explicit CoreSession(Native::Handle handle) : handle_(handle) {}

    Native::Handle Handle() const { return handle_.load(); }
    void SetHandle(Native::Handle handle) { handle_.store(handle); }

    void Register(std::shared_ptr<Stream> stream);
    void Unregister(const Stream* stream);
    // Every registered stream, the list left empty.
    std::vector<std::shared_ptr<Stream>> TakeAll();

private:
    std::atomic<Native::Handle> handle_;
    std::mutex mutex_;
    std::vector<std::shared_ptr<Stream>> streams_;
};

}  // namespace Quillbex
