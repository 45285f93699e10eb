#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Vantrix::V0 {

// Base of every SDK manager: a scene component that registers the first instance of T as the
// single one when it is created, removes later duplicates at once, is found in the loaded
// scenes when asked for before any registered itself, and is kept across scene changes.
// Main thread only.
template <class T>
class Singleton : public Engine::Component {
public:
    // The registered instance; when none is live, the first live T in the loaded scenes (which
    // then becomes the registered one). Null when there is none.
    static T* Instance() {
        if (!Slot()) SetInstance(Engine::Object::FindObjectOfType<T>());
        return Slot().get();
    }
    // A live instance is registered (no search).
    static bool Instantiated() { return static_cast<bool>(Slot()); }

protected:
    // The creation step: register, or remove this duplicate's component (its object stays).
    void Awake() override {
        if (!Slot()) SetInstance(static_cast<T*>(this));
        if (Slot().get() != static_cast<T*>(this)) Engine::Object::DestroyImmediate(this);
    }

    void OnDestroy() override {
        if (Slot().get() == static_cast<T*>(this)) Slot().Reset();
    }

private:
    static void SetInstance(T* value) {
        Slot() = Engine::Ref<T>(value);
        if (value) Engine::Object::DontDestroyOnLoad(value);
    }
    static Engine::Ref<T>& Slot() {
        static Engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace Vantrix::V0
