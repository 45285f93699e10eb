// Fuzz target of the AR platform's script (/simulation/dadorira.json): a script or a refusal
// that says why, never a crash.
#include <cstdint>
#include <string_view>

#include "platform/dadorira/DaDoriraScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = Platform::DaDorira::DaDoriraScript::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "dadorira.json", error);
    if (!script && error.empty()) __builtin_trap();
    return 0;
}
