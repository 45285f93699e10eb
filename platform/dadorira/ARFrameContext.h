#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/dadorira/DaDoriraTypes.h"
#include "platform/device/SimulatedDevice.h"

namespace Platform::DaDorira {

// What a tracker needs to know of a new frame of the session: the phone in its world, the
// frame's time, where the platform's camera is (in the world's axes and in the engine's), the
// session's configuration and how the picture fits the screen.
struct ARFrameContext {
    std::shared_ptr<const kvar::device::SimulatedDevice> device;
    std::string cameraId;            // the phone model's AR camera
    std::int64_t frameIndex = 0;     // frames of the session clock (30 per second)
    std::int64_t timestampNs = 0;
    kvar::device::RigidPose cameraToWorld;  // camera axes to world axes (the engine's with z turned over)
    ARPose cameraPose;                      // engine axes, turned with the display
    ARConfigBase config;
    DisplayFit fit;
};

}  // namespace Platform::DaDorira
