#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/device/SimulatedDevice.h"

namespace Platform::Quillbex {

// The depth frames the framework's scene components (SLAM, planes, mesh) work on: the simulated
// phone's ToF camera in one of its configurations (the model's default unless chosen), rendered
// at the ToF stream's frame times with the scenario's faults, so that a stalled or dropped ToF
// frame is missing here too. One per stream kind; not thread-safe (the kind's calls are
// serialised).
class SceneDepthSource {
public:
    explicit SceneDepthSource(std::shared_ptr<const kvar::device::SimulatedDevice> device);

    const kvar::device::SimulatedDevice& Device() const { return *device_; }
    const kvar::device::TofConfiguration& Configuration() const { return *configuration_; }
    // Chooses the configuration of that picture size (the default when none has it).
    void ChooseSize(int width, int height);
    double FrameRate() const;
    std::uint64_t FramePeriodNs() const;
    // Scenario time of frame n (1 for the stream's first) and whether the ToF camera delivers it.
    std::int64_t TimestampOf(std::int64_t frame) const;
    bool Delivered(std::int64_t frame) const;
    // The depth samples of frame n (millimetres, row by row, the configuration's size); false
    // when the ToF camera withholds it.
    bool Render(std::int64_t frame, std::vector<std::int16_t>& depth, std::int64_t& timestampNs);

private:
    std::shared_ptr<const kvar::device::SimulatedDevice> device_;
    const kvar::device::TofConfiguration* configuration_ = nullptr;
    std::unique_ptr<kvar::device::TofRenderer> renderer_;
    kvar::device::TofFrame frame_;
};

}  // namespace Platform::Quillbex
