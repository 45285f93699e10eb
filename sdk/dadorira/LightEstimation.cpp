/*
 * Copies the class-wide flag into the shader global, so a change shows at the next update.
 */
#include "sdk/dadorira/LightEstimation.h"

#include "engine/render/Shader.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

void LightEstimation::Update() {
    Engine::Shader::SetGlobalFloat("_LightEstimationEnabled", LightEstimationEnabled ? 1.0f : 0.0f);
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
