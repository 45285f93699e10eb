#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"

namespace KvApp {

// Walks the app through effect scenes as the scene menu does: the app manager is made and the
// SDK object loaded (AppManager::LoadSdk, which initialises the facade); then for each scene in
// turn the facade's SwitchScene closes what the previous scene started, the previous scene is
// unloaded and the next one loaded beside the SDK object, and it runs `secondsPerScene`. At the
// end a last SwitchScene closes everything. Each step is logged "[SceneTour] ...". Main thread.
class SceneTour : public Engine::Component {
public:
    std::vector<std::string> scenes;
    float secondsPerScene = 3.0f;

    static void DeclareFields(Engine::FieldList<SceneTour>& f) {
        f.Field("scenes", &SceneTour::scenes).Field("secondsPerScene", &SceneTour::secondsPerScene);
    }

protected:
    void Start() override;

private:
    Engine::Routine Tour();
};

}  // namespace KvApp
