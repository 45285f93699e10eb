#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dadorira/ARBody.h"
#include "platform/dadorira/ARFrame.h"

namespace Engine {
class Transform;
}

namespace BodyARSample {

// The body samples' frame step, shared by the live-camera and the video controller: for every
// body new in the session's current frame, instantiates the body template (a resource path;
// its root carries a Common::BodySkeletonVisualizer) at the origin with no rotation as a child
// of `parent` and initialises its visualizer with the body. A platform frame seen again spawns
// nothing; without a session the platform reports no new bodies. Main thread.
class BodySpawner {
public:
    void Step(const std::string& bodyTemplate, Engine::Transform& parent);
    // The bodies the last step found new.
    const std::vector<std::shared_ptr<Platform::DaDorira::ARBody>>& Bodies() const { return bodies_; }

private:
    std::vector<std::shared_ptr<Platform::DaDorira::ARBody>> bodies_;
    std::weak_ptr<const Platform::DaDorira::ARFrame> spawnedFrame_;
};

}  // namespace BodyARSample
