#pragma once

#include "engine/scene/Component.h"
#include "sdk/slam/IExternalSlamConnector.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Announces that the camera pose comes from the main camera, which the platform's background
// renderer moves to the platform's pose.
class DaDoriraSlamConnector : public Engine::Component, public V0::Slam::IExternalSlamConnector {
public:
    V0::Slam::CameraPoseSource GetCameraPoseSource() override { return V0::Slam::CameraPoseSource::MainCamera; }
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
