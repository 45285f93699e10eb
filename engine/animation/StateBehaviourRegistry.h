#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/animation/StateMachineBehaviour.h"

namespace Engine {

// The state behaviour types that controllers may name, registered at start-up by the layer
// that defines them (as component types are). Registering a taken name again replaces it.
// Main thread.
class StateBehaviourRegistry {
public:
    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

    template <class T>
    static void Register(std::string name) {
        static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
        Add(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
    static void Add(std::string name, Factory factory);
    static bool Contains(std::string_view name);
    // A new instance, or null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

}  // namespace Engine
