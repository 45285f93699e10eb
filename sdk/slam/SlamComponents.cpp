/*
 * Binds the SLAM manager and both concrete pose trackers to their registry names; their shared
 * base PoseFollower gets no entry.
 */
#include "sdk/slam/SlamComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "sdk/slam/GyroPoseTracker.h"
#include "sdk/slam/MainCameraPoseTracker.h"
#include "sdk/slam/VantrixSlamManager.h"

namespace Vantrix::V0::Slam {

void RegisterSlamComponents() {
    // Scene files refer to these strings, so they must stay even if a class is renamed.
    Engine::ComponentRegistry::Register<VantrixSlamManager>("Vantrix::V0::Slam::VantrixSlamManager");
    Engine::ComponentRegistry::Register<GyroPoseTracker>("Vantrix::V0::Slam::GyroPoseTracker");
    Engine::ComponentRegistry::Register<MainCameraPoseTracker>("Vantrix::V0::Slam::MainCameraPoseTracker");
}

}  // namespace Vantrix::V0::Slam
