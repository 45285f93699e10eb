#pragma once

#include "sdk/slam/SlamProperties.h"

namespace Vantrix::V0::Slam {

// Implemented by a component of an outside tracking system that supplies the camera pose: the
// SLAM manager then uses the source it names. At most one may exist at a time.
class IExternalSlamConnector {
public:
    virtual ~IExternalSlamConnector() = default;
    virtual CameraPoseSource GetCameraPoseSource() = 0;
};

}  // namespace Vantrix::V0::Slam
