/*
 * Moves the main camera to the poses of the SLAM stream. Enabling subscribes PoseArrived to the
 * manager's static event, and disabling or destroying removes it. PoseArrived picks out the pose
 * and posts the scene change to the main thread.
 */
#include "sdk/slam/PoseFollower.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "sdk/slam/VantrixSlamManager.h"

namespace Vantrix::V0::Slam {

PoseFollower::~PoseFollower() = default;

Engine::GameObject* PoseFollower::GetTrackTarget() {
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? &camera->gameObject() : nullptr;
}

void PoseFollower::Start() { sc = Engine::SynchronizationContext::Main(); }

void PoseFollower::OnEnable() {
    // Captured here already: poses may arrive before the first run.
    if (!sc) sc = Engine::SynchronizationContext::Main();
    // Keeps a repeated enable from adding the handler twice.
    if (subscribed_) return;
    VantrixSlamManager::OnFrameArrived.Add({this, &PoseFollower::PoseArrived});
    subscribed_ = true;
}

void PoseFollower::OnDisable() {
    if (!subscribed_) return;
    VantrixSlamManager::OnFrameArrived.Remove({this, &PoseFollower::PoseArrived});
    subscribed_ = false;
}

// Does nothing further if OnDisable has already run, since subscribed_ is then false.
void PoseFollower::OnDestroy() { OnDisable(); }

void PoseFollower::PoseArrived(VantrixSlamManager* sender) {
    VantrixSlamManager* manager = sender ? sender : VantrixSlamManager::Instance();
    if (!manager) return;
    const bool multiNode = VantrixManager::Instance() &&
                           VantrixManager::Instance()->runtimeSettings->runMode == RunMode::MultiNode;
    if (!multiNode && !manager->IsPlaying()) return;
    std::shared_ptr<const Slam::SlamData> data = manager->SlamData();
    if (!data || !data->Data || !sc) return;
    // The posted step shares ownership of this pose, so it stays valid even if the manager
    // publishes a newer frame first.
    std::shared_ptr<const CameraPoseProperty> pose = data->Data;
    Engine::Ref<PoseFollower> self(this);
    sc->Post([self, pose] {
        PoseFollower* tracker = self.get();
        if (!tracker) return;
        // Looked up when the step runs, as the main camera may have changed since posting.
        Engine::GameObject* target = tracker->GetTrackTarget();
        if (!target) return;
        target->transform().position(pose->Position());
        target->transform().rotation(pose->Rotation());
    });
}

}  // namespace Vantrix::V0::Slam
