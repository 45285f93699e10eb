#pragma once

#include <memory>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace KvApp::SDK {

// Turns the sky box of the sky scene: half a degree per second of scaled time, from 360 down,
// back to 360 when it passes 0, written to its mesh renderer's material as "_Rotation".
class SkyBox : public Engine::Component {
public:
    float rotation = 360;

protected:
    void Start() override;
    void Update() override;

private:
    std::shared_ptr<Engine::Material> material;
};

}  // namespace KvApp::SDK
