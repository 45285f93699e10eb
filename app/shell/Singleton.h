#pragma once

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "app/shell/ShortTypeName.h"

namespace Common::Util {

// The app's own singleton base (its one user is the app manager). It registers lazily on the
// first access: it keeps the first component of T in the loaded scenes (the scene objects of
// any others are destroyed at the end of the frame), or else builds one from the resource
// template named after the type, and keeps it across scene loads. Main thread only; the
// registration is published with full barriers.
template <class T>
class Singleton : public Engine::Component {
public:
    // Throws std::runtime_error when there is no component of T and no template to build one;
    // nothing is registered then, so the next access tries again.
    static T* Instance() {
        if (T* live = Current()) return live;
        std::vector<T*> found = Engine::Object::FindObjectsOfType<T>();
        for (std::size_t i = 1; i < found.size(); ++i) Engine::Object::Destroy(&found[i]->gameObject());
        if (!found.empty()) {
            if (!Current()) Publish(found.front());
            return Current();
        }
        const std::string name = ShortTypeName<T>();
        std::string error;
        auto tmpl = Engine::Template::Load(name, error);
        if (!tmpl) throw std::runtime_error("no " + name + " in the scenes and no template: " + error);
        Engine::GameObject* object = tmpl->Instantiate();
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) {
            if (object) Engine::Object::Destroy(object);
            throw std::runtime_error("the template " + name + " has no " + name + " component");
        }
        object->name(name);
        Publish(component);
        return component;
    }

private:
    static T* Current() {
        Engine::ObjectHandle h = Slot().load(std::memory_order_seq_cst);
        Engine::Object* o = Engine::ObjectRegistry::Resolve(h);
        return o ? dynamic_cast<T*>(o) : nullptr;
    }
    static void Publish(T* value) {
        Slot().store(static_cast<Engine::Object*>(value)->handle(), std::memory_order_seq_cst);
        Engine::Object::DontDestroyOnLoad(value);
    }
    static std::atomic<Engine::ObjectHandle>& Slot() {
        static std::atomic<Engine::ObjectHandle> handle{};
        return handle;
    }
};

}  // namespace Common::Util
