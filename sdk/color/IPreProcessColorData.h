#pragma once

#include <cstdint>
#include <vector>

namespace Vantrix::V0::Color {

// A hook run on every colour frame, on the framework's thread, before the frame's ColorData is
// published: it receives the frame's bytes (header included for NV21) and returns the bytes
// that replace them. Register with VantrixColorManager::RegisterColorPreProcessing; the
// manager does not own it, and unregistering waits for a frame that is running the hooks.
class IPreProcessColorData {
public:
    virtual ~IPreProcessColorData() = default;
    virtual std::vector<std::uint8_t> ParseColorData(std::vector<std::uint8_t> colorData) = 0;
};

}  // namespace Vantrix::V0::Color
