#pragma once

#include <memory>

#include "engine/runtime/SynchronizationContext.h"
#include "engine/scene/Component.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/slam/ITrackTargetFinder.h"

namespace Vantrix::V0::Slam {

class VantrixSlamManager;

// What both pose trackers share: the track target is the engine's main camera, and while the
// component is enabled a handler of the SLAM manager's OnFrameArrived carries every pose of the
// stream to the main camera, in the MultiNode run mode and while a SLAM recording plays (in the
// Default run mode the camera's pose goes the other way, through the core manager).
//
// Threads: the pose handler runs on the framework's thread and touches no scene object: it
// posts the pose (a published, unchanging record) to the main thread's context captured at the
// first run, where the step does nothing once this tracker is gone.
class PoseFollower : public Engine::Component, public ITrackTargetFinder {
public:
    ~PoseFollower() override;

    // The main camera's object; null without one.
    Engine::GameObject* GetTrackTarget() override;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void PoseArrived(VantrixSlamManager* sender);

    std::shared_ptr<Engine::SynchronizationContext> sc;
    bool subscribed_ = false;
};

}  // namespace Vantrix::V0::Slam
