/*
 * Keeps the process-wide tables of sessions, streams and held frames and hands their entries out
 * as integer handles. A session comes first, streams are opened in it, frames are taken from a
 * stream and released, and the session can end only once its streams are closed. One mutex guards
 * the tables and the counter updates made here. Stream work that may wait or call back runs
 * without it, on a shared_ptr copy, so methods that change the tables afterwards look things up
 * again.
 */
#include "platform/quillbex/Framework.h"

#include <cstdlib>

#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/StreamKindRegistry.h"
#include "platform/quillbex/TestControl.h"

namespace Platform::Quillbex {

namespace {

constexpr std::uintptr_t ChannelTag = std::uintptr_t{1} << 62;

// Does not return, so callers can use the iterator they just tested without an else branch.
[[noreturn]] void Missing(const char* what) {
    throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, std::string("no such ") + what);
}

}  // namespace

Framework& Framework::Instance() {
    // Never destroyed: the streams' threads are ended at exit instead, before the statics of
    // the program that loaded the library go away.
    static Framework* framework = [] {
        auto* created = new Framework();
        std::atexit([] { Framework::Instance().ShutdownAll(); });
        return created;
    }();
    return *framework;
}

// Atomic, so a handle can be drawn with or without mutex_ held.
std::uintptr_t Framework::NewHandle() { return nextHandle_.fetch_add(0x10); }

std::uintptr_t Framework::InitCore() {
    const std::uintptr_t core = NewHandle();
    std::lock_guard lock(mutex_);
    cores_[core];
    ++TestControl::Instance().Count().coresOpen;
    return core;
}

void Framework::ExitCore(std::uintptr_t core) {
    std::lock_guard lock(mutex_);
    auto it = cores_.find(core);
    if (it == cores_.end()) Missing("session");
    if (!it->second.empty()) {
        throw FrameworkError(
            QUILLBEX_CAUSE_INVALID_OPERATION,
            "the session has " + std::to_string(it->second.size()) + " open streams");
    }
    cores_.erase(it);
    --TestControl::Instance().Count().coresOpen;
}

std::uintptr_t Framework::OpenStream(std::uintptr_t core, std::string_view streamKey) {
    {
        // Checked early so that no kind is created for an unknown session; the lock is dropped
        // while the kind and stream are built.
        std::lock_guard lock(mutex_);
        if (!cores_.contains(core)) Missing("session");
    }
    std::unique_ptr<StreamKind> kind = StreamKindRegistry::Instance().Create(streamKey);
    if (!kind) {
        throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND,
                             "no stream kind has the key \"" + std::string(streamKey) + "\"");
    }
    const std::uintptr_t handle = NewHandle();
    auto stream = std::make_shared<SimStream>(handle, core, std::string(streamKey), std::move(kind),
                                              [this] { return NewHandle(); });
    std::lock_guard lock(mutex_);
    // The session may have ended while unlocked; the new stream is then destroyed, after the lock
    // is released, as locals go in reverse order.
    auto it = cores_.find(core);
    if (it == cores_.end()) Missing("session");
    it->second.insert(handle);
    streams_.emplace(handle, std::move(stream));
    auto& counters = TestControl::Instance().Count();
    ++counters.streamsOpened;
    ++counters.streamsOpen;
    return handle;
}

void Framework::CloseStream(std::uintptr_t core, std::uintptr_t handle) {
    std::shared_ptr<SimStream> stream;
    {
        std::lock_guard lock(mutex_);
        auto it = streams_.find(handle);
        if (it == streams_.end()) Missing("stream");
        if (it->second->Core() != core) {
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                                 "the stream belongs to another session");
        }
        stream = it->second;
    }
    // Outside the lock: a callback that is still running may call in until it returns.
    stream->Shutdown();
    // The stream stays in the table until its shutdown is over, so a last callback can still look
    // it up.
    std::lock_guard lock(mutex_);
    streams_.erase(handle);
    if (auto core_it = cores_.find(core); core_it != cores_.end()) core_it->second.erase(handle);
    auto& counters = TestControl::Instance().Count();
    // Frames still held go with their stream; a shared_ptr got earlier from HeldFrame keeps its
    // frame alive beyond this.
    for (auto it = heldFrames_.begin(); it != heldFrames_.end();) {
        if (it->second->stream == handle) {
            ++counters.framesReleasedAtClose;
            --counters.framesHeld;
            it = heldFrames_.erase(it);
        } else {
            ++it;
        }
    }
    ++counters.streamsClosed;
    --counters.streamsOpen;
}

std::shared_ptr<SimStream> Framework::Stream(std::uintptr_t stream) const {
    std::lock_guard lock(mutex_);
    auto it = streams_.find(stream);
    if (it == streams_.end()) Missing("stream");
    return it->second;
}

std::uintptr_t Framework::FindStream(std::string_view streamKey, std::uint32_t index) const {
    std::lock_guard lock(mutex_);
    // Handles grow with every open, so the map's order is the opening order.
    for (const auto& [handle, stream] : streams_) {
        // index counts down only on a matching key: with keys tof, color, tof and index 1, the
        // first tof lowers it to 0, color leaves it alone and the second tof is returned.
        if (stream->Key() == streamKey && index-- == 0) return handle;
    }
    return 0;
}

std::uint64_t Framework::AdvanceClock(std::uint64_t scenarioNs) {
    std::vector<std::shared_ptr<SimStream>> open;
    {
        // The copies keep the streams alive while they are pumped unlocked; a stream opened
        // meanwhile is not pumped by this call.
        std::lock_guard lock(mutex_);
        for (const auto& [handle, stream] : streams_) open.push_back(stream);
    }
    std::uint64_t announced = 0;
    for (const auto& stream : open) {
        try {
            announced += stream->PumpUntil(scenarioNs);
        } catch (const FrameworkError&) {
            // A stream closed meanwhile simply delivers nothing more.
        }
    }
    return announced;
}

std::uintptr_t Framework::TakeFrame(std::uintptr_t stream, std::int32_t timeoutMsec) {
    std::shared_ptr<SimFrame> frame = Stream(stream)->TakeFrame(timeoutMsec);
    std::lock_guard lock(mutex_);
    // The wait ran unlocked, so the stream may be closed by now. Adding the frame then would leave
    // it held for good, since CloseStream has already gone through the held frames.
    if (!streams_.contains(stream)) {
        throw FrameworkError(QUILLBEX_CAUSE_CANCELLED, "the stream was closed");
    }
    heldFrames_.emplace(frame->handle, frame);
    ++TestControl::Instance().Count().framesHeld;
    return frame->handle;
}

void Framework::ReleaseFrame(std::uintptr_t stream, std::uintptr_t frame, bool used) {
    std::lock_guard lock(mutex_);
    if (!streams_.contains(stream)) Missing("stream");
    auto it = heldFrames_.find(frame);
    if (it == heldFrames_.end()) Missing("held frame");
    if (it->second->stream != stream) {
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                             "the frame was taken from another stream");
    }
    heldFrames_.erase(it);
    auto& counters = TestControl::Instance().Count();
    --counters.framesHeld;
    ++(used ? counters.framesReleasedUsed : counters.framesReleasedUnused);
}

std::shared_ptr<const SimFrame> Framework::HeldFrame(std::uintptr_t frame) const {
    std::lock_guard lock(mutex_);
    auto it = heldFrames_.find(frame);
    if (it == heldFrames_.end()) Missing("held frame");
    return it->second;
}

// Packs the tag, the frame handle and index + 1: frame 0x120 with index 2 gives
// 0x4000000000012003. The index must stay below 255 to fit the low byte, and the frame below 2^54
// to stay clear of the tag.
std::uintptr_t Framework::ChannelHandle(std::uintptr_t frame, std::uint32_t index) {
    return ChannelTag | (frame << 8) | (index + 1);
}

std::pair<std::shared_ptr<const SimFrame>, std::uint32_t> Framework::Channel(
    std::uintptr_t channel) const {
    // A low byte of 0 stands for no index and is refused. From 0x4000000000012003, clearing the
    // tag and shifting gives frame 0x120, and 3 - 1 gives index 2.
    if ((channel & ChannelTag) == 0 || (channel & 0xff) == 0) Missing("channel");
    const std::uintptr_t frame = (channel & ~ChannelTag) >> 8;
    const auto index = static_cast<std::uint32_t>((channel & 0xff) - 1);
    auto held = HeldFrame(frame);
    if (index >= held->channels.size()) Missing("channel");
    return {std::move(held), index};
}

void Framework::ShutdownAll() {
    std::vector<std::shared_ptr<SimStream>> streams;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [handle, stream] : streams_) streams.push_back(stream);
    }
    // Run unlocked, as in CloseStream, because a running callback may need mutex_ before it can
    // return.
    for (const auto& stream : streams) stream->Shutdown();
}

}  // namespace Platform::Quillbex
