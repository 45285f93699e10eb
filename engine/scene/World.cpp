/*
 * Owns the scenes' object trees, runs component callbacks and frees what is destroyed. A new tree
 * is built detached, attached to a parent or scene, and then synced, which brings its components
 * to Awake and OnEnable. Destroying runs the callbacks, removes the objects from the registry so
 * that references to them read as null, and parks the memory in a graveyard until the outermost
 * Guard ends. Callbacks may change the tree at any time, so the passes first collect a list of
 * Refs and check each one again before calling it.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <exception>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeName.h"

namespace Engine::detail {
namespace {

// The World most recently constructed; a null value means that none is current.
World* gCurrent = nullptr;

// Scheduled destroys share the routine waits' slack: a delay due "now" must not slip a frame.
constexpr double kTimeSlack = 1e-7;

// Lists an object before its children, which sets the callback order for a whole tree: parents
// first, siblings in list order.
void CollectSubtree(GameObject& root, std::vector<GameObject*>& out,
                    const std::function<std::vector<GameObject*>(GameObject&)>& children) {
    out.push_back(&root);
    for (GameObject* child : children(root)) CollectSubtree(*child, out, children);
}

}  // namespace

World::World() { gCurrent = this; }

World::~World() {
    // Tested first, so that ending an older World does not clear a newer one.
    if (gCurrent == this) gCurrent = nullptr;
}

World* World::Current() { return gCurrent; }

// Guards nest by counting. A callback that destroys something opens a second one, depth goes 1, 2,
// 1, and nothing is freed until the first one ends at 0, so pointers held further up the call
// stack stay usable.
World::Guard::Guard() : world_(gCurrent) {
    if (world_) ++world_->depth_;
}

World::Guard::~Guard() {
    if (world_ && --world_->depth_ == 0) world_->Flush();
}

void World::Flush() {
    // A destructor may open and close a Guard of its own; the flag makes that inner Flush return
    // and leaves the new entries to the running loop.
    if (flushing_) return;
    flushing_ = true;
    while (!graveyard_.empty()) {
        // The list is moved out before anything is freed, because destructors may push to
        // graveyard_ and would otherwise change a vector that is being cleared.
        std::vector<std::unique_ptr<Object>> batch = std::move(graveyard_);
        graveyard_.clear();
        batch.clear();  // destructors may destroy more; the loop frees those too
    }
    flushing_ = false;
}

template <class F>
void World::Call(Component& component, const char* what, F&& call) {
    // Declared outside the try, so the component's memory still exists when the handlers below
    // read its type and name, even if the callback destroyed it.
    Guard guard;
    try {
        // An exception ends here as a log line, so one failing component does not stop the pass
        // for the others.
        call();
    } catch (const std::exception& e) {
        Console::LogError(std::string("Exception in ") + what + " of " +
                          TypeName(typeid(component)) + " on \"" + component.name() +
                          "\": " + e.what());
    } catch (...) {
        Console::LogError(std::string("Exception in ") + what + " of " +
                          TypeName(typeid(component)) + " on \"" + component.name() +
                          "\": unknown exception");
    }
}

// ---- Objects ----------------------------------------------------------------------------

std::unique_ptr<GameObject> World::NewDetached(std::string name) {
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    // The Transform must go in first: the loops over components_ that start at index 1 count on
    // index 0 being the Transform, which gets no callbacks from them.
    AppendDetached(*object, std::unique_ptr<Component>(new Transform()));
    return object;
}

// Only links the component to its object. No callback runs until SyncComponent is called for it.
Component* World::AppendDetached(GameObject& object, std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->gameObject_ = &object;
    object.components_.push_back(std::move(component));
    return raw;
}

void World::AppendChildDetached(GameObject& parent, std::unique_ptr<GameObject> child) {
    child->parent_ = &parent;
    parent.children_.push_back(std::move(child));
}

void World::SetScene(GameObject& object, SceneData* scene) {
    object.scene_ = scene;
    for (auto& child : object.children_) SetScene(*child, scene);
}

// From here on the handle no longer resolves, so Refs read as null, although the memory stays
// until the graveyard is flushed.
void World::MarkDead(Object& object) {
    object.destroyed_ = true;
    ObjectRegistry::Remove(object.handle_);
}

void World::AttachTree(std::unique_ptr<GameObject> root, GameObject* parent, SceneData* scene) {
    // The reference stays valid after the unique_ptr is moved, since only ownership changes hands.
    GameObject& r = *root;
    if (parent) {
        r.parent_ = parent;
        // A child always takes its parent's scene; the scene argument counts only for roots.
        SetScene(r, parent->scene_);
        parent->children_.push_back(std::move(root));
    } else {
        if (!scene) scene = ActiveScene();
        r.parent_ = nullptr;
        SetScene(r, scene);
        scene->roots.push_back(std::move(root));
    }
}

// Brings a whole tree in line with its active state. The components are listed before the first
// callback, so those added during the pass are not visited here; AddComponent syncs them itself.
// Each component gets Awake and OnEnable together before the next one is handled.
void World::Sync(GameObject& root) {
    Guard guard;
    std::vector<Ref<Component>> components;
    std::vector<GameObject*> objects;
    CollectSubtree(root, objects, [](GameObject& o) {
        std::vector<GameObject*> c;
        for (auto& child : o.children_) c.push_back(child.get());
        return c;
    });
    for (GameObject* o : objects) {
        for (std::size_t i = 1; i < o->components_.size(); ++i)
            components.emplace_back(o->components_[i].get());
    }
    for (const auto& ref : components) {
        // An earlier callback in this pass may have destroyed the component, and then the Ref
        // gives null.
        if (Component* c = ref.get()) SyncComponent(*c);
    }
}

// Compares the state a component should have with the flags of what it has already been told, and
// makes only the missing calls. It can therefore be repeated without doubling a callback.
void World::SyncComponent(Component& c) {
    if (!c.IsAlive() || c.destroying_ || !c.gameObject_) return;
    GameObject& object = *c.gameObject_;
    // A tree not yet attached to a scene stays silent, so building it runs no user code.
    if (object.destroying_ || !object.scene_) return;
    Ref<Component> self(&c);
    if (!object.activeInHierarchy()) {
        if (c.enableCalled_) {
            // The flag changes before the call, here and below, so a callback that leads back into
            // this method does not trigger itself again.
            c.enableCalled_ = false;
            Call(c, "OnDisable", [&] { c.OnDisable(); });
        }
        // Routines stop when the object becomes inactive, but not when only the component is
        // disabled.
        routines.StopAllFor(c);
        return;
    }
    // Awake depends on the object being active, not on enabled_, so a disabled component on an
    // active object still wakes.
    if (!c.awoken_) {
        c.awoken_ = true;
        Call(c, "Awake", [&] { c.Awake(); });
        // Awake may destroy its own component, as a duplicate singleton does; OnEnable must not
        // follow then.
        if (!self || c.destroying_) return;
    }
    // Computed after Awake, because Awake may have disabled the component or deactivated the
    // object.
    bool want = c.enabled_ && object.activeInHierarchy() && !object.destroying_;
    if (want && !c.enableCalled_) {
        c.enableCalled_ = true;
        Call(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.enableCalled_) {
        c.enableCalled_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

Component* World::AddComponent(GameObject& object, std::unique_ptr<Component> component) {
    Guard guard;
    Component* raw = AppendDetached(object, std::move(component));
    Ref<Component> ref(raw);
    SyncComponent(*raw);
    // Gives null if the component was destroyed during its own Awake or OnEnable.
    return ref.get();
}

void World::DestroyNow(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyObject(*go);
    } else if (auto* c = dynamic_cast<Component*>(&object)) {
        DestroyComponent(*c);
    }
}

void World::DestroyComponent(Component& c) {
    // Also ends a second destroy request made from within OnDisable or OnDestroy.
    if (!c.IsAlive() || c.destroying_) return;
    if (dynamic_cast<Transform*>(&c)) {
        Console::LogError("Destroying the Transform of \"" + c.name() +
                          "\" is not allowed; destroy the object instead.");
        return;
    }
    Guard guard;
    c.destroying_ = true;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        Call(c, "OnDisable", [&] { c.OnDisable(); });
    }
    routines.StopAllFor(c);
    // A component that never woke is removed without OnDestroy, so the two calls stay paired.
    if (c.awoken_) Call(c, "OnDestroy", [&] { c.OnDestroy(); });
    MarkDead(c);
    auto& list = c.gameObject_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        // Moved to the graveyard before the list entry is erased; erasing it while it still owned
        // the component would free the memory under the running callback.
        graveyard_.push_back(std::move(*it));
        list.erase(it);
    }
}

void World::DestroyObject(GameObject& object) {
    if (!object.IsAlive() || object.destroying_) return;
    Guard guard;
    std::vector<GameObject*> subtree;
    CollectSubtree(object, subtree, [](GameObject& o) {
        std::vector<GameObject*> c;
        for (auto& child : o.children_) c.push_back(child.get());
        return c;
    });
    // Marked first: nothing can be added to, moved into or out of a dying tree meanwhile.
    for (GameObject* o : subtree) o->destroying_ = true;
    // Copies Refs for each object, since a callback may remove components from the list being
    // walked.
    auto componentsOf = [](GameObject* o) {
        std::vector<Ref<Component>> refs;
        for (auto& c : o->components_) refs.emplace_back(c.get());
        return refs;
    };
    // The whole tree gets OnDisable before any part of it gets OnDestroy, so OnDisable code can
    // still reach the other objects of the tree.
    for (GameObject* o : subtree) {
        for (const auto& ref : componentsOf(o)) {
            Component* c = ref.get();
            if (c && c->enableCalled_) {
                c->enableCalled_ = false;
                Call(*c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    }
    for (GameObject* o : subtree) {
        for (const auto& ref : componentsOf(o)) {
            Component* c = ref.get();
            if (!c) continue;
            c->destroying_ = true;
            routines.StopAllFor(*c);
            if (c->awoken_) Call(*c, "OnDestroy", [&] { c->OnDestroy(); });
            MarkDead(*c);
        }
    }
    for (GameObject* o : subtree) MarkDead(*o);
    // Taking the root out is enough: children are owned by their parents, so the tree goes to the
    // graveyard as one piece.
    if (auto owned = TakeFromOwner(object)) graveyard_.push_back(std::move(owned));
}

void World::DestroyLater(Object& object, float delaySeconds) {
    // Stores the handle and not a pointer, so an object destroyed sooner by other means is simply
    // not found later. A negative delay counts as zero.
    deferred_.push_back({object.handle(), Time::timeAsDouble() + std::max(0.0f, delaySeconds)});
}

void World::ApplyDueDestroys() {
    Guard guard;
    double now = Time::timeAsDouble() + kTimeSlack;
    std::vector<ObjectHandle> due;
    std::vector<Deferred> later;
    for (const Deferred& d : deferred_) {
        if (d.due <= now)
            due.push_back(d.handle);
        else
            later.push_back(d);
    }
    // The remaining entries are put back before anything is destroyed, so a DestroyLater call made
    // from a callback lands in the new list and waits for the next pass.
    deferred_ = std::move(later);
    for (ObjectHandle h : due) {
        if (Object* o = ObjectRegistry::Resolve(h)) DestroyNow(*o);
    }
}

std::vector<std::unique_ptr<GameObject>>* World::OwnerList(const GameObject& object) const {
    if (object.parent_) return &object.parent_->children_;
    if (object.scene_) return &object.scene_->roots;
    // Neither parent nor scene: the tree is detached, and whoever built it holds the owner.
    return nullptr;
}

// Hands over ownership but leaves parent_ and scene_ as they were; SetParent still reads the old
// scene after this call, and AttachTree then overwrites both.
std::unique_ptr<GameObject> World::TakeFromOwner(GameObject& object) {
    auto* list = OwnerList(object);
    if (!list) return nullptr;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &object; });
    if (it == list->end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list->erase(it);
    return owned;
}

bool World::SetParent(GameObject& child, GameObject* parent, bool worldPositionStays) {
    if (!child.IsAlive() || child.destroying_ ||
        (parent && (!parent->IsAlive() || parent->destroying_))) {
        Console::LogError("SetParent: \"" + child.name() +
                          "\" or its new parent is destroyed or being destroyed.");
        return false;
    }
    // Climbs from the new parent to its root. Meeting the child on the way, or as the parent
    // itself, would close a loop and cut the tree off from its scene.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == &child) {
            Console::LogError("SetParent: \"" + parent->name() + "\" is \"" + child.name() +
                              "\" or one of its descendants.");
            return false;
        }
    }
    // Nothing moves when the parent is the same, so the sibling order is kept too.
    if (parent == child.parent_) return true;
    if (!OwnerList(child)) return false;
    Guard guard;
    Transform& t = child.transform();
    // The world pose is read before the move, because afterwards these getters would go through
    // the new parent.
    Vector3 position = t.position();
    Quaternion rotation = t.rotation();
    Vector3 scale = t.lossyScale();
    std::unique_ptr<GameObject> owned = TakeFromOwner(child);
    // An object that loses its parent becomes a root in the scene it was already in.
    SceneData* scene = parent ? parent->scene_ : child.scene_;
    AttachTree(std::move(owned), parent, scene);
    if (worldPositionStays) {
        t.SetPositionAndRotation(position, rotation);
        Vector3 parentScale = parent ? parent->transform().lossyScale() : Vector3::one();
        // World scale 6 under a parent of scale 3 gives a local scale of 2. With a parent scale of
        // 0 the world value is taken as it is, which avoids dividing by zero.
        auto divide = [](float a, float b) { return b != 0.0f ? a / b : a; };
        t.localScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                      divide(scale.z, parentScale.z)});
    }
    // The new parent may be active where the old one was not, or the reverse, so OnEnable or
    // OnDisable can be due.
    Sync(child);
    return true;
}

int World::SiblingIndex(const GameObject& object) const {
    auto* list = OwnerList(object);
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &object) return static_cast<int>(i);
    return 0;
}

void World::SetSiblingIndex(GameObject& object, int index) {
    auto* list = OwnerList(object);
    if (!list) return;
    int from = SiblingIndex(object);
    // The object is in the list, so its size is at least 1 and the clamp range is valid.
    int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto owned = std::move((*list)[from]);
    list->erase(list->begin() + from);
    // The index counts after the removal: moving A in A, B, C to 2 leaves B, C and inserts at the
    // end, giving B, C, A.
    list->insert(list->begin() + to, std::move(owned));
}

// No Sync is needed, as a root's active state does not depend on its scene. Objects with a parent
// are left alone, since they must share the parent's scene.
void World::MoveRootToScene(GameObject& object, SceneData& scene) {
    if (object.parent_ || object.scene_ == &scene) return;
    std::unique_ptr<GameObject> owned = TakeFromOwner(object);
    if (!owned) return;
    SetScene(*owned, &scene);
    scene.roots.push_back(std::move(owned));
}

GameObject* World::Spawn(const ObjectDescription& description, const std::string& source,
                         Transform* parent, const Vector3* position, const Quaternion* rotation,
                         std::string& error) {
    Guard guard;
    if (parent && (!parent->IsAlive() || parent->gameObject().destroying_)) {
        error = "the parent is destroyed or being destroyed";
        return nullptr;
    }
    std::vector<std::unique_ptr<GameObject>> built;
    SceneBuilder builder(source);
    // The tree is built detached, so a failed build is freed with the vector and never appears in
    // a scene.
    if (!builder.Build({description}, built, error)) return nullptr;
    GameObject* root = built.front().get();
    AttachTree(std::move(built.front()), parent ? &parent->gameObject() : nullptr, nullptr);
    // Placed after attaching, as the world pose is converted through the parent, and before Sync,
    // so that Awake already sees the final pose.
    if (position && rotation) root->transform().SetPositionAndRotation(*position, *rotation);
    Ref<GameObject> ref(root);
    Sync(*root);
    // Null if the new object destroyed itself while waking.
    return ref.get();
}

// Visits parents before children, the scenes in load order and the survivors last. A visitor that
// returns false ends the whole walk. It must not change the tree, because the live child lists are
// being iterated; the frame passes only collect in it.
void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject&)>& visit) {
    std::function<bool(GameObject&)> walk = [&](GameObject& o) {
        // Returns true to go on with the siblings, while the children of a skipped object are
        // passed over with it.
        if (o.destroying_ || (!includeInactive && !o.activeSelf_)) return true;
        if (!visit(o)) return false;
        for (auto& child : o.children_)
            if (!walk(*child)) return false;
        return true;
    };
    auto walkScene = [&](SceneData& s) {
        for (auto& root : s.roots)
            if (!walk(*root)) return false;
        return true;
    };
    for (auto& s : scenes)
        if (!walkScene(*s)) return;
    if (survivors) walkScene(*survivors);
}

// ---- Frames -----------------------------------------------------------------------------

void World::RunStartPass() {
    Guard guard;
    // Components enabled by another's Start still start before this frame's update.
    for (int round = 0; round < 64; ++round) {
        std::vector<Ref<Component>> pending;
        ForEachObject(false, [&](GameObject& o) {
            for (std::size_t i = 1; i < o.components_.size(); ++i) {
                Component* c = o.components_[i].get();
                if (c->enableCalled_ && !c->started_ && !c->destroying_) pending.emplace_back(c);
            }
            return true;
        });
        if (pending.empty()) return;
        for (const auto& ref : pending) {
            Component* c = ref.get();
            // Checked again, because an earlier Start in this round may have disabled or destroyed
            // the component.
            if (!c || c->started_ || !c->enableCalled_ || c->destroying_) continue;
            // Set before the call, so a Start that throws is not repeated on the next pass.
            c->started_ = true;
            Call(*c, "Start", [&] { c->Start(); });
        }
    }
}

// Runs one frame phase over a list fixed at its beginning. Components added during the phase are
// not in it, and those not yet started are left out, so Start comes before the first update.
void World::Walk(Phase phase) {
    Guard guard;
    std::vector<Ref<Component>> list;
    ForEachObject(false, [&](GameObject& o) {
        for (std::size_t i = 1; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->enableCalled_ && c->started_ && !c->destroying_) list.emplace_back(c);
        }
        return true;
    });
    for (const auto& ref : list) {
        Component* c = ref.get();
        // A component disabled earlier in the same phase is skipped at once.
        if (!c || !c->enableCalled_ || c->destroying_) continue;
        switch (phase) {
            case Phase::FixedUpdate:
                Call(*c, "FixedUpdate", [&] { c->FixedUpdate(); });
                break;
            case Phase::Update:
                Call(*c, "Update", [&] { c->Update(); });
                break;
            case Phase::LateUpdate:
                Call(*c, "LateUpdate", [&] { c->LateUpdate(); });
                break;
            case Phase::EndOfFrame:
                Call(*c, "OnEndOfFrame", [&] { c->OnEndOfFrame(); });
                break;
        }
    }
}

// Unlike the frame phases, this asks only that a component has woken, so disabled components on
// active objects get the message as well.
void World::Send(Broadcast message) {
    Guard guard;
    std::vector<Ref<Component>> list;
    ForEachObject(false, [&](GameObject& o) {
        if (!o.activeInHierarchy()) return true;
        for (std::size_t i = 1; i < o.components_.size(); ++i) {
            Component* c = o.components_[i].get();
            if (c->awoken_ && !c->destroying_) list.emplace_back(c);
        }
        return true;
    });
    for (const auto& ref : list) {
        Component* c = ref.get();
        if (!c || c->destroying_) continue;
        switch (message) {
            case Broadcast::PauseTrue:
                Call(*c, "OnApplicationPause", [&] { c->OnApplicationPause(true); });
                break;
            case Broadcast::PauseFalse:
                Call(*c, "OnApplicationPause", [&] { c->OnApplicationPause(false); });
                break;
            case Broadcast::FocusTrue:
                Call(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(true); });
                break;
            case Broadcast::FocusFalse:
                Call(*c, "OnApplicationFocus", [&] { c->OnApplicationFocus(false); });
                break;
            case Broadcast::Quit:
                Call(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
                break;
        }
    }
}

void World::DestroyAll() {
    Guard guard;
    // Collected anew for each round, so that it also finds roots created since the last one.
    auto roots = [this] {
        std::vector<Ref<GameObject>> all;
        for (auto& s : scenes)
            for (auto& r : s->roots) all.emplace_back(r.get());
        if (survivors)
            for (auto& r : survivors->roots) all.emplace_back(r.get());
        return all;
    };
    // OnDestroy code may create objects; a few rounds catch those too.
    for (int round = 0; round < 8; ++round) {
        auto all = roots();
        if (all.empty()) break;
        for (const auto& ref : all)
            if (GameObject* o = ref.get()) DestroyObject(*o);
    }
    // Roots still left after the last round are freed without callbacks.
    for (auto& s : scenes)
        for (auto& r : s->roots) graveyard_.push_back(std::move(r));
    if (survivors)
        for (auto& r : survivors->roots) graveyard_.push_back(std::move(r));
    // Called directly, because the Guard above would flush only after the scenes are gone, and the
    // objects hold pointers to their SceneData.
    Flush();
    scenes.clear();
    survivors.reset();
    activeScene = 0;
}

// ---- Scenes -----------------------------------------------------------------------------

SceneData* World::FindScene(std::uint32_t handle) {
    // Handle 0 stands for no scene.
    if (handle == 0) return nullptr;
    for (auto& s : scenes)
        if (s->handle == handle) return s.get();
    if (survivors && survivors->handle == handle) return survivors.get();
    return nullptr;
}

SceneData* World::ActiveScene() {
    if (SceneData* s = FindScene(activeScene); s && !s->survivors) return s;
    if (!scenes.empty()) {
        // Sets the field directly, so this fallback raises no activeSceneChanged event.
        activeScene = scenes.front()->handle;
        return scenes.front().get();
    }
    // The engine always has a scene to put new objects in.
    SceneData& s = NewScene("Untitled", "");
    activeScene = s.handle;
    return &s;
}

// Made on first use and kept outside scenes, so unloading or counting the loaded scenes does not
// touch it.
SceneData& World::Survivors() {
    if (!survivors) {
        survivors = std::make_unique<SceneData>();
        survivors->handle = nextSceneHandle_++;
        survivors->name = "DontDestroyOnLoad";
        survivors->survivors = true;
    }
    return *survivors;
}

SceneData& World::NewScene(std::string name, std::string path) {
    auto s = std::make_unique<SceneData>();
    s->handle = nextSceneHandle_++;
    s->name = std::move(name);
    s->path = std::move(path);
    // Scenes are held by unique_ptr, so the scene_ pointers in objects stay valid when this vector
    // grows.
    scenes.push_back(std::move(s));
    return *scenes.back();
}

void World::SetActiveScene(std::uint32_t handle) {
    if (handle == activeScene) return;
    Scene previous(activeScene), next(handle);
    // Stored before the event is raised, so handlers that ask for the active scene get the new
    // one.
    activeScene = handle;
    SceneManager::activeSceneChanged.Invoke(previous, next);
}

void World::UnloadScene(std::uint32_t handle) {
    Guard guard;
    SceneData* s = FindScene(handle);
    if (!s || s->survivors) return;
    // The active scene is switched before anything is destroyed, so OnDestroy code that creates an
    // object puts it in the scene that stays. With no other scene loaded the handle becomes 0.
    if (activeScene == handle) {
        std::uint32_t next = 0;
        for (auto& other : scenes)
            if (other->handle != handle) {
                next = other->handle;
                break;
            }
        SetActiveScene(next);
    }
    // OnDestroy code may add new roots to this scene, so the list is read again for up to eight
    // rounds.
    for (int round = 0; round < 8 && !s->roots.empty(); ++round) {
        std::vector<Ref<GameObject>> roots;
        for (auto& r : s->roots) roots.emplace_back(r.get());
        for (const auto& ref : roots)
            if (GameObject* o = ref.get()) DestroyObject(*o);
    }
    for (auto& r : s->roots) graveyard_.push_back(std::move(r));
    s->roots.clear();
    std::erase_if(scenes, [&](auto& p) { return p->handle == handle; });
    // Raised after the scene has left the list, so handlers get a handle that no longer leads to a
    // loaded scene.
    SceneManager::sceneUnloaded.Invoke(Scene(handle));
}

}  // namespace Engine::detail
