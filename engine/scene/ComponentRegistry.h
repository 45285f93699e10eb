#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

// A component type known by name to scene and template files.
struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    // True for a component of this type or of a type derived from it.
    std::function<bool(const Component&)> isInstance;
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(std::string_view fieldName) const;
    // The declared fields of a freshly made component, as a file would hold them.
    nlohmann::json Defaults() const;
};

// The process-wide table of component types that files may name. Each layer registers its
// types in one explicit function that the app calls at start-up (no static initialisers), e.g.
//
//     void RegisterEffectComponents() {
//         Engine::ComponentRegistry::Register<Spinner>("Effects::Spinner");
//         Engine::ComponentRegistry::Register<Flame>("Effects::Flame");
//     }
//
// Files name a type by its registered name, or by its last "::" part when that is unique.
// Registering the same type under the same name again is a no-op; a name taken by another
// type, or a type already registered under another name, is refused with a logged error.
// Main thread (start-up) for registration; lookups from any thread after start-up.
class ComponentRegistry {
public:
    template <class T>
    static bool Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from Engine::Component");
        static_assert(std::is_default_constructible_v<T>, "registered components need T()");
        ComponentType type;
        type.name = std::move(name);
        type.type = typeid(T);
        type.create = [] { return std::unique_ptr<Component>(new T()); };
        type.isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        if constexpr (requires(FieldList<T> & f) { T::DeclareFields(f); }) {
            FieldList<T> list;
            T::DeclareFields(list);
            type.fields = std::move(list.fields());
        }
        return Add(std::move(type));
    }

    // Null when unknown or when a short name is ambiguous.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(std::type_index type);
    // The registered type of a component (its exact dynamic type), or null.
    static const ComponentType* Of(const Component& component);
    static std::vector<std::string> Names();

private:
    static bool Add(ComponentType type);
};

}  // namespace Engine
