// Fuzz target of the camera video sidecar: any text gives a sidecar whose frame times rise and
// whose world loads, or a refusal that says why, never a crash.
#include <cstdint>
#include <string>

#include "platform/device/CameraVideoSidecar.h"
#include "platform/device/ScenarioLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Engine::FileError error;
    const auto sidecar = kvar::device::CameraVideoSidecar::Parse(text, "fuzz.mp4.json", error);
    if (!sidecar) {
        if (error.reason.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (std::size_t i = 1; i < sidecar->frameTimesNs.size(); ++i)
        if (sidecar->frameTimesNs[i] <= sidecar->frameTimesNs[i - 1]) __builtin_trap();
    kvar::device::ScenarioError world;
    if (!kvar::device::ScenarioLoader::LoadText(sidecar->scenarioText, "fuzz", world)) __builtin_trap();
    return 0;
}
