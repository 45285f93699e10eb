/*
 * Queues scene loads and unloads in the current World and carries them out in order from
 * ProcessQueue. A load has two stages: Prepare finds and parses the text without touching any
 * scene, and Activate builds the objects, creates the scene and, in Single mode, unloads the
 * others. The public load and unload calls only append to the queue; the asynchronous ones return
 * an AsyncOperation that is finished when the work succeeds or fails. LoadNow skips the queue and
 * runs both stages at once.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/SafeFile.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

using detail::SceneData;
using detail::SceneOperation;
using detail::World;

// The result of the first stage. It waits in the operation's `prepared` pointer, possibly over
// several frames, and ProcessQueue casts it back to this type, so nothing else may be stored
// there.
struct Prepared {
    std::string name;
    std::string path;
    std::vector<ObjectDescription> objects;
};

// Checks the thread before it reads the current World. Callers must handle null, which covers both
// the wrong thread and no running player.
World* RequireWorld(const char* what) {
    if (!MainThread::Check(what)) return nullptr;
    World* w = World::Current();
    if (!w) Console::LogError(std::string(what) + ": no player is running.");
    return w;
}

// Relative paths of plain name characters: nothing that could leave the Scenes folder.
bool ValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    std::size_t start = 0;
    // Takes one part per round: "a/b" gives "a", then "b", then start is 4 and the loop ends.
    // "a//b" fails on its empty part and "a/../b" on "..", while a dot inside a part, as in
    // "v1.2", is fine.
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '-' || c == ' ' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

// Changes no scene, so its result can be kept or dropped freely. On failure it returns null with
// `error` set.
std::shared_ptr<Prepared> Prepare(World& w, std::string_view name, std::string& error) {
    if (!ValidName(name)) {
        error = "invalid scene name (relative path of letters, digits, '_', '-', ' ', '.')";
        return nullptr;
    }
    auto p = std::make_shared<Prepared>();
    std::size_t slash = name.rfind('/');
    // "Levels/Forest" gets the name "Forest", while its path keeps the folder and so tells apart
    // scenes of the same name.
    p->name = std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
    std::string text;
    // A registered description wins over a file of the same name.
    if (auto it = w.registeredScenes.find(name); it != w.registeredScenes.end()) {
        text = it->second;
        p->path = std::string(name);
    } else {
        // ".json" is appended instead of set as the extension, which would turn "v1.2" into
        // "v1.json".
        std::filesystem::path file =
            Application::AssetsRoot() / "Scenes" / (std::string(name) + ".json");
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) {
            error = "no registered description and no file " + file.string();
            return nullptr;
        }
        std::string why;
        auto read = SafeFile::Read(file, why, SceneDescription::kMaxFileBytes);
        if (!read) {
            error = why;
            return nullptr;
        }
        text = std::move(*read);
        p->path = "Scenes/" + std::string(name) + ".json";
    }
    if (!SceneDescription::ParseScene(text, p->path, p->objects, error)) return nullptr;
    return p;
}

bool Activate(World& w, const Prepared& p, LoadSceneMode mode, std::string& error) {
    World::Guard guard;
    std::vector<std::unique_ptr<GameObject>> roots;
    SceneBuilder builder(p.path);
    // Building comes before any change to the World, so a bad field value leaves the loaded scenes
    // as they were.
    if (!builder.Build(p.objects, roots, error)) return false;
    std::uint32_t handle = w.NewScene(p.name, p.path).handle;
    // The new scene exists and is active before the others go, so the World is not left without a
    // scene in between.
    if (mode == LoadSceneMode::Single) {
        w.SetActiveScene(handle);
        // Handles are collected first, because unloading inside the loop could change w.scenes
        // while it is being iterated.
        std::vector<std::uint32_t> others;
        for (auto& s : w.scenes)
            if (s->handle != handle) others.push_back(s->handle);
        for (std::uint32_t h : others) w.UnloadScene(h);
    }
    // Looked up again by handle, since the unloading above may have removed the new scene too.
    SceneData* scene = w.FindScene(handle);
    if (!scene) {
        error = "the scene was unloaded while it loaded";
        return false;
    }
    // Every object of the file exists before the first Awake.
    std::vector<Ref<GameObject>> refs;
    // A Ref is taken before ownership moves into the scene. Attaching all roots before the first
    // Sync lets an Awake find objects from later roots.
    for (auto& root : roots) {
        refs.emplace_back(root.get());
        w.AttachTree(std::move(root), nullptr, scene);
    }
    // Syncing one root can destroy another; its Ref then gives null and it is skipped.
    for (const auto& ref : refs)
        if (GameObject* o = ref.get()) w.Sync(*o);
    SceneManager::sceneLoaded.Invoke(World::MakeScene(handle), mode);
    return true;
}

void Fail(const SceneOperation& op, const std::string& error) {
    const char* what = op.kind == SceneOperation::Kind::Load ? "loaded" : "unloaded";
    Console::LogError("Scene '" + op.name + "' couldn't be " + what + ": " + error);
    op.operation->Finish(error);
}

void Unload(World& w, const SceneOperation& op) {
    std::uint32_t handle = op.sceneHandle;
    // A handle of 0 means the scene is looked up by name or path, and the first match wins.
    if (!handle) {
        for (auto& s : w.scenes)
            if (s->name == op.name || s->path == op.name) {
                handle = s->handle;
                break;
            }
    }
    SceneData* scene = w.FindScene(handle);
    if (!scene || scene->survivors) return Fail(op, "no such loaded scene");
    // Checked when the operation runs, not when it is queued: with two scenes and an unload queued
    // for each, the second one fails.
    if (w.scenes.size() <= 1) return Fail(op, "the last loaded scene cannot be unloaded");
    w.UnloadScene(handle);
    op.operation->Finish();
}

std::shared_ptr<AsyncOperation> Queue(World& w, SceneOperation op) {
    op.operation = std::make_shared<AsyncOperation>();
    // Copied before `op` is moved into the queue, so that caller and queue share the same
    // operation.
    auto operation = op.operation;
    w.sceneOperations.push_back(std::move(op));
    return operation;
}

}  // namespace

void SceneManager::ProcessQueue() {
    World* w = World::Current();
    if (!w) return;
    World::Guard guard;
    // Only what was queued before this frame: a load queued by a loading scene's Awake waits.
    std::size_t budget = w->sceneOperations.size();
    // Strictly first in, first out: an operation that has to wait at the front holds back
    // everything behind it. With two operations queued, a third added while they run is left for
    // the next call.
    while (budget-- > 0 && !w->sceneOperations.empty()) {
        SceneOperation& op = w->sceneOperations.front();
        if (op.kind == SceneOperation::Kind::Unload) {
            // `op` refers to the front of the queue, so it must not be used after pop_front.
            Unload(*w, op);
            w->sceneOperations.pop_front();
            continue;
        }
        if (!op.prepared) {
            std::string error;
            auto prepared = Prepare(*w, op.name, error);
            if (!prepared) {
                Fail(op, error);
                w->sceneOperations.pop_front();
                continue;
            }
            op.prepared = prepared;
            // An asynchronous load stops here at 0.9 even if activation is already allowed, and
            // goes on at the next call. A synchronous one falls through and activates in this
            // call.
            if (op.async) {
                op.operation->SetProgress(0.9f);
                break;
            }
        }
        // The load keeps its place and its parsed content, so later calls come straight back to
        // this test without reading the file again.
        if (!op.operation->allowSceneActivation()) break;
        // Taken off the queue before activation, which runs scene code that may queue more
        // operations; the entry must not still be at the front then.
        SceneOperation taken = std::move(op);
        w->sceneOperations.pop_front();
        std::string error;
        if (Activate(*w, *std::static_pointer_cast<Prepared>(taken.prepared), taken.mode, error))
            taken.operation->Finish();
        else
            Fail(taken, error);
    }
}

// Always replaces the loaded scenes. Failures are only returned through `error`, not logged, and
// operations already queued stay queued.
bool SceneManager::LoadNow(std::string_view name, std::string& error) {
    World* w = World::Current();
    if (!w) {
        error = "no player is running";
        return false;
    }
    auto prepared = Prepare(*w, name, error);
    return prepared && Activate(*w, *prepared, LoadSceneMode::Single, error);
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    // The returned operation is dropped, so a failed load shows only in the log.
    if (World* w = RequireWorld("SceneManager::LoadScene"))
        Queue(*w, {.kind = SceneOperation::Kind::Load, .name = std::string(name), .mode = mode});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    World* w = RequireWorld("SceneManager::LoadSceneAsync");
    if (!w) return nullptr;
    return Queue(*w, {.kind = SceneOperation::Kind::Load,
                      .name = std::string(name),
                      .mode = mode,
                      .async = true});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    World* w = RequireWorld("SceneManager::UnloadSceneAsync");
    if (!w) return nullptr;
    return Queue(*w,
                 {.kind = SceneOperation::Kind::Unload, .name = std::string(name), .async = true});
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
    World* w = RequireWorld("SceneManager::UnloadSceneAsync");
    if (!w) return nullptr;
    // The handle picks the scene even if several share a name; the name serves the error message.
    return Queue(*w, {.kind = SceneOperation::Kind::Unload,
                      .name = scene.name(),
                      .async = true,
                      .sceneHandle = scene.handle()});
}

Scene SceneManager::CreateScene(std::string_view name) {
    World* w = RequireWorld("SceneManager::CreateScene");
    if (!w) return {};
    // The lookup also matches paths, so a name equal to a loaded scene's path is refused too.
    if (name.empty() || GetSceneByName(name).IsValid()) {
        Console::LogError("SceneManager::CreateScene: a scene named \"" + std::string(name) +
                          "\" already exists, or the name is empty.");
        return {};
    }
    return World::MakeScene(w->NewScene(std::string(name), "").handle);
}

Scene SceneManager::GetActiveScene() {
    World* w = RequireWorld("SceneManager::GetActiveScene");
    return w ? World::MakeScene(w->ActiveScene()->handle) : Scene();
}

bool SceneManager::SetActiveScene(Scene scene) {
    World* w = RequireWorld("SceneManager::SetActiveScene");
    SceneData* s = w ? w->FindScene(scene.handle()) : nullptr;
    if (!s || s->survivors) return false;
    w->SetActiveScene(s->handle);
    return true;
}

int SceneManager::sceneCount() {
    World* w = World::Current();
    return w ? static_cast<int>(w->scenes.size()) : 0;
}

Scene SceneManager::GetSceneAt(int index) {
    World* w = World::Current();
    if (!w || index < 0 || index >= static_cast<int>(w->scenes.size())) return {};
    return World::MakeScene(w->scenes[index]->handle);
}

// The first match wins. With "Scenes/A/Menu.json" and "Scenes/B/Menu.json" loaded, "Menu" gives
// whichever comes first in the list, and the full path picks one exactly.
Scene SceneManager::GetSceneByName(std::string_view name) {
    World* w = World::Current();
    if (!w) return {};
    for (auto& s : w->scenes)
        if (s->name == name || s->path == name) return World::MakeScene(s->handle);
    return {};
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene scene) {
    World* w = RequireWorld("SceneManager::MoveGameObjectToScene");
    SceneData* s = w ? w->FindScene(scene.handle()) : nullptr;
    // Only roots can be moved, as a child has to stay in the scene of its parent.
    if (!s || s->survivors || !object || !object->IsAlive() || object->transform().parent()) {
        Console::LogError("MoveGameObjectToScene needs a live root object and a loaded scene.");
        return;
    }
    w->MoveRootToScene(*object, *s);
}

// Replaces an earlier text of the same name. The text is not parsed here, so mistakes in it show
// up when the scene is loaded.
void SceneManager::RegisterSceneDescription(std::string name, std::string jsonText) {
    if (World* w = RequireWorld("SceneManager::RegisterSceneDescription"))
        w->registeredScenes[std::move(name)] = std::move(jsonText);
}

std::vector<std::string> SceneManager::SceneFileNames() {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    const fs::path folder = Application::AssetsRoot() / "Scenes";
    std::error_code ec;
    // The error_code forms keep this from throwing: a missing folder gives an empty list, and a
    // failure midway ends the walk with the names found so far.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // "Scenes/Levels/Forest.json" becomes "Levels/Forest", the form the load calls take. Names
        // they would refuse are left out below.
        std::string name =
            it->path().lexically_relative(folder).replace_extension().generic_string();
        if (ValidName(name)) names.push_back(std::move(name));
    }
    // Directory iteration has no defined order, so sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

// An unknown name is ignored. A load that has already been prepared holds its own parsed objects
// and is not affected.
void SceneManager::UnregisterSceneDescription(std::string_view name) {
    if (World* w = RequireWorld("SceneManager::UnregisterSceneDescription")) {
        if (auto it = w->registeredScenes.find(name); it != w->registeredScenes.end())
            w->registeredScenes.erase(it);
    }
}

}  // namespace Engine
