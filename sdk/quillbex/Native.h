#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/quillbex/quillbex.h"
#include "sdk/quillbex/RawData.h"
#include "sdk/quillbex/Status.h"

namespace Quillbex {

// The framework's 21 entry points, one operation each, and the text helper. Only the binding's
// objects (Core, Stream, Frame, Channel, Environment) call them.
//
// The library is opened at the first call and each entry point is looked up at its first call
// and kept. When the library cannot be opened the call fails with LibraryNotFoundException,
// when the entry point is missing with EntryPointNotFoundException; nothing is remembered
// then, so the next call tries again. Where the library is looked for: the path given to
// SetLibraryPath, else the environment variable QUILLBEX_LIBRARY, else "libquillbex.so" on the
// dynamic loader's search path (the executable's run path, LD_LIBRARY_PATH), else next to the
// executable.
//
// Each operation returns the framework's status (0 is success) and zeroes its out-parameters
// before the call; they are meaningful only after a 0. Any thread may call; the binding keeps
// no state besides the library and the entry point addresses.
class Native {
public:
    using Handle = std::uintptr_t;

    static Status GetLastError();
    static std::int32_t SetFileSearchPath(const char* paths);
    static std::int32_t CoreInit(Handle& core);
    static std::int32_t CoreExit(Handle core);
    static std::int32_t CoreOpenStream(Handle core, const char* streamKey, Handle& stream);
    static std::int32_t CoreCloseStream(Handle core, Handle stream);
    static std::int32_t StreamStart(Handle stream);
    static std::int32_t StreamStop(Handle stream);
    static std::int32_t StreamGetFrame(Handle stream, Handle& frame, std::int32_t timeoutMsec);
    static std::int32_t StreamReleaseFrame(Handle stream, Handle frame);
    static std::int32_t StreamReleaseFrameUnused(Handle stream, Handle frame);
    static std::int32_t StreamGetSerializedProperty(Handle stream, const char* propertyKey,
                                                    std::uint8_t* buffer, std::size_t bufferSize,
                                                    std::size_t& outputSize);
    static std::int32_t StreamSetSerializedProperty(Handle stream, const char* propertyKey,
                                                    const std::uint8_t* buffer,
                                                    std::size_t bufferSize);
    static std::int32_t StreamGetPropertyCount(Handle stream, std::uint32_t& count);
    static std::int32_t StreamGetPropertyKey(Handle stream, std::uint32_t index, const char*& key);
    static std::int32_t StreamRegisterFrameCallback(Handle stream, quillbex_frame_callback callback,
                                                    std::uintptr_t reserved);
    static std::int32_t FrameGetSequenceNumber(Handle frame, std::uint64_t& sequenceNumber);
    static std::int32_t FrameGetChannelCount(Handle frame, std::uint32_t& count);
    static std::int32_t FrameGetChannel(Handle frame, std::uint32_t index, Handle& channel);
    static std::int32_t ChannelGetChannelId(Handle channel, std::uint32_t& channelId);
    static std::int32_t ChannelGetRawData(Handle channel, RawData& rawData);

    // Null gives null; anything else is the NUL-terminated UTF-8 text at the pointer.
    static std::optional<std::string> PtrToString(const char* pointer);

    // Turns a failed call into an error: for a non-zero status, reads the last error at once
    // (same thread) and throws ApiException with its texts copied.
    static void Check(std::int32_t status);

    static constexpr std::string_view LibraryName = "quillbex";
    static constexpr const char* LibraryFileName = "libquillbex.so";
    static constexpr const char* LibraryPathVariable = "QUILLBEX_LIBRARY";
    // The library file to open, in place of the search above; takes effect only while the
    // library is not open yet (tests, desktop runs).
    static void SetLibraryPath(std::string path);
};

}  // namespace Quillbex
