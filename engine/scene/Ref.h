#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/scene/Object.h"
#include "engine/scene/ObjectHandle.h"
#include "engine/scene/ObjectRegistry.h"

namespace Engine {

// A weak reference to an engine object (scene object or component): it does not keep the
// object alive and answers whether it still is. A destroyed object resolves to nullptr at once.
// Refs convert to Refs of base classes; As<U>() converts downwards with a type check.
// Any thread may test a Ref (operator bool); only the main thread may use the object, like
// every engine object; other threads copy what they need.
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}  // NOLINT: implicit, like a null pointer
    Ref(T* object) {                  // NOLINT: implicit, so fields and calls take plain pointers
        if (object) handle_ = static_cast<const Object*>(object)->handle();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : handle_(other.handle()) {}  // NOLINT: implicit upcast

    // The object, or nullptr when it has been destroyed (or the Ref is empty).
    T* get() const {
        Object* o = ObjectRegistry::Resolve(handle_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    // Test the Ref first: a dead Ref gives a null pointer here.
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    // The object as a U, or an empty Ref when it is dead or not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

    ObjectHandle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

    // Same object (both empty counts as the same); a dead Ref still equals its copies.
    friend bool operator==(const Ref& a, const Ref& b) { return a.handle_ == b.handle_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a; }

private:
    ObjectHandle handle_;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept {
        return std::hash<Engine::ObjectHandle>()(ref.handle());
    }
};
