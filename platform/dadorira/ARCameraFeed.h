#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/SimulatedDevice.h"

namespace Platform::DaDorira {

// What the session shows in place of its camera while one is attached (ARSession::SetCameraFeed):
// pictures of a simulated camera filmed earlier, each with the world it was filmed in and the
// world time, so the session's trackers follow the people of that world at that time. Main
// thread.
class ARCameraFeed {
public:
    struct Picture {
        std::shared_ptr<const kvar::device::SimulatedDevice> device;  // the world filmed
        std::string cameraId;                                         // its phone's camera
        std::int64_t worldNs = 0;  // when the picture was filmed; a new value is a new frame
        int width = 0, height = 0;
        std::shared_ptr<const std::vector<std::uint8_t>> rgb;  // RGB, rows top first
        // The same picture as NV21 planes (Y, then V and U interleaved), made on request.
        std::function<std::shared_ptr<const std::vector<std::uint8_t>>()> nv21;
    };

    virtual ~ARCameraFeed() = default;
    // The picture to show at `sessionSeconds` of the session clock; none when the feed has
    // nothing to show (the session then shows its camera).
    virtual std::optional<Picture> PictureAt(double sessionSeconds) = 0;
};

}  // namespace Platform::DaDorira
