#include "sdk/quillbex/CoreSession.h"

#include <algorithm>

#include "sdk/quillbex/Stream.h"

namespace Quillbex {

void CoreSession::Register(std::shared_ptr<Stream> stream) {
    std::lock_guard lock(mutex_);
    streams_.push_back(std::move(stream));
}

void CoreSession::Unregister(const Stream* stream) {
    std::lock_guard lock(mutex_);
    std::erase_if(streams_, [&](const auto& entry) { return entry.get() == stream; });
}

std::vector<std::shared_ptr<Stream>> CoreSession::TakeAll() {
    std::lock_guard lock(mutex_);
    return std::exchange(streams_, {});
}

}  // namespace Quillbex
