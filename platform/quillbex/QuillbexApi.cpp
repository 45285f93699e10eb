// The framework's 21 entry points (quillbex.h). Every call clears the thread's last error,
// counts itself for the tests, takes an injected fault if one is set, and turns any failure
// into a non-zero status with the last error set; no exception leaves an entry point.
#include <cstring>
#include <msgpack.hpp>
#include <span>
#include <string>

#include "platform/quillbex/Configuration.h"
#include "platform/quillbex/Framework.h"
#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/LastError.h"
#include "platform/quillbex/TestControl.h"
#include "platform/quillbex/quillbex.h"

namespace Platform::Quillbex {
namespace {

// An injected property refusal, with its own status and texts.
struct InjectedFailure {
    // Thrown from inside a body to stop it at once. Run has a handler for this type and returns
    // the status that Apply gives instead of -1.
    TestControl::Fault fault;
};

// What a failed call leaves in its out-parameters here: not zero, so a caller that reads
// them after a failure is caught.
template <class T>
void Scribble(T* out) {
    // Run scribbles before the body has checked its pointers, so a null out-parameter can arrive
    // here.
    if (!out) return;
    if constexpr (std::is_pointer_v<T>) {
        *out = reinterpret_cast<T>(std::uintptr_t{0xDEAD0});
    } else if constexpr (std::is_same_v<T, quillbex_raw_data>) {
        *out = quillbex_raw_data{reinterpret_cast<const void*>(std::uintptr_t{0xDEAD0}), 0xDEAD,
                                 nullptr, 0xDEAD};
    } else {
        *out = static_cast<T>(0xDEAD);
    }
}

// The common frame of the entry points: outs are the out-parameters to scribble on when Enter
// yields a fault, and body does the real work. A body reports failure by throwing; if it returns,
// the call has succeeded.
template <class Body, class... Out>
std::int32_t Run(const char* entryPoint, Body&& body, Out*... outs) noexcept {
    // Clearing comes first, so a successful call leaves no error from an earlier one.
    LastError::Clear();
    try {
        // The fault is taken before the body runs, so a call failed this way has no effect on the
        // framework.
        if (auto fault = TestControl::Instance().Enter(entryPoint)) {
            (Scribble(outs), ...);
            return fault->Apply();
        }
        body();
        return 0;
    } catch (const InjectedFailure& injected) {
        return injected.fault.Apply();
    } catch (const FrameworkError& error) {
        // A refusal keeps its own cause and the level FAIL, while the handlers below report
        // anything else as FATAL with an unknown cause.
        LastError::Set(QUILLBEX_LEVEL_FAIL, error.Cause(), std::string(error.what()));
    } catch (const std::exception& error) {
        LastError::Set(QUILLBEX_LEVEL_FATAL, QUILLBEX_CAUSE_UNKNOWN, std::string(error.what()));
    } catch (...) {
        LastError::Set(QUILLBEX_LEVEL_FATAL, QUILLBEX_CAUSE_UNKNOWN,
                       std::string("unknown failure"));
    }
    return -1;
}

// Reports null by throwing, so it must be called inside a body that Run guards.
template <class T>
T* Required(T* pointer, const char* name) {
    if (!pointer) {
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, std::string(name) + " is null");
    }
    return pointer;
}

// An entry point whose result is one out-parameter: produce() gives its value.
template <class T, class Produce>
std::int32_t RunOut(const char* entryPoint, T* out, const char* outName, Produce&& produce) {
    return Run(
        entryPoint,
        [&] {
            // The pointer is checked before produce() runs. For quillbex_stream_get_frame this
            // means a null out_frame takes no frame that the caller could then never release.
            T* target = Required(out, outName);
            *target = produce();
        },
        out);
}

// Handles go to the framework as plain numbers and are not dereferenced here, which lets a stale
// or foreign one be refused by lookup.
std::uintptr_t H(const void* handle) { return reinterpret_cast<std::uintptr_t>(handle); }

// Tells unpack to let strings and binary data point into the input instead of copying them. The
// decoded object is therefore usable only while the buffer exists unchanged.
bool ReferenceInPlace(msgpack::type::object_type, std::size_t, void*) { return true; }

// The first MessagePack value of a property buffer.
msgpack::object_handle DecodeBuffer(const std::uint8_t* buffer, std::size_t size) {
    if (size == 0) {
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "the property buffer is empty");
    }
    // The limits cover arrays, maps, strings, binary data, extensions and nesting depth. Each
    // element takes at least one byte, so a genuine message stays within size, while a length
    // field claiming more than the buffer could hold is refused.
    const msgpack::unpack_limit limit(size, size, size, size, size, 256);
    std::size_t offset = 0;
    try {
        // The overload with an offset accepts bytes after the first value. A 64-byte buffer that
        // starts with an empty map and is padded with zeros decodes as that map.
        return msgpack::unpack(reinterpret_cast<const char*>(buffer), size, offset,
                               &ReferenceInPlace, nullptr, limit);
    } catch (const std::exception& error) {
        throw FrameworkError(
            QUILLBEX_CAUSE_INVALID_ARGUMENT,
            std::string("the property buffer is not MessagePack: ") + error.what());
    }
}

}  // namespace
}  // namespace Platform::Quillbex

using namespace Platform::Quillbex;

extern "C" {

// Does not go through Run, which would clear the very error being asked for. The call is still
// counted, but a fault returned by Enter is ignored.
quillbex_status quillbex_get_last_error(void) {
    TestControl::Instance().Enter("quillbex_get_last_error");
    return LastError::Get();
}

int32_t quillbex_set_file_search_path(const char* paths) {
    // A null pointer is passed on as an empty text.
    return Run("quillbex_set_file_search_path",
               [&] { Configuration::SetSearchPath(paths ? paths : ""); });
}

int32_t quillbex_core_init(quillbex_core* out_core) {
    return RunOut("quillbex_core_init", out_core, "out_core", [&] {
        return reinterpret_cast<quillbex_core>(Framework::Instance().InitCore());
    });
}

int32_t quillbex_core_exit(quillbex_core core) {
    return Run("quillbex_core_exit", [&] { Framework::Instance().ExitCore(H(core)); });
}

int32_t quillbex_core_open_stream(quillbex_core core, const char* stream_key,
                                  quillbex_stream* out_stream) {
    return Run(
        "quillbex_core_open_stream",
        [&] {
            // Both pointers are checked before the key is looked at, so an unknown key with a null
            // out_stream is reported as an invalid argument and not as not found.
            Required(stream_key, "stream_key");
            Required(out_stream, "out_stream");
            // The injected fault comes before the configuration check, so it also works for a
            // stream that quillbex.xml does not list.
            if (auto fault = TestControl::Instance().OpenFault(stream_key)) {
                throw InjectedFailure{*fault};
            }
            if (!Configuration::StreamConfigured(stream_key))
                throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND,
                                     std::string("stream \"") + stream_key +
                                         "\" is not offered by this phone's quillbex.xml");
            *out_stream = reinterpret_cast<quillbex_stream>(
                Framework::Instance().OpenStream(H(core), stream_key));
        },
        out_stream);
}

int32_t quillbex_core_close_stream(quillbex_core core, quillbex_stream stream) {
    return Run("quillbex_core_close_stream",
               [&] { Framework::Instance().CloseStream(H(core), H(stream)); });
}

int32_t quillbex_stream_start(quillbex_stream stream) {
    return Run("quillbex_stream_start", [&] { Framework::Instance().Stream(H(stream))->Start(); });
}

int32_t quillbex_stream_stop(quillbex_stream stream) {
    return Run("quillbex_stream_stop", [&] { Framework::Instance().Stream(H(stream))->Stop(); });
}

int32_t quillbex_stream_get_frame(quillbex_stream stream, quillbex_frame* out_frame,
                                  int32_t timeout_msec) {
    return RunOut("quillbex_stream_get_frame", out_frame, "out_frame", [&] {
        return reinterpret_cast<quillbex_frame>(
            Framework::Instance().TakeFrame(H(stream), timeout_msec));
    });
}

int32_t quillbex_stream_release_frame(quillbex_stream stream, quillbex_frame frame) {
    // The last argument is the only difference from the unused variant below, which passes false.
    return Run("quillbex_stream_release_frame",
               [&] { Framework::Instance().ReleaseFrame(H(stream), H(frame), true); });
}

int32_t quillbex_stream_release_frame_unused(quillbex_stream stream, quillbex_frame frame) {
    return Run("quillbex_stream_release_frame_unused",
               [&] { Framework::Instance().ReleaseFrame(H(stream), H(frame), false); });
}

// The buffer serves both ways: it brings the MessagePack request in and takes the answer from byte
// 0. On success out_size holds the length of the answer, which may be less than buffer_size.
int32_t quillbex_stream_get_serialized_property(quillbex_stream stream, const char* property_key,
                                                uint8_t* buffer, size_t buffer_size,
                                                size_t* out_size) {
    return Run(
        "quillbex_stream_get_serialized_property",
        [&] {
            auto target = Framework::Instance().Stream(H(stream));
            Required(property_key, "property_key");
            Required(out_size, "out_size");
            // Null is allowed for a size of 0. Such a request is then refused by DecodeBuffer,
            // unless a canned reply makes decoding unnecessary.
            if (buffer_size > 0) Required(buffer, "buffer");
            auto& control = TestControl::Instance();
            // Recording precedes the fault and the decoding, so tests can also see requests that
            // are refused or malformed.
            control.RecordRequest(std::span<const std::uint8_t>(buffer, buffer_size));
            if (auto fault = control.PropertyFault(property_key, false)) {
                throw InjectedFailure{*fault};
            }
            std::vector<std::uint8_t> answer;
            // A canned reply skips both the decoding and the stream's own handler, but still has
            // to fit the buffer below.
            if (auto canned = control.Reply(property_key)) {
                answer = std::move(*canned);
            } else {
                // The request points into buffer, so it must be finished with before the answer is
                // copied over it. The handle ends with this block.
                const msgpack::object_handle request = DecodeBuffer(buffer, buffer_size);
                answer = target->GetProperty(property_key, request.get());
            }
            // The size is checked before anything is written, so a refused answer leaves buffer
            // and out_size untouched. An answer of 47 bytes does not fit a buffer of 20.
            if (answer.size() > buffer_size) {
                throw FrameworkError(QUILLBEX_CAUSE_RESOURCE_EXHAUSTED,
                                     "the answer of " + std::to_string(answer.size()) +
                                         " bytes does not fit the buffer of " +
                                         std::to_string(buffer_size) + " bytes");
            }
            if (!answer.empty()) std::memcpy(buffer, answer.data(), answer.size());
            *out_size = answer.size();
        },
        out_size);
}

int32_t quillbex_stream_set_serialized_property(quillbex_stream stream, const char* property_key,
                                                const uint8_t* buffer, size_t buffer_size) {
    return Run("quillbex_stream_set_serialized_property", [&] {
        auto target = Framework::Instance().Stream(H(stream));
        Required(property_key, "property_key");
        if (buffer_size > 0) Required(buffer, "buffer");
        auto& control = TestControl::Instance();
        control.RecordRequest(std::span<const std::uint8_t>(buffer, buffer_size));
        // The flag true asks for a fault on writing; the read path passes false.
        if (auto fault = control.PropertyFault(property_key, true)) throw InjectedFailure{*fault};
        // The value refers to the caller's buffer, so it is valid only during this call.
        const msgpack::object_handle value = DecodeBuffer(buffer, buffer_size);
        target->SetProperty(property_key, value.get());
    });
}

int32_t quillbex_stream_get_property_count(quillbex_stream stream, uint32_t* out_count) {
    return RunOut("quillbex_stream_get_property_count", out_count, "out_count",
                  [&] { return Framework::Instance().Stream(H(stream))->PropertyCount(); });
}

int32_t quillbex_stream_get_property_key(quillbex_stream stream, uint32_t index,
                                         const char** out_key) {
    // The caller receives a pointer to the key text, not a copy.
    return RunOut("quillbex_stream_get_property_key", out_key, "out_key",
                  [&] { return Framework::Instance().Stream(H(stream))->PropertyKeyAt(index); });
}

int32_t quillbex_stream_register_frame_callback(quillbex_stream stream,
                                                quillbex_frame_callback callback, void* reserved) {
    return Run("quillbex_stream_register_frame_callback", [&] {
        auto target = Framework::Instance().Stream(H(stream));
        // Because null is refused, this call can replace a callback but not remove one.
        if (!callback) {
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "callback is null");
        }
        target->SetCallback(callback, reserved);
    });
}

int32_t quillbex_frame_get_sequence_number(quillbex_frame frame, uint64_t* out_sequence_number) {
    return RunOut("quillbex_frame_get_sequence_number", out_sequence_number, "out_sequence_number",
                  [&] { return Framework::Instance().HeldFrame(H(frame))->sequenceNumber; });
}

int32_t quillbex_frame_get_channel_count(quillbex_frame frame, uint32_t* out_count) {
    return RunOut("quillbex_frame_get_channel_count", out_count, "out_count", [&] {
        return static_cast<uint32_t>(Framework::Instance().HeldFrame(H(frame))->channels.size());
    });
}

int32_t quillbex_frame_get_channel(quillbex_frame frame, uint32_t index,
                                   quillbex_channel* out_channel) {
    return RunOut("quillbex_frame_get_channel", out_channel, "out_channel", [&] {
        const auto held = Framework::Instance().HeldFrame(H(frame));
        // Valid indexes run from 0 to the channel count less one; a frame without channels refuses
        // each index.
        if (index >= held->channels.size()) {
            throw FrameworkError(
                QUILLBEX_CAUSE_OUT_OF_RANGE,
                "the frame has " + std::to_string(held->channels.size()) + " channels");
        }
        // The handle is made from the frame's handle and the index. Framework::Channel turns it
        // back into that pair, as the two channel calls below rely on.
        return reinterpret_cast<quillbex_channel>(Framework::ChannelHandle(held->handle, index));
    });
}

int32_t quillbex_channel_get_channel_id(quillbex_channel channel, uint32_t* out_channel_id) {
    return RunOut("quillbex_channel_get_channel_id", out_channel_id, "out_channel_id", [&] {
        const auto [frame, index] = Framework::Instance().Channel(H(channel));
        return frame->channels[index].id;
    });
}

int32_t quillbex_channel_get_raw_data(quillbex_channel channel, quillbex_raw_data* out_raw_data) {
    return RunOut("quillbex_channel_get_raw_data", out_raw_data, "out_raw_data", [&] {
        const auto [frame, index] = Framework::Instance().Channel(H(channel));
        const ChannelContent& content = frame->channels[index];
        // Nothing is copied: the data and type pointers lead into the frame's own content, so the
        // caller must finish reading before releasing the frame.
        return quillbex_raw_data{content.bytes.data(), static_cast<intptr_t>(content.bytes.size()),
                                 content.type.c_str(), content.timestampNs};
    });
}

}  // extern "C"
