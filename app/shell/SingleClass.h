#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "app/shell/ShortTypeName.h"

namespace KvApp::SDK {

// A scene-object singleton for components the scenes carry (the SDK facade): the first T
// created is the instance; a later one destroys its own scene object. Unlike
// Common::Util::Singleton it does not keep its object across scene loads. Main thread only.
template <class T>
class SingleClass : public Engine::Component {
public:
    // The cached instance while alive; else the first live T in the loaded scenes (cached);
    // else a new scene object named after T with a new T.
    static T* Instance() {
        if (T* cached = Cached().get()) return cached;
        if (T* found = Engine::Object::FindObjectOfType<T>()) {
            Cached() = found;
            return found;
        }
        auto* object = Engine::GameObject::Create(Common::Util::ShortTypeName<T>());
        return object ? object->template AddComponent<T>() : nullptr;
    }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        if (T* cached = Cached().get()) {
            if (cached != self) Engine::Object::Destroy(&gameObject());
            return;
        }
        Cached() = self;
    }

private:
    static Engine::Ref<T>& Cached() {
        static Engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace KvApp::SDK
