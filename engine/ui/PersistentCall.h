#pragma once

#include <functional>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine {

// A listener bound in the editor and stored with the scene: a target object (a scene object
// or a component) and the name of a method registered for the target's type, with an
// optional fixed argument. Scene files write it as
//   {"target": {"ref": "Path/To/Object"}, "method": "OnSelected", "argument": 3}
// where "argument" is left out to pass the event's own arguments.
struct PersistentCall {
    Ref<Object> target;
    std::string method;
    nlohmann::json argument;  // null: the event's arguments
};

// The methods persistent listeners may name, per component type; registered once at start-up
// next to the component types (UIEventMethods::Register<Foo>("OnSelected", &Foo::OnSelected)).
// Main thread only.
class PersistentCallRegistry {
public:
    template <class T, class... P>
    static void Register(const std::string& name, void (T::*method)(P...)) {
        Entry e;
        e.matches = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
        e.invoke = [method](Object* o, std::type_index argsType, const void* args,
                            const nlohmann::json& argument) {
            T* self = static_cast<T*>(dynamic_cast<T*>(o));
            using Tuple = std::tuple<std::decay_t<P>...>;
            if constexpr (sizeof...(P) == 0) {
                (self->*method)();
                return true;
            } else {
                if (argument.is_null()) {
                    if (argsType != std::type_index(typeid(Tuple))) return false;
                    std::apply([&](const auto&... a) { (self->*method)(a...); },
                               *static_cast<const Tuple*>(args));
                    return true;
                }
                if constexpr (sizeof...(P) == 1) {
                    using A = std::decay_t<std::tuple_element_t<0, Tuple>>;
                    try {
                        (self->*method)(argument.get<A>());
                        return true;
                    } catch (const nlohmann::json::exception&) {
                        return false;
                    }
                }
                return false;
            }
        };
        Entries()[name].push_back(std::move(e));
    }

    // Runs the call on its target with the event's arguments (a std::tuple of their decayed
    // types). False (and nothing runs) when the target is gone, no registered method of that
    // name fits it, or the arguments do not fit the method.
    template <class... Args>
    static bool Invoke(const PersistentCall& call, const Args&... args) {
        const std::tuple<std::decay_t<Args>...> tuple(args...);
        return InvokeErased(call, typeid(tuple), &tuple);
    }
    // Whether some registered method of that name fits the target.
    static bool Resolves(const PersistentCall& call);

private:
    struct Entry {
        std::function<bool(Object*)> matches;
        std::function<bool(Object*, std::type_index, const void*, const nlohmann::json&)> invoke;
    };
    static std::map<std::string, std::vector<Entry>>& Entries();
    static bool InvokeErased(const PersistentCall& call, std::type_index argsType, const void* args);
    static Object* Receiver(const PersistentCall& call, const Entry** entry);
};

}  // namespace Engine
