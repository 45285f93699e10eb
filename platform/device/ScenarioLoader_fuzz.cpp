// Fuzz target of the scenario loader: any bytes give a scenario or a refusal, never a crash.
#include <cstdint>
#include <string>

#include "platform/device/ScenarioLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kvar::device::ScenarioError error;
    auto scenario = kvar::device::ScenarioLoader::LoadText(
        std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", error);
    if (!scenario && error.reason.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
