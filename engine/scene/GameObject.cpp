/*
 * Creates scene objects, switches them on and off, attaches components, and finds objects or
 * components by name, path or tag. Changes to the hierarchy go through the current World: a new
 * object is built detached and then handed over, and a new component or active flag is passed on
 * to it. The static searches walk the World's objects with a callback whose false result ends the
 * walk. Entry points that need a running player return null or an empty list without one.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Console.h"
#include "engine/runtime/MainThread.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace Engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

// Components are popped from the back because vector::clear promises no order: the last one added
// goes first, and index 0, the Transform, goes last.
GameObject::~GameObject() {
    // Children first, then components, the Transform last.
    children_.clear();
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    if (!MainThread::Check("GameObject::Create")) return nullptr;
    detail::World* w = detail::World::Current();
    if (!w) {
        Console::LogError("GameObject::Create(\"" + name + "\"): no player is running.");
        return nullptr;
    }
    // A parent marked as destroying_ may still be alive, so both states are checked before a child
    // is attached to it.
    if (parent && (!parent->IsAlive() || parent->gameObject().destroying_)) {
        Console::LogError("GameObject::Create(\"" + name + "\"): the parent is being destroyed.");
        return nullptr;
    }
    detail::World::Guard guard;
    auto object = detail::World::NewDetached(std::move(name));
    // The raw pointer is taken before the move, which leaves `object` empty.
    GameObject* raw = object.get();
    w->AttachTree(std::move(object), parent ? &parent->gameObject() : nullptr, nullptr);
    return raw;
}

// The unchecked cast rests on components_[0] being the Transform. Inserting anything before it, or
// calling this with no components, is undefined behaviour.
Transform& GameObject::transform() const {
    return *static_cast<Transform*>(components_.front().get());
}

Scene GameObject::scene() const { return Scene(scene_ ? scene_->handle : 0); }

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    // Setting the value it already has returns before the thread check, so it logs nothing.
    if (activeSelf_ == value || !MainThread::Check("GameObject::SetActive")) return;
    activeSelf_ = value;
    // The flag is stored even when no player runs or the object is being destroyed; only the
    // World's update is skipped.
    if (auto* w = detail::World::Current(); w && !destroying_) w->Sync(*this);
}

// Both AddComponent forms end here. The component is already constructed, so a refusal destroys it
// when the unique_ptr goes out of scope.
Component* GameObject::AddComponentObject(std::unique_ptr<Component> component) {
    if (!MainThread::Check("GameObject::AddComponent")) return nullptr;
    detail::World* w = detail::World::Current();
    if (!w || !IsAlive() || destroying_) {
        Console::LogError("AddComponent: \"" + name_ +
                          "\" is destroyed or being destroyed, or no player is running.");
        return nullptr;
    }
    return w->AddComponent(*this, std::move(component));
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Console::LogError("AddComponent: unknown component type \"" + std::string(typeName) +
                          "\".");
        return nullptr;
    }
    return AddComponentObject(type->create());
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    // An unknown name gives a silent null here, while AddComponent logs it.
    if (!type) return nullptr;
    for (const auto& c : components_)
        if (!c->destroying_ && type->isInstance(*c)) return c.get();
    return nullptr;
}

void GameObject::VisitSubtree(bool includeInactive,
                              const std::function<bool(const GameObject&)>& visit) const {
    // Ancestors are checked once here; below this point the walk only needs each object's own
    // flag.
    if (!includeInactive && !activeInHierarchy()) return;
    std::function<bool(const GameObject&)> walk = [&](const GameObject& o) {
        // Returning true prunes this object and its descendants but lets the walk go on to its
        // siblings. False, from `visit` or a child, ends the whole walk.
        if (o.destroying_ || (!includeInactive && !o.activeSelf_)) return true;
        if (!visit(o)) return false;
        for (const auto& child : o.children_)
            if (!walk(*child)) return false;
        return true;
    };
    walk(*this);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    detail::World* w = detail::World::Current();
    if (!w || !MainThread::Check("GameObject::Find")) return nullptr;
    GameObject* found = nullptr;
    std::size_t slash = nameOrPath.find('/');
    if (slash == std::string_view::npos) {
        w->ForEachObject(false, [&](GameObject& o) {
            if (o.name_ == nameOrPath) found = &o;
            return found == nullptr;
        });
        return found;
    }
    // "SDK/DaDorira/TofConnector" splits at the first slash into the root name "SDK" and the rest
    // "DaDorira/TofConnector".
    std::string_view rootName = nameOrPath.substr(0, slash);
    std::string_view rest = nameOrPath.substr(slash + 1);
    w->ForEachObject(false, [&](GameObject& o) {
        if (!o.parent_ && o.name_ == rootName) {
            Transform* t = o.transform().Find(rest);
            // Transform::Find also returns inactive objects, so the target's own state is tested.
            // If this root has no match, the walk goes on to later roots of the same name.
            if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
        }
        return found == nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    detail::World* w = detail::World::Current();
    if (!w || !MainThread::Check("GameObject::FindWithTag")) return nullptr;
    GameObject* found = nullptr;
    w->ForEachObject(false, [&](GameObject& o) {
        if (o.tag_ == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> all;
    detail::World* w = detail::World::Current();
    if (!w || !MainThread::Check("GameObject::FindGameObjectsWithTag")) return all;
    w->ForEachObject(false, [&](GameObject& o) {
        if (o.tag_ == tag) all.push_back(&o);
        // Returning true keeps the walk going after a match, unlike in FindWithTag.
        return true;
    });
    return all;
}

}  // namespace Engine
