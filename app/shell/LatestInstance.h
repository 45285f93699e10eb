#pragma once

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Common {

// The "most recently created one is the instance" rule of the shell's scene services (the
// back-key router, the debug texts, the Android caller): each registers itself when created,
// and a destroyed one counts as none. Main thread only.
template <class T>
class LatestInstance {
public:
    static T* Get() { return Slot().get(); }
    static void Set(T* instance) { Slot() = instance; }
    // The live one, else a new scene object of that name with a new T (which registers itself
    // when created).
    static T* GetOrCreate(const std::string& objectName) {
        if (T* live = Get()) return live;
        auto* object = Engine::GameObject::Create(objectName);
        return object ? object->template AddComponent<T>() : nullptr;
    }

private:
    static Engine::Ref<T>& Slot() {
        static Engine::Ref<T> instance;
        return instance;
    }
};

}  // namespace Common
