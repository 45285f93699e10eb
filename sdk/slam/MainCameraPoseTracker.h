#pragma once

#include "sdk/slam/PoseFollower.h"

namespace Vantrix::V0::Slam {

// The pose tracker of the MainCamera source: in the Default run mode it only carries the main
// camera's pose (moved by the application or an outside tracking system) to the core manager;
// in MultiNode and during SLAM playback it moves the main camera to the stream's poses.
class MainCameraPoseTracker : public PoseFollower {};

}  // namespace Vantrix::V0::Slam
