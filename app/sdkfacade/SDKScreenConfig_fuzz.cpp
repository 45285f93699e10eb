// Fuzz target of a scene configuration asset: any text parses and reads into a configuration or
// is refused with an error; a configuration read reads again from what it writes.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "app/sdkfacade/SDKScreenConfig.h"
#include "engine/core/FileError.h"
#include "engine/core/JsonDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Engine::FileError error;
    auto json = Engine::JsonDocument::Parse(text, "fuzz.json", error);
    if (!json) return 0;
    try {
        const KvApp::SDK::SDKScreenConfig config = KvApp::SDK::SDKScreenConfig::FromJson(*json);
        if (KvApp::SDK::SDKScreenConfig::FromJson(config.ToJson()).ToJson() != config.ToJson()) __builtin_trap();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
