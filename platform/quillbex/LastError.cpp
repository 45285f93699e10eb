/*
 * Keeps one error record per thread, so Set, Clear and Get need no lock and threads never see each
 * other's errors.
 */
#include "platform/quillbex/LastError.h"

namespace Platform::Quillbex {

namespace {
struct State {
    std::int32_t level = QUILLBEX_LEVEL_UNDEFINED;
    std::int32_t cause = QUILLBEX_CAUSE_NONE;
    std::optional<std::string> message;
    std::optional<std::string> block;
    std::optional<std::string> trace;
};
thread_local State last;

// Null means no text was given, which differs from an empty text.
const char* TextOf(const std::optional<std::string>& text) {
    return text ? text->c_str() : nullptr;
}
}  // namespace

void LastError::Clear() { last = State(); }

void LastError::Set(std::int32_t level, std::int32_t cause, std::optional<std::string> message,
                    std::optional<std::string> block, std::optional<std::string> trace) {
    last = State{level, cause, std::move(message), std::move(block), std::move(trace)};
}

// The returned pointers borrow from this thread's record; the next Set or Clear ends their
// validity.
quillbex_status LastError::Get() {
    return quillbex_status{last.level, last.cause, TextOf(last.message), TextOf(last.block),
                           TextOf(last.trace)};
}

}  // namespace Platform::Quillbex
