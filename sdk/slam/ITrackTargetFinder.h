#pragma once

namespace Engine {
class GameObject;
}

namespace Vantrix::V0::Slam {

// A pose tracker names the scene object it follows (the engine's main camera); null when there
// is none.
class ITrackTargetFinder {
public:
    virtual ~ITrackTargetFinder() = default;
    virtual Engine::GameObject* GetTrackTarget() = 0;
};

}  // namespace Vantrix::V0::Slam
