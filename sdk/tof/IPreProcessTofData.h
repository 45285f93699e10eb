#pragma once

#include <cstdint>
#include <vector>

namespace Vantrix::V0::Tof {

// Hooks run on every ToF frame, on the framework's thread, before the frame's data objects are
// published: each receives one channel's data and returns what replaces it. Register with
// VantrixTofManager::RegisterTofPreProcessing; the manager does not own it, and unregistering
// waits for a frame that is running the hooks.
class IPreProcessTofData {
public:
    virtual ~IPreProcessTofData() = default;
    virtual std::vector<std::int16_t> ParseDepthData(std::vector<std::int16_t> depthtex) = 0;
    virtual std::vector<std::int16_t> ParseConfidenceData(std::vector<std::int16_t> conftex) = 0;
    virtual std::vector<std::uint8_t> ParsePointCloudData(std::vector<std::uint8_t> pointCloud) = 0;
};

}  // namespace Vantrix::V0::Tof
