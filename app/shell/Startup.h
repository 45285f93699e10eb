#pragma once

#include "engine/scene/Component.h"

namespace Business::Scene {

// The first scene's component: it creates the app manager (or adopts the one the scene holds),
// initialises it and loads the Main scene as the only scene, with the SDK object created once
// that load is done. Errors of the initialisation go to the error log and the app stays here.
class Startup : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Business::Scene
