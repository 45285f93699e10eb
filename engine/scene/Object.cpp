/*
 * Gives engine objects their identity and turns the static operations on them into calls on the
 * running player's World. Construction takes a handle and an instance id, and destruction gives
 * the handle back. Destroying and copying first pass a check for the main thread and a running
 * player, then skip null or dead objects. Copying describes the original as data and spawns a new
 * object from that description, so both Instantiate forms and InstantiateComponent meet in one
 * helper.
 */
#include "engine/scene/Object.h"

#include "engine/core/Console.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRegistry.h"
#include "engine/scene/SceneDescription.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

// Counts up from 1 for the whole process and is not reset between player runs. It is a plain int
// because objects are built on the main thread, as the registry's Add requires.
int gNextInstanceId = 1;

detail::World* RequireWorld(const char* what) {
    if (!MainThread::Check(what)) return nullptr;
    detail::World* w = detail::World::Current();
    if (!w) Console::LogError(std::string(what) + ": no player is running.");
    return w;
}

// Null position and rotation ask for no pose override, and the copy then keeps its described local
// pose. Spawn reports failure through a null result plus error text, which is logged here, so
// callers need only test for null.
GameObject* Copy(const GameObject* original, Transform* parent, const Vector3* position,
                 const Quaternion* rotation) {
    detail::World* w = RequireWorld("Object::Instantiate");
    if (!w || !original || !original->IsAlive()) return nullptr;
    std::string error;
    ObjectDescription description = SceneDescription::Describe(*original);
    GameObject* copy = w->Spawn(description, "a copy of \"" + original->name() + "\"", parent,
                                position, rotation, error);
    if (!copy) {
        Console::LogError("Instantiate of \"" + original->name() + "\" failed: " + error);
        return nullptr;
    }
    copy->name(original->name() + "(Clone)");
    return copy;
}

}  // namespace

Object::Object() : handle_(ObjectRegistry::Add(this)), instanceId_(gNextInstanceId++) {}

Object::~Object() { ObjectRegistry::Remove(handle_); }

void Object::Destroy(Object* object, float delaySeconds) {
    detail::World* w = RequireWorld("Object::Destroy");
    if (!w || !object || !object->IsAlive()) return;
    w->DestroyLater(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    detail::World* w = RequireWorld("Object::DestroyImmediate");
    if (!w || !object || !object->IsAlive()) return;
    detail::World::Guard guard;
    w->DestroyNow(*object);
}

void Object::DontDestroyOnLoad(Object* object) {
    detail::World* w = RequireWorld("Object::DontDestroyOnLoad");
    if (!w || !object || !object->IsAlive()) return;
    GameObject* go = dynamic_cast<GameObject*>(object);
    // A component stands for the object it sits on; anything that is neither kind leaves go null
    // and is ignored.
    if (auto* c = dynamic_cast<Component*>(object)) go = &c->gameObject();
    if (!go) return;
    // A child cannot outlive its parent's scene, so the whole hierarchy survives.
    w->MoveRootToScene(go->transform().root().gameObject(), w->Survivors());
}

GameObject* Object::Instantiate(const GameObject* original, Transform* parent) {
    return Copy(original, parent, nullptr, nullptr);
}

GameObject* Object::Instantiate(const GameObject* original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    return Copy(original, parent, &position, &rotation);
}

Component* Object::InstantiateComponent(const Component* original, Transform* parent) {
    if (!original || !original->IsAlive()) return nullptr;
    const GameObject& source = original->gameObject();
    GameObject* copy = Copy(&source, parent, nullptr, nullptr);
    if (!copy) return nullptr;
    // The copy keeps the original's order among components of the same registered type.
    const ComponentType* type = ComponentRegistry::Of(*original);
    if (!type) return nullptr;
    // Rank counts the components of the same type before the original. If the original is the
    // second of its type, rank is 1: the first match in the copy lowers it to 0 and the second
    // match is returned.
    int rank = 0;
    for (Component* c : source.GetComponents<Component>()) {
        if (c == original) break;
        if (ComponentRegistry::Of(*c) == type) ++rank;
    }
    for (Component* c : copy->GetComponents<Component>()) {
        if (ComponentRegistry::Of(*c) == type && rank-- == 0) return c;
    }
    return nullptr;
}

namespace detail {

// Without a world the search ends quietly, unlike RequireWorld, which logs an error.
void ForEachLoadedComponent(bool includeInactive, const std::function<bool(Object&)>& visit) {
    World* w = World::Current();
    if (!w || !MainThread::Check("Object::FindObjectOfType")) return;
    w->ForEachObject(includeInactive, [&](GameObject& o) {
        for (Component* c : o.GetComponents<Component>())
            if (!visit(*c)) return false;
        // True carries the walk on to the next object; the false above ends the whole walk, not
        // just this object's components.
        return true;
    });
}

}  // namespace detail
}  // namespace Engine
