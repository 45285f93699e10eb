#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/SceneManager.h"

namespace Common::Manager {

// Loads and unloads scenes by name over frames and calls back when the engine is done. Its
// routines belong to the app manager's object, so they go on across scene changes. Main
// thread only.
class SceneLoadManager : public Engine::Component {
public:
    // Writes "加载场景:" + name to the on-screen debug log, then loads; onDone (optional) runs
    // in the frame the load finished (a scene that cannot be loaded is logged by the engine and
    // still calls back).
    void LoadScene(std::string_view name, Engine::LoadSceneMode mode,
                   std::function<void()> onDone = {});
    // A scene that is not loaded calls back at once, before this returns; a loaded one on a
    // later frame, after "unloaded scene: " + name was logged each frame it waited.
    void UnloadScene(std::string_view name, std::function<void()> onDone = {});

private:
    Engine::Routine LoadSceneRoutine(std::string name, Engine::LoadSceneMode mode,
                                     std::function<void()> onDone);
    Engine::Routine UnloadSceneRoutine(std::shared_ptr<Engine::AsyncOperation> op,
                                       std::string name, std::function<void()> onDone);
};

}  // namespace Common::Manager
