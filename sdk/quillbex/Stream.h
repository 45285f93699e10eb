#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Published.h"
#include "sdk/wire/Serializer.h"
#include "sdk/quillbex/CallbackSlots.h"
#include "sdk/quillbex/CoreSession.h"
#include "sdk/quillbex/IBaseProperty.h"
#include "sdk/quillbex/Native.h"
#include "sdk/quillbex/ReceiveHandlers.h"

namespace Quillbex {

class Frame;

// One open stream of a framework session (Core::OpenStream). Opening, Start, Stop and Dispose
// run on the main thread; frame receivers run on the framework's thread and call GetFrame and
// the frame operations there; property operations may come from both.
class Stream : public std::enable_shared_from_this<Stream> {
public:
    // The read buffer of the GetProperty forms without a size.
    static constexpr std::size_t DefaultPropertyBufferSize = 1024;
    // Callback slots shared by all streams of the process: at most this many are open.
    static constexpr int nCallbacks = CallbackSlots::Count;

    struct Passkey {
        explicit Passkey() = default;
    };
    // Core::OpenStream builds streams.
    Stream(Passkey, std::shared_ptr<CoreSession> core, Native::Handle handle, std::string key);
    // Runs Dispose when it was not run; a failure cannot be reported here and is dropped.
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    const std::string& Key() const { return key_; }
    // True between a successful Start and a successful Stop.
    bool IsStarted() const { return isStarted_.load(); }
    // The stream's callback slot, -1 until one was taken; kept after Dispose.
    int CallbackIndex() const { return callbackIndex_; }

    // Asks the framework to deliver frames (also when already started).
    void Start();
    // Does nothing when not started; else asks the framework to stop delivering.
    void Stop();

    // A frame of the stream; receivers pass -1 (no time limit), right after the announcement.
    // The frame must be disposed (or dropped) before long: the framework's buffers are few.
    std::shared_ptr<Frame> GetFrame(std::int32_t timeoutMsec);

    // The property keys the stream offers, in the framework's order.
    std::vector<std::string> GetPropertyList();

    // Adds a frame receiver; the first one registers the stream's slot function with the
    // framework (on failure ApiException, and the receiver is not added). Receivers run in the
    // order added, on the framework's thread. Throws std::invalid_argument for an empty
    // receiver and std::out_of_range ("no delegates left") for a stream without slot.
    void RegisterFrameCallback(FrameReceiveHandler receiver);

    // Reads a property: the framework receives the caller's record (nil for null) packed and
    // zero-padded to tempSize bytes, writes its answer into the same buffer, and value then
    // points to the record decoded from the buffer's first byte. On a framework failure
    // ApiException and value is untouched; an answer that cannot be decoded raises the
    // serializer's error (Wire::MessagePackSerializationException), value untouched too.
    template <class T>
    void GetProperty(std::string_view propertyKey, std::shared_ptr<T>& value,
                     std::size_t tempSize) {
        static_assert(std::is_base_of_v<IBaseProperty, T>, "a property record");
        const auto& serializer = Vantrix::V0::Serializer::Instance();
        std::vector<std::uint8_t> buffer = serializer.Pack(value, tempSize);
        GetSerializedProperty(propertyKey, buffer);
        value = serializer.Unpack<T>(buffer);
    }
    // As above, under the record's own key with a 1024-byte buffer.
    template <class T>
    void GetProperty(std::shared_ptr<T>& value) {
        if (!value) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
        GetProperty(value->Key(), value, DefaultPropertyBufferSize);
    }
    // A new record (argument-free constructor) read under its key with a 1024-byte buffer.
    template <class T>
    std::shared_ptr<T> GetProperty() {
        auto value = std::make_shared<T>();
        GetProperty(value);
        return value;
    }

    // Writes a property: the packed record, exactly as long as its encoding. On a framework
    // failure ApiException.
    template <class T>
    void SetProperty(std::string_view propertyKey, const T& value) {
        static_assert(std::is_base_of_v<IBaseProperty, T>, "a property record");
        SetSerializedProperty(propertyKey, Vantrix::V0::Serializer::Instance().Pack(value));
    }
    // A null record is written as nil.
    template <class T>
    void SetProperty(std::string_view propertyKey, const std::shared_ptr<T>& value) {
        static_assert(std::is_base_of_v<IBaseProperty, T>, "a property record");
        SetSerializedProperty(propertyKey, Vantrix::V0::Serializer::Instance().Pack(value));
    }
    // Under the record's own key.
    template <class T>
    void SetProperty(const T& value) {
        SetProperty(value.Key(), value);
    }
    template <class T>
    void SetProperty(const std::shared_ptr<T>& value) {
        if (!value) throw std::invalid_argument("Value cannot be null. (Parameter 'value')");
        SetProperty(value->Key(), *value);
    }

    // Frees the slot, waits until no receiver of this stream runs any more (other than the
    // calling one, when called from a receiver), releases every frame still held (oldest
    // first), then closes the stream. The first failure ends Dispose with its error and the
    // stream keeps its handle (the slot is free by then). Disposing a closed stream does
    // nothing. The stream is not stopped first; IsStarted keeps its value.
    void Dispose();
    // Empties `held` first, so that nothing reached during the disposal finds the stream still
    // there, then disposes the stream it held (nothing when it held none).
    static void DisposeHeld(std::shared_ptr<Stream>& held);

private:
    friend class CallbackSlots;
    friend class Core;
    friend class Frame;

    struct FrameEntry {
        const Frame* frame;
        std::weak_ptr<Frame> ref;
    };
    using Receivers = std::vector<FrameReceiveHandler>;
    using EventReceivers = std::vector<EventReceiveHandler>;

    Native::Handle Handle() const { return handle_.load(); }
    bool TakeCallbackSlot();
    // After a failed slot search: closes the native stream at once (failure dropped).
    void CloseWithoutSlot();
    void Register(const std::shared_ptr<Frame>& frame);
    void Unregister(const Frame* frame);
    // Runs every receiver with this stream (the framework's thread).
    void FrameDispatcher();
    void EventDispatcher(std::string_view eventType);
    void WaitForDispatchers() const;
    void GetSerializedProperty(std::string_view propertyKey, std::vector<std::uint8_t>& buffer);
    void SetSerializedProperty(std::string_view propertyKey,
                               const std::vector<std::uint8_t>& buffer);

    std::shared_ptr<CoreSession> core_;
    std::atomic<Native::Handle> handle_;
    const std::string key_;
    std::atomic<bool> isStarted_{false};
    int callbackIndex_ = -1;

    std::mutex registerMutex_;
    Engine::Published<const Receivers> frameReceivers_;  // replaced under registerMutex_
    Engine::Published<const EventReceivers> eventReceivers_;

    std::atomic<int> dispatching_{0};
    std::atomic<bool> disposing_{false};

    std::mutex framesMutex_;
    std::vector<FrameEntry> frames_;
};

}  // namespace Quillbex
