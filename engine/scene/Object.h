#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ObjectHandle.h"

namespace Engine {

class Component;
class GameObject;
class Transform;
class Object;

namespace detail {
class World;
// Visits every component of the loaded scenes in the engine's order (see Object) until
// `visit` returns false; inactive objects are skipped unless asked for.
void ForEachLoadedComponent(bool includeInactive, const std::function<bool(Object&)>& visit);
}  // namespace detail

// Base of scene objects and components. Engine objects are owned by their scene (through the
// hierarchy); everyone else refers to them by raw pointer for the current call only, or keeps
// a Ref (weak handle) that tests alive. A destroyed object counts as absent through every Ref
// at once; its memory stays valid until the current frame (or outermost engine call) ends, so
// code still running on it does not crash.
//
// All of Object's operations are main-thread only; from another thread they log an error
// and do nothing (see MainThread).
//
// The engine's order, used by the searches and by every per-frame walk: loaded scenes in the
// order they were loaded, then the scene of objects that survive scene loads; in each scene
// the root objects in order, each depth-first (an object, then its children in order); on
// each object its components in the order they were added.
class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // The object's name (a component answers with its scene object's name).
    virtual std::string name() const = 0;
    ObjectHandle handle() const { return handle_; }
    int GetInstanceID() const { return instanceId_; }
    // False once the object has been destroyed (also during its own OnDestroy: true).
    bool IsAlive() const { return !handle_.IsNull() && !destroyed_; }

    // Destroys a scene object (with its children and components) or a component at the end of
    // the current frame, or `delaySeconds` of scaled time later. Null or dead: nothing happens.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys at once: OnDisable and OnDestroy run now and every Ref turns dead; during a
    // walk the memory is released after the walk. Transform cannot be destroyed on its own.
    static void DestroyImmediate(Object* object);
    // Keeps the object (for a component, its scene object) alive across scene loads by moving
    // the root of its hierarchy to the scene of survivors.
    static void DontDestroyOnLoad(Object* object);

    // Copies a scene object and its children: the components of registered types with their
    // declared fields (references into the copied tree point into the copy; others stay).
    // The copy is a root of the active scene, or a child of `parent` keeping its local pose.
    // Components of unregistered types are left out with a warning. Null when it fails.
    static GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    // The same at a world pose.
    static GameObject* Instantiate(const GameObject* original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);
    // Copies the component's scene object and answers the copy's matching component.
    template <class T>
    requires std::is_base_of_v<Component, T>
    static T* Instantiate(const T* original, Transform* parent = nullptr) {
        return static_cast<T*>(InstantiateComponent(original, parent));
    }

    // The first live component of type T (a class or an interface) in the loaded scenes, in
    // the engine's order; components of inactive objects only when asked for.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        detail::ForEachLoadedComponent(includeInactive, [&](Object& o) {
            found = dynamic_cast<T*>(&o);
            return found == nullptr;
        });
        return found;
    }
    // All of them, in the engine's order.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> all;
        detail::ForEachLoadedComponent(includeInactive, [&](Object& o) {
            if (T* t = dynamic_cast<T*>(&o)) all.push_back(t);
            return true;
        });
        return all;
    }

protected:
    Object();

private:
    friend class detail::World;
    static Component* InstantiateComponent(const Component* original, Transform* parent);

    ObjectHandle handle_;
    int instanceId_ = 0;
    bool destroyed_ = false;
};

}  // namespace Engine
