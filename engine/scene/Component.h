#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Coroutine.h"
#include "engine/scene/Object.h"

namespace Engine {

class GameObject;
class Transform;

// Base of everything attached to a scene object. Derive, override the calls you need (typed,
// marked override) and add the component with GameObject::AddComponent<T>() or from a scene
// or template file (see ComponentRegistry). All calls run on the main thread, driven by one
// walk per phase in the engine's order (see Object):
//
// - Awake: once, when the component exists on an object that is active in the hierarchy (at
//   AddComponent, at scene load after every object of the file exists and its fields are set,
//   or when the object is first activated). A component on an inactive object waits.
// - OnEnable / OnDisable: each time the component becomes / stops being enabled on an object
//   active in the hierarchy; OnDisable also runs before OnDestroy.
// - Start: once, before the component's first Update, at the start of the first frame in
//   which it is enabled on an active object.
// - Update, LateUpdate, OnEndOfFrame: every frame while enabled on an active object.
// - FixedUpdate: once per fixed step (Time::fixedDeltaTime, scaled time) before the physics
//   step, zero or more times per frame, after Start and before Update.
// - OnDestroy: once, when the component or its object is destroyed, if Awake ran.
// - OnApplicationPause(bool), OnApplicationFocus(bool), OnApplicationQuit: to components of
//   active objects (enabled or not) when the app goes to / returns from the background and
//   when it quits.
//
// An exception escaping a call is logged ("Exception in Update of Type on \"name\": what")
// and the frame goes on. A component's constructor runs before it is attached: use Awake for
// anything that needs the scene object.
class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    std::string name() const override;
    std::string tag() const;
    bool CompareTag(std::string_view tag) const;

    // Enabled components get OnEnable, Start and the per-frame calls. The Transform is always
    // enabled.
    bool enabled() const { return enabled_; }
    void enabled(bool value);
    bool isActiveAndEnabled() const;

    // Component searches on this component's object (see GameObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const;

    // Starts a routine owned by this component and runs its first step now. On an object
    // that is not active in the hierarchy it is refused with a logged error and an empty
    // handle. See Routine for waits, stopping and clean-up.
    Coroutine StartCoroutine(Routine routine);
    // Stops the routine at its current wait and destroys its frame (its locals' destructors
    // run). A routine stopping itself ends at its next co_await. Unknown or ended: no-op.
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnEndOfFrame() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

private:
    friend class detail::World;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroying_ = false;
};

}  // namespace Engine

// The search templates need the complete GameObject.
#include "engine/scene/GameObject.h"
