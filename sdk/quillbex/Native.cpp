#include "sdk/quillbex/Native.h"

#include <dlfcn.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/EntryPointNotFoundException.h"
#include "sdk/quillbex/LibraryNotFoundException.h"

namespace Quillbex {

namespace {

enum EntryPoint : std::size_t {
    GetLastErrorEntry,
    SetFileSearchPathEntry,
    CoreInitEntry,
    CoreExitEntry,
    CoreOpenStreamEntry,
    CoreCloseStreamEntry,
    StreamStartEntry,
    StreamStopEntry,
    StreamGetFrameEntry,
    StreamReleaseFrameEntry,
    StreamReleaseFrameUnusedEntry,
    StreamGetSerializedPropertyEntry,
    StreamSetSerializedPropertyEntry,
    StreamGetPropertyCountEntry,
    StreamGetPropertyKeyEntry,
    StreamRegisterFrameCallbackEntry,
    FrameGetSequenceNumberEntry,
    FrameGetChannelCountEntry,
    FrameGetChannelEntry,
    ChannelGetChannelIdEntry,
    ChannelGetRawDataEntry,
    EntryPointCount,
};

std::atomic<void*> library{nullptr};
std::array<std::atomic<void*>, EntryPointCount> entryPoints{};

std::mutex pathMutex;
std::string libraryPath;

std::string ConfiguredPath() {
    {
        std::lock_guard lock(pathMutex);
        if (!libraryPath.empty()) return libraryPath;
    }
    if (const char* fromEnvironment = std::getenv(Native::LibraryPathVariable)) {
        if (*fromEnvironment) return fromEnvironment;
    }
    return {};
}

std::string DlError() {
    const char* text = dlerror();
    return text ? text : "unknown error";
}

void* OpenLibrary() {
    if (void* open = library.load(std::memory_order_acquire)) return open;
    const std::string configured = ConfiguredPath();
    void* handle = nullptr;
    std::string failure;
    if (!configured.empty()) {
        handle = dlopen(configured.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) failure = DlError();
    } else {
        handle = dlopen(Native::LibraryFileName, RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            failure = DlError();
            std::error_code error;
            const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
            if (!error) {
                const auto beside = exe.parent_path() / Native::LibraryFileName;
                handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
                if (!handle) failure += "; " + DlError();
            }
        }
    }
    if (!handle) {
        throw LibraryNotFoundException(
            "Unable to load shared library '" + std::string(Native::LibraryName) + "' (" +
            (configured.empty() ? std::string(Native::LibraryFileName) : configured) +
            "): " + failure);
    }
    void* expected = nullptr;
    if (!library.compare_exchange_strong(expected, handle, std::memory_order_acq_rel)) {
        dlclose(handle);  // another thread opened it meanwhile (the loader counts both)
        return expected;
    }
    return handle;
}

template <class Function>
Function Resolve(EntryPoint entry, const char* name) {
    void* address = entryPoints[entry].load(std::memory_order_acquire);
    if (!address) {
        void* handle = OpenLibrary();
        dlerror();
        address = dlsym(handle, name);
        if (!address) {
            throw EntryPointNotFoundException("Unable to find an entry point named '" +
                                              std::string(name) + "' in shared library '" +
                                              std::string(Native::LibraryName) + "'");
        }
        entryPoints[entry].store(address, std::memory_order_release);
    }
    return reinterpret_cast<Function>(address);
}

#define QUILLBEX_ENTRY(entry, function) Resolve<decltype(&function)>(entry, #function)

template <class T>
T* HandleAs(Native::Handle handle) {
    return reinterpret_cast<T*>(handle);
}

template <class T>
Native::Handle ToHandle(T* pointer) {
    return reinterpret_cast<Native::Handle>(pointer);
}

// Calls an entry point whose last argument is its out-parameter: result is zeroed first and
// takes the value only when the call succeeded.
template <class Raw, class Result, class Function, class... Args>
std::int32_t CallWithOut(Result& result, Function function, Args... args) {
    result = Result{};
    Raw out{};
    const std::int32_t status = function(args..., &out);
    if (status == 0) {
        if constexpr (std::is_pointer_v<Raw> && !std::is_same_v<Raw, const char*>) {
            result = ToHandle(out);
        } else {
            result = Result(out);
        }
    }
    return status;
}

}  // namespace

Status Native::GetLastError() {
    return Status(QUILLBEX_ENTRY(GetLastErrorEntry, quillbex_get_last_error)());
}

std::int32_t Native::SetFileSearchPath(const char* paths) {
    return QUILLBEX_ENTRY(SetFileSearchPathEntry, quillbex_set_file_search_path)(paths);
}

std::int32_t Native::CoreInit(Handle& core) {
    return CallWithOut<quillbex_core>(core, QUILLBEX_ENTRY(CoreInitEntry, quillbex_core_init));
}

std::int32_t Native::CoreExit(Handle core) {
    return QUILLBEX_ENTRY(CoreExitEntry, quillbex_core_exit)(HandleAs<quillbex_core_s>(core));
}

std::int32_t Native::CoreOpenStream(Handle core, const char* streamKey, Handle& stream) {
    return CallWithOut<quillbex_stream>(
        stream, QUILLBEX_ENTRY(CoreOpenStreamEntry, quillbex_core_open_stream),
        HandleAs<quillbex_core_s>(core), streamKey);
}

std::int32_t Native::CoreCloseStream(Handle core, Handle stream) {
    return QUILLBEX_ENTRY(CoreCloseStreamEntry, quillbex_core_close_stream)(
        HandleAs<quillbex_core_s>(core), HandleAs<quillbex_stream_s>(stream));
}

std::int32_t Native::StreamStart(Handle stream) {
    return QUILLBEX_ENTRY(StreamStartEntry,
                          quillbex_stream_start)(HandleAs<quillbex_stream_s>(stream));
}

std::int32_t Native::StreamStop(Handle stream) {
    return QUILLBEX_ENTRY(StreamStopEntry,
                          quillbex_stream_stop)(HandleAs<quillbex_stream_s>(stream));
}

std::int32_t Native::StreamGetFrame(Handle stream, Handle& frame, std::int32_t timeoutMsec) {
    frame = 0;
    quillbex_frame out = nullptr;
    const auto status = QUILLBEX_ENTRY(StreamGetFrameEntry, quillbex_stream_get_frame)(
        HandleAs<quillbex_stream_s>(stream), &out, timeoutMsec);
    if (status == 0) frame = ToHandle(out);
    return status;
}

std::int32_t Native::StreamReleaseFrame(Handle stream, Handle frame) {
    return QUILLBEX_ENTRY(StreamReleaseFrameEntry, quillbex_stream_release_frame)(
        HandleAs<quillbex_stream_s>(stream), HandleAs<quillbex_frame_s>(frame));
}

std::int32_t Native::StreamReleaseFrameUnused(Handle stream, Handle frame) {
    return QUILLBEX_ENTRY(StreamReleaseFrameUnusedEntry, quillbex_stream_release_frame_unused)(
        HandleAs<quillbex_stream_s>(stream), HandleAs<quillbex_frame_s>(frame));
}

std::int32_t Native::StreamGetSerializedProperty(Handle stream, const char* propertyKey,
                                                 std::uint8_t* buffer, std::size_t bufferSize,
                                                 std::size_t& outputSize) {
    return CallWithOut<std::size_t>(
        outputSize,
        QUILLBEX_ENTRY(StreamGetSerializedPropertyEntry, quillbex_stream_get_serialized_property),
        HandleAs<quillbex_stream_s>(stream), propertyKey, buffer, bufferSize);
}

std::int32_t Native::StreamSetSerializedProperty(Handle stream, const char* propertyKey,
                                                 const std::uint8_t* buffer,
                                                 std::size_t bufferSize) {
    return QUILLBEX_ENTRY(StreamSetSerializedPropertyEntry,
                          quillbex_stream_set_serialized_property)(
        HandleAs<quillbex_stream_s>(stream), propertyKey, buffer, bufferSize);
}

std::int32_t Native::StreamGetPropertyCount(Handle stream, std::uint32_t& count) {
    return CallWithOut<std::uint32_t>(
        count, QUILLBEX_ENTRY(StreamGetPropertyCountEntry, quillbex_stream_get_property_count),
        HandleAs<quillbex_stream_s>(stream));
}

std::int32_t Native::StreamGetPropertyKey(Handle stream, std::uint32_t index, const char*& key) {
    return CallWithOut<const char*>(
        key, QUILLBEX_ENTRY(StreamGetPropertyKeyEntry, quillbex_stream_get_property_key),
        HandleAs<quillbex_stream_s>(stream), index);
}

std::int32_t Native::StreamRegisterFrameCallback(Handle stream, quillbex_frame_callback callback,
                                                 std::uintptr_t reserved) {
    return QUILLBEX_ENTRY(StreamRegisterFrameCallbackEntry,
                          quillbex_stream_register_frame_callback)(
        HandleAs<quillbex_stream_s>(stream), callback, reinterpret_cast<void*>(reserved));
}

std::int32_t Native::FrameGetSequenceNumber(Handle frame, std::uint64_t& sequenceNumber) {
    return CallWithOut<std::uint64_t>(
        sequenceNumber,
        QUILLBEX_ENTRY(FrameGetSequenceNumberEntry, quillbex_frame_get_sequence_number),
        HandleAs<quillbex_frame_s>(frame));
}

std::int32_t Native::FrameGetChannelCount(Handle frame, std::uint32_t& count) {
    return CallWithOut<std::uint32_t>(
        count, QUILLBEX_ENTRY(FrameGetChannelCountEntry, quillbex_frame_get_channel_count),
        HandleAs<quillbex_frame_s>(frame));
}

std::int32_t Native::FrameGetChannel(Handle frame, std::uint32_t index, Handle& channel) {
    return CallWithOut<quillbex_channel>(
        channel, QUILLBEX_ENTRY(FrameGetChannelEntry, quillbex_frame_get_channel),
        HandleAs<quillbex_frame_s>(frame), index);
}

std::int32_t Native::ChannelGetChannelId(Handle channel, std::uint32_t& channelId) {
    return CallWithOut<std::uint32_t>(
        channelId, QUILLBEX_ENTRY(ChannelGetChannelIdEntry, quillbex_channel_get_channel_id),
        HandleAs<quillbex_channel_s>(channel));
}

std::int32_t Native::ChannelGetRawData(Handle channel, RawData& rawData) {
    return CallWithOut<quillbex_raw_data>(
        rawData, QUILLBEX_ENTRY(ChannelGetRawDataEntry, quillbex_channel_get_raw_data),
        HandleAs<quillbex_channel_s>(channel));
}

std::optional<std::string> Native::PtrToString(const char* pointer) {
    if (!pointer) return std::nullopt;
    return std::string(pointer);
}

void Native::Check(std::int32_t status) {
    if (status != 0) throw ApiException(GetLastError());
}

void Native::SetLibraryPath(std::string path) {
    std::lock_guard lock(pathMutex);
    libraryPath = std::move(path);
}

}  // namespace Quillbex
