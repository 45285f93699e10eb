/*
 * Turns the main camera by the gyroscope's attitude each frame, and leaves it alone while
 * PoseFollower applies recorded poses instead.
 */
#include "sdk/slam/GyroPoseTracker.h"

#include "engine/scene/GameObject.h"
#include "sdk/slam/VantrixSlamManager.h"

namespace Vantrix::V0::Slam {

void GyroPoseTracker::Update() {
    VantrixManager* core = VantrixManager::Instance();
    if (!core || core->runtimeSettings->runMode != RunMode::Default) return;
    if (VantrixSlamManager* slam = VantrixSlamManager::Instance(); slam && slam->IsPlaying()) return;
    const std::optional<Engine::Quaternion> a = attitude ? attitude() : std::nullopt;
    Engine::GameObject* target = GetTrackTarget();
    if (!a || !target) return;
    const Engine::Quaternion quarterTurnX{0.7071068f, 0, 0, 0.7071068f};
    // An attitude of (0, 0, 0, 1) leaves the quarter turn alone: (0.7071068, 0, 0, 0.7071068).
    target->transform().rotation(quarterTurnX * Engine::Quaternion{-a->x, -a->y, a->z, a->w});
}

}  // namespace Vantrix::V0::Slam
