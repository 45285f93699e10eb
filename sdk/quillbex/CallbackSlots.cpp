/*
 * Leads the framework's plain function callbacks to Stream objects. FrameCallback ignores both of
 * its arguments, so the function's own address has to tell the streams apart: there is one
 * instance per slot, and its index finds the stream. A stream therefore takes a slot first, is
 * called through that slot's function, and releases the slot at the end.
 */
#include "sdk/quillbex/CallbackSlots.h"

#include <cxxabi.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/core/Console.h"
#include "engine/core/Published.h"
#include "sdk/quillbex/Stream.h"

namespace Quillbex {

namespace {

std::array<Engine::Published<Stream>, CallbackSlots::Count> slots;

// The demangled name is allocated with malloc and must be freed here; free accepts the null of a
// failed call, where the raw name is used instead.
std::string Demangled(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string text = status == 0 && name ? name : type.name();
    std::free(name);
    return text;
}

// An error must not run back into the framework's thread: it is logged and dropped here.
void LogEscaped(const std::string& streamKey, const std::string& type, const std::string& what) {
    const std::string text =
        "[Quillbex] frame receiver of stream \"" + streamKey + "\" failed: " + type + " : " + what;
    // Logging can throw as well, and Announce is noexcept, so stderr is the last resort.
    try {
        Engine::Console::LogError(text);
    } catch (...) {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
}

}  // namespace

int CallbackSlots::Take(const std::shared_ptr<Stream>& stream) {
    for (int index = 0; index < Count; ++index) {
        // Only an empty slot is replaced, so a stream never displaces another; -1 means that all
        // are taken.
        if (slots[index].ReplaceIf(nullptr, stream)) return index;
    }
    return -1;
}

void CallbackSlots::Release(int index, const Stream* stream) {
    if (index < 0 || index >= Count) return;
    // The slot is emptied only if it still holds this stream, so a late release leaves a new owner
    // in place.
    if (stream) slots[index].ReplaceIf(stream, nullptr);
}

template <int Index>
void CallbackSlots::FrameCallback(quillbex_stream, void*) noexcept {
    Announce(Index);
}

quillbex_frame_callback CallbackSlots::Function(int index) {
    static constexpr auto functions = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<quillbex_frame_callback, Count>{&FrameCallback<static_cast<int>(I)>...};
    }
    (std::make_index_sequence<Count>{});
    // A negative index turns into a huge unsigned one, so at() throws for it as for any index from
    // Count up.
    return functions.at(static_cast<std::size_t>(index));
}

void CallbackSlots::Announce(int index) noexcept {
    // Declared outside the try so that the handlers can name the stream. The local reference also
    // keeps it alive during the dispatch if the slot is released meanwhile.
    std::shared_ptr<Stream> stream;
    try {
        stream = slots[index].load();
        if (!stream) return;
        stream->FrameDispatcher();
    } catch (const std::exception& error) {
        LogEscaped(stream ? stream->Key() : std::string(), Demangled(typeid(error)), error.what());
    } catch (...) {
        LogEscaped(stream ? stream->Key() : std::string(), "unknown exception", "");
    }
}

}  // namespace Quillbex
