#pragma once

#include "sdk/slam/SlamProperties.h"

namespace Vantrix::V0::Slam {

// A component on any scene object that declares that an outside tracking system supplies the
// camera pose, and which source the SDK is to use. At most one exists at a time. Main thread.
class IExternalSlamConnector {
public:
    virtual ~IExternalSlamConnector() = default;
    virtual CameraPoseSource GetCameraPoseSource() = 0;
};

}  // namespace Vantrix::V0::Slam
