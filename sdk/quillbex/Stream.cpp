#include "sdk/quillbex/Stream.h"

#include <algorithm>
#include <utility>

#include "sdk/quillbex/CallbackSlots.h"
#include "sdk/quillbex/Frame.h"

namespace Quillbex {

namespace {
// The stream whose receivers the current thread is running, so that a receiver may dispose
// its own stream without waiting for itself.
thread_local const Stream* dispatchingStream = nullptr;
}  // namespace

Stream::Stream(Passkey, std::shared_ptr<CoreSession> core, Native::Handle handle, std::string key)
    : core_(std::move(core)),
      handle_(handle),
      key_(std::move(key)),
      frameReceivers_(std::make_shared<const Receivers>()),
      eventReceivers_(std::make_shared<const EventReceivers>()) {}

Stream::~Stream() {
    try {
        Dispose();
    } catch (...) {
    }
}

bool Stream::TakeCallbackSlot() {
    callbackIndex_ = CallbackSlots::Take(shared_from_this());
    return callbackIndex_ >= 0;
}

void Stream::CloseWithoutSlot() {
    Native::CoreCloseStream(core_ ? core_->Handle() : 0, Handle());
    handle_.store(0);
    core_.reset();
}

void Stream::Start() {
    Native::Check(Native::StreamStart(Handle()));
    isStarted_.store(true);
}

void Stream::Stop() {
    if (!isStarted_.load()) return;
    Native::Check(Native::StreamStop(Handle()));
    isStarted_.store(false);
}

std::shared_ptr<Frame> Stream::GetFrame(std::int32_t timeoutMsec) {
    Native::Handle frame = 0;
    Native::Check(Native::StreamGetFrame(Handle(), frame, timeoutMsec));
    return Frame::Wrap(shared_from_this(), frame);
}

std::vector<std::string> Stream::GetPropertyList() {
    std::uint32_t count = 0;
    Native::Check(Native::StreamGetPropertyCount(Handle(), count));
    std::vector<std::string> keys;
    keys.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const char* key = nullptr;
        Native::Check(Native::StreamGetPropertyKey(Handle(), i, key));
        keys.push_back(Native::PtrToString(key).value_or(""));
    }
    return keys;
}

void Stream::RegisterFrameCallback(FrameReceiveHandler receiver) {
    if (!receiver) throw std::invalid_argument("Value cannot be null. (Parameter 'receiver')");
    std::lock_guard lock(registerMutex_);
    std::shared_ptr<const Receivers> current = frameReceivers_.load();
    if (current->empty()) {
        if (callbackIndex_ < 0 || callbackIndex_ >= CallbackSlots::Count) {
            throw std::out_of_range("no delegates left");
        }
        Native::Check(Native::StreamRegisterFrameCallback(
            Handle(), CallbackSlots::Function(callbackIndex_), 0));
    }
    auto next = std::make_shared<Receivers>(*current);
    next->push_back(receiver);
    frameReceivers_.store(std::move(next));
}

void Stream::FrameDispatcher() {
    dispatching_.fetch_add(1);
    struct Leave {
        Stream* stream;
        const Stream* previous;
        ~Leave() {
            dispatchingStream = previous;
            stream->dispatching_.fetch_sub(1);
            stream->dispatching_.notify_all();
        }
    } leave{this, dispatchingStream};
    // Checked after counting in, so that Dispose either sees this dispatch or this dispatch
    // sees Dispose.
    if (disposing_.load()) return;
    dispatchingStream = this;
    const std::shared_ptr<const Receivers> receivers = frameReceivers_.load();
    for (const auto& receiver : *receivers) receiver(*this);
}

void Stream::EventDispatcher(std::string_view eventType) {
    const std::shared_ptr<const EventReceivers> receivers = eventReceivers_.load();
    for (const auto& receiver : *receivers) receiver(*this, eventType);
}

void Stream::WaitForDispatchers() const {
    const int own = dispatchingStream == this ? 1 : 0;
    for (int running = dispatching_.load(); running > own; running = dispatching_.load()) {
        dispatching_.wait(running);
    }
}

void Stream::Register(const std::shared_ptr<Frame>& frame) {
    std::lock_guard lock(framesMutex_);
    frames_.push_back({frame.get(), frame});
}

void Stream::Unregister(const Frame* frame) {
    std::lock_guard lock(framesMutex_);
    std::erase_if(frames_, [&](const FrameEntry& entry) { return entry.frame == frame; });
}

void Stream::DisposeHeld(std::shared_ptr<Stream>& held) {
    if (const std::shared_ptr<Stream> stream = std::exchange(held, nullptr)) stream->Dispose();
}

void Stream::Dispose() {
    // The session's list may hold the last reference; keep this stream until the end.
    const std::shared_ptr<Stream> self = weak_from_this().lock();
    CallbackSlots::Release(callbackIndex_, this);
    if (Handle() == 0) return;
    disposing_.store(true);
    WaitForDispatchers();
    std::vector<FrameEntry> held;
    {
        std::lock_guard lock(framesMutex_);
        held.swap(frames_);
    }
    for (const auto& entry : held) {
        // A frame that is being destroyed right now releases itself.
        if (const std::shared_ptr<Frame> frame = entry.ref.lock()) frame->Dispose();
    }
    Native::Check(Native::CoreCloseStream(core_ ? core_->Handle() : 0, Handle()));
    if (core_) core_->Unregister(this);
    core_.reset();
    handle_.store(0);
}

void Stream::GetSerializedProperty(std::string_view propertyKey,
                                   std::vector<std::uint8_t>& buffer) {
    const std::string key(propertyKey);
    std::size_t outputSize = 0;
    Native::Check(Native::StreamGetSerializedProperty(Handle(), key.c_str(), buffer.data(),
                                                      buffer.size(), outputSize));
}

void Stream::SetSerializedProperty(std::string_view propertyKey,
                                   const std::vector<std::uint8_t>& buffer) {
    const std::string key(propertyKey);
    Native::Check(
        Native::StreamSetSerializedProperty(Handle(), key.c_str(), buffer.data(), buffer.size()));
}

}  // namespace Quillbex
