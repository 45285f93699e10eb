#pragma once

#include <memory>

#include "platform/quillbex/quillbex.h"

namespace Quillbex {

class Stream;

// The 40 fixed frame-callback slots shared by every stream of the process (inside the
// binding). A stream takes the lowest free slot when it is opened and frees it when it is
// disposed; the framework is handed the slot's fixed function, whose address stays valid for
// the life of the process. A slot's function runs the receivers of the stream that holds the
// slot at that moment, and nothing when the slot is free.
//
// Slots are taken and freed with atomic operations, so the framework's threads may announce
// frames while the main thread opens and disposes streams. A slot holds its stream alive, so
// an announcement that found the stream finishes with it even if the stream is disposed
// meanwhile.
class CallbackSlots {
public:
    static constexpr int Count = 40;

    // The lowest free slot, now held by stream, or -1 when all are taken.
    static int Take(const std::shared_ptr<Stream>& stream);
    // Frees the slot only while it is still held by this stream (a slot freed before and
    // taken by another stream since stays with that stream).
    static void Release(int index, const Stream* stream);
    // The fixed function of slot index (0 to 39).
    static quillbex_frame_callback Function(int index);

private:
    template <int Index>
    static void FrameCallback(quillbex_stream stream, void* reserved) noexcept;
    static void Announce(int index) noexcept;
};

}  // namespace Quillbex
