#pragma once

namespace Vantrix::V0::Slam {

// Registers the SLAM module's component types under their scene-file names.
void RegisterSlamComponents();

}  // namespace Vantrix::V0::Slam
