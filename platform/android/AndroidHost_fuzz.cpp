// Fuzz target of the Android host's script (/simulation/android.json): a config or a refusal
// that says why, never a crash.
#include <cstdint>
#include <string_view>

#include "platform/android/AndroidHost.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto config = Platform::Android::AndroidHost::ParseConfig(
        std::string_view(reinterpret_cast<const char*>(data), size), "android.json", error);
    if (!config && error.empty()) __builtin_trap();
    return 0;
}
