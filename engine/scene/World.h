#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/SynchronizationContext.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"

namespace Engine {
class Template;
struct ObjectDescription;
}  // namespace Engine

namespace Engine::detail {

// One scene's data; its root objects own the hierarchy below them.
struct SceneData {
    std::uint32_t handle = 0;
    std::string name;
    std::string path;
    std::vector<std::unique_ptr<GameObject>> roots;
    bool survivors = false;  // the scene of objects kept across scene loads
};

// A queued scene load or unload (SceneManager).
struct SceneOperation {
    enum class Kind { Load, Unload };
    Kind kind = Kind::Load;
    std::string name{};
    LoadSceneMode mode = LoadSceneMode::Single;
    bool async = false;
    std::uint32_t sceneHandle = 0;  // unload by handle when set
    std::shared_ptr<AsyncOperation> operation{};
    std::shared_ptr<void> prepared{};  // the checked description, between the two async steps
};

enum class Phase { FixedUpdate, Update, LateUpdate, EndOfFrame };
enum class Broadcast { PauseTrue, PauseFalse, FocusTrue, FocusFalse, Quit };

// The state of one player run: scenes, routines, queues and the lifecycle machinery. Engine
// internal; the public classes are its interface. Main thread only.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    static Scene MakeScene(std::uint32_t handle) { return Scene(handle); }

    // While any guard lives, destroyed objects keep their memory; the outermost guard frees
    // them. Every engine call that can run component code holds one.
    class Guard {
    public:
        Guard();
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        World* world_;
    };

    // Objects.
    // A fresh object with its Transform, in no scene and with no calls made (file loading).
    static std::unique_ptr<GameObject> NewDetached(std::string name);
    static Component* AppendDetached(GameObject& object, std::unique_ptr<Component> component);
    static void AppendChildDetached(GameObject& parent, std::unique_ptr<GameObject> child);
    static void SetActiveFlag(GameObject& object, bool active) { object.activeSelf_ = active; }
    static void SetEnabledFlag(Component& component, bool enabled) { component.enabled_ = enabled; }

    // Puts a detached tree under `parent`, or as a root of `scene` (the active one when null),
    // without calls; Sync gives them.
    void AttachTree(std::unique_ptr<GameObject> root, GameObject* parent, SceneData* scene);
    // Awake / OnEnable / OnDisable for every component of the subtree whose state changed.
    void Sync(GameObject& root);
    void SyncComponent(Component& component);
    Component* AddComponent(GameObject& object, std::unique_ptr<Component> component);
    void DestroyNow(Object& object);
    void DestroyLater(Object& object, float delaySeconds);
    void ApplyDueDestroys();
    bool SetParent(GameObject& child, GameObject* parent, bool worldPositionStays);
    void SetSiblingIndex(GameObject& object, int index);
    int SiblingIndex(const GameObject& object) const;
    void MoveRootToScene(GameObject& object, SceneData& scene);
    // Builds a description (template, copy) and attaches it, at a world pose when given,
    // then runs the calls. Null with `error` set when it fails.
    GameObject* Spawn(const ObjectDescription& description, const std::string& source,
                      Transform* parent, const Vector3* position, const Quaternion* rotation,
                      std::string& error);

    // Visits the objects of the loaded scenes (survivors last) in the engine's order, until
    // `visit` returns false. `visit` must not change the hierarchy.
    void ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit);

    // Frames.
    void RunStartPass();
    void Walk(Phase phase);
    void Send(Broadcast message);
    // Destroys every object of every scene (quit).
    void DestroyAll();

    // Scenes.
    SceneData* FindScene(std::uint32_t handle);
    SceneData* ActiveScene();
    SceneData& Survivors();
    SceneData& NewScene(std::string name, std::string path);
    // Destroys the scene's objects and forgets it; picks another active scene first.
    void UnloadScene(std::uint32_t handle);
    void SetActiveScene(std::uint32_t handle);

    std::vector<std::unique_ptr<SceneData>> scenes;  // loaded, in load order
    std::unique_ptr<SceneData> survivors;
    std::uint32_t activeScene = 0;
    std::deque<SceneOperation> sceneOperations;
    std::map<std::string, std::string, std::less<>> registeredScenes;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates;
    RoutineScheduler routines;
    std::shared_ptr<SynchronizationContext> context;

private:
    void DestroyComponent(Component& component);
    void DestroyObject(GameObject& object);
    void Flush();
    std::unique_ptr<GameObject> TakeFromOwner(GameObject& object);
    std::vector<std::unique_ptr<GameObject>>* OwnerList(const GameObject& object) const;
    static void SetScene(GameObject& object, SceneData* scene);
    static void MarkDead(Object& object);
    template <class F>
    void Call(Component& component, const char* what, F&& call);

    std::vector<std::unique_ptr<Object>> graveyard_;
    struct Deferred {
        ObjectHandle handle;
        double due;
    };
    std::vector<Deferred> deferred_;
    int depth_ = 0;
    bool flushing_ = false;
    std::uint32_t nextSceneHandle_ = 1;
};

}  // namespace Engine::detail
