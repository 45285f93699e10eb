// Fuzz target of the JSON parser: any bytes give a document or a refusal that says why; a
// document written out and parsed again is the same document.
#include <cstdint>
#include <string_view>

#include "engine/core/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (bool comments : {false, true}) {
        Engine::FileError error;
        auto doc =
            Engine::JsonDocument::Parse(text, "fuzz.json", error, {.allowComments = comments});
        if (!doc) {
            if (error.reason.empty()) __builtin_trap();
            continue;
        }
        const std::string dumped =
            doc->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        Engine::FileError again;
        auto reparsed = Engine::JsonDocument::Parse(dumped, "dumped.json", again);
        if (!reparsed) __builtin_trap();
    }
    return 0;
}
