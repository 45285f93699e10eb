#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Event.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"

namespace Engine {

class GameObject;

enum class LoadSceneMode {
    Single,    // unload every loaded scene (survivors stay), then load
    Additive,  // load beside the loaded scenes
};

// Loads, unloads and lists scenes. A scene is found by name: first among the descriptions
// registered in code (content archives), else the file <assets>/Scenes/<name>.json (format in
// engine/README.md). Names are relative paths of letters, digits, '_', '-', ' ' and '.', with
// '/' between folders; others are refused.
//
// Loads and unloads are queued and applied in order at the start of the next frame, right
// after the main-thread posts: a load reads and checks its file, builds every object with
// its fields and references, then runs Awake and OnEnable in the engine's order. A file that
// is missing or fails its checks is logged and loads nothing (a single load then unloads
// nothing either). Main thread only.
class SceneManager {
public:
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // The same in two steps: the frame after the call reads and checks the file (progress
    // 0.9), the next one activates it (done), unless allowSceneActivation is cleared.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Destroys the scene's objects (OnDisable, OnDestroy) the next frame; unloading the last
    // loaded scene is refused, as the engine always has one.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

    // An empty scene, loaded at once (not made active).
    static Scene CreateScene(std::string_view name);
    // New objects go to the active scene. Loading single makes the new scene active; when the
    // active scene is unloaded the first loaded one takes over.
    static Scene GetActiveScene();
    static bool SetActiveScene(Scene scene);
    // Loaded scenes in load order; the scene of survivors is not counted.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    static Scene GetSceneByName(std::string_view name);
    // Moves a root object (and its children) to another loaded scene.
    static void MoveGameObjectToScene(GameObject* object, Scene scene);

    // Registers a scene description under a name (content archives do this for their
    // scenes); it takes precedence over a file of the same name until unregistered.
    static void RegisterSceneDescription(std::string name, std::string jsonText);
    static void UnregisterSceneDescription(std::string_view name);
    // The names of the scene files under <assets>/Scenes (relative, without ".json"; "Boot",
    // "Samples/Hands"), sorted. Any thread; reads the folder each time.
    static std::vector<std::string> SceneFileNames();

    // Raised on the main thread after a scene's objects are awake and enabled, after a scene
    // is unloaded, and when the active scene changes (previous, next).
    static inline Event<void(Scene, LoadSceneMode)> sceneLoaded;
    static inline Event<void(Scene)> sceneUnloaded;
    static inline Event<void(Scene, Scene)> activeSceneChanged;

private:
    friend class Player;
    // The player's steps: apply the queue at the start of a frame; load the first scene at boot.
    static void ProcessQueue();
    static bool LoadNow(std::string_view name, std::string& error);
};

}  // namespace Engine
