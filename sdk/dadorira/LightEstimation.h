#pragma once

#include "engine/scene/Component.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Publishes the global shader switch "_LightEstimationEnabled" every frame: 1.0 while
// LightEstimationEnabled is set, else 0.0. Main thread.
class LightEstimation : public Engine::Component {
public:
    static inline bool LightEstimationEnabled = false;

protected:
    void Update() override;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
