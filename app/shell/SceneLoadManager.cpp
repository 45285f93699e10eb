/*
 * Wraps the engine's asynchronous scene operations in coroutines that poll once per frame and then
 * run the optional callback. Loading starts its engine operation inside the routine, whereas
 * unloading starts it in the call and passes it to the routine.
 */
#include "app/shell/SceneLoadManager.h"

#include "app/shell/JqDebugUI.h"
#include "engine/core/Console.h"

namespace Common::Manager {

void SceneLoadManager::LoadScene(std::string_view name, Engine::LoadSceneMode mode,
                                 std::function<void()> onDone) {
    JqDebugUI::Log("加载场景:" + std::string(name), false);
    StartCoroutine(LoadSceneRoutine(std::string(name), mode, std::move(onDone)));
}

// Takes its own string, since the text behind LoadScene's string_view need not outlive the call.
Engine::Routine SceneLoadManager::LoadSceneRoutine(std::string name, Engine::LoadSceneMode mode,
                                                   std::function<void()> onDone) {
    auto op = Engine::SceneManager::LoadSceneAsync(name, mode);
    while (op && !op->isDone()) co_await Engine::WaitForNextFrame{};
    // A null operation skips the wait, so the callback still runs.
    if (onDone) onDone();
}

void SceneLoadManager::UnloadScene(std::string_view name, std::function<void()> onDone) {
    Engine::Scene scene = Engine::SceneManager::GetSceneByName(name);
    // Only a valid, loaded scene goes on to the engine; a repeated unload ends here once the first
    // is done.
    if (!scene.IsValid() || !scene.isLoaded()) {
        if (onDone) onDone();
        return;
    }
    auto op = Engine::SceneManager::UnloadSceneAsync(scene);
    StartCoroutine(UnloadSceneRoutine(std::move(op), std::string(name), std::move(onDone)));
}

Engine::Routine SceneLoadManager::UnloadSceneRoutine(std::shared_ptr<Engine::AsyncOperation> op,
                                                     std::string name,
                                                     std::function<void()> onDone) {
    while (op && !op->isDone()) {
        Engine::Console::Log("unloaded scene: " + name);
        co_await Engine::WaitForNextFrame{};
    }
    op.reset();
    if (onDone) onDone();
}

}  // namespace Common::Manager
