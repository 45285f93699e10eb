#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

namespace Engine {

namespace detail {
struct SceneData;
}

// A scene object: a name, an active flag, a Transform (always its first component), ordered
// children and components. Owned by its scene through the hierarchy: hold a Ref<GameObject>
// across frames. Main thread only.
class GameObject final : public Object {
public:
    ~GameObject() override;

    // A new active object with a Transform at the local origin: a child of `parent`, else a
    // root of the active scene. Null (with a logged error) when no player runs or the parent
    // is being destroyed.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    std::string name() const override { return name_; }
    void name(std::string value) { name_ = std::move(value); }
    std::string tag() const { return tag_; }
    void tag(std::string value) { tag_ = std::move(value); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void layer(int value) { layer_ = value; }

    Transform& transform() const;
    // The scene the object belongs to (invalid while a file's objects are being built).
    Scene scene() const;

    bool activeSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool activeInHierarchy() const;
    // Activating runs Awake (first time) and OnEnable on the components now active in the
    // hierarchy, deactivating runs OnDisable and stops their routines.
    void SetActive(bool value);

    // Adds a component of type T (default-constructible, not Transform). Awake and OnEnable run
    // inside the call when the object is active. Null when the object is being destroyed or the
    // component destroyed itself during those calls.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        static_assert(!std::is_same_v<T, Transform>, "every object has exactly one Transform");
        return static_cast<T*>(AddComponentObject(std::make_unique<T>()));
    }
    // The same for a registered type name (see ComponentRegistry); null and a logged error when
    // the name is unknown.
    Component* AddComponent(std::string_view typeName);

    // The first component that is a T (a class or an interface), in the order added.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // The first component whose registered type (or a type derived from it) has this name.
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> all;
        for (const auto& c : components_) {
            if (c->destroying_) continue;
            if (T* t = dynamic_cast<T*>(c.get())) all.push_back(t);
        }
        return all;
    }
    // This object first, then its descendants depth-first; objects inactive in the hierarchy
    // (this one included) are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> all;
        VisitSubtree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) all.push_back(t);
            return true;
        });
        return all;
    }
    // This object first, then its ancestors up to the root; objects inactive in the hierarchy
    // are skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> all;
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (T* t : go->GetComponents<T>()) all.push_back(t);
        }
        return all;
    }

    // The first active object with this name in the engine's order; a name with '/' is a
    // path from a root object ("SDKManager/DaDorira/TofConnector"). Null when none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class detail::World;
    friend class Transform;
    explicit GameObject(std::string name);

    Component* AddComponentObject(std::unique_ptr<Component> component);
    // Pre-order over this object and its descendants until `visit` returns false.
    void VisitSubtree(bool includeInactive,
                      const std::function<bool(const GameObject&)>& visit) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;  // [0] is the Transform
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    detail::SceneData* scene_ = nullptr;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInParent(bool includeInactive) const {
    return gameObject_->GetComponentsInParent<T>(includeInactive);
}

}  // namespace Engine

#include "engine/scene/Transform.h"
