/*
 * Keeps one mutex-guarded table of component types and looks them up by name or by C++ type. Add
 * checks a description against itself and against the table before storing it, so names and types
 * both stay unique. Lookups scan the table in order of registration and return pointers into it.
 */
#include "engine/scene/ComponentRegistry.h"

#include <mutex>

#include "engine/core/Console.h"

namespace Engine {
namespace {

struct Table {
    std::mutex mutex;
    // Each entry has its own allocation, so pointers returned by Find stay valid when the vector
    // grows; entries are never removed.
    std::vector<std::unique_ptr<ComponentType>> types;
};

Table& table() {
    static Table t;
    return t;
}

std::string_view ShortName(std::string_view name) {
    // "Effects::Flame" has its last "::" at 7, so the name from 9 on, "Flame", is returned.
    std::size_t at = name.rfind("::");
    return at == std::string_view::npos ? name : name.substr(at + 2);
}

// Writes every reference of a fresh component as empty.
class EmptyReferences : public RefWriter {
public:
    nlohmann::json Write(const Object*) override { return nullptr; }
};

}  // namespace

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

nlohmann::json ComponentType::Defaults() const {
    nlohmann::json out = nlohmann::json::object();
    // The defaults are whatever the constructor leaves in the fields; this instance is never
    // attached to an object and dies on return.
    auto fresh = create();
    EmptyReferences writer;
    for (const auto& f : fields) out[f.name] = f.write(*fresh, writer);
    return out;
}

bool ComponentRegistry::Add(ComponentType type) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    if (type.name.empty()) {
        Console::LogError("ComponentRegistry: a component type needs a name.");
        return false;
    }
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        for (std::size_t k = 0; k < i; ++k) {
            if (type.fields[i].name == type.fields[k].name) {
                Console::LogError("ComponentRegistry: " + type.name + " declares the field \"" +
                                  type.fields[i].name + "\" twice.");
                return false;
            }
        }
    }
    for (const auto& existing : t.types) {
        // A repeat succeeds but keeps the first entry, including its field list.
        if (existing->name == type.name && existing->type == type.type) return true;
        if (existing->name == type.name) {
            Console::LogError("ComponentRegistry: the name \"" + type.name +
                              "\" is already taken by another type.");
            return false;
        }
        if (existing->type == type.type) {
            Console::LogError("ComponentRegistry: " + type.name + " is already registered as \"" +
                              existing->name + "\".");
            return false;
        }
    }
    t.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    return true;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    for (const auto& type : t.types)
        if (type->name == name) return type.get();
    // A qualified name must match in full; only a bare one goes on to the short-name search. As
    // full names were tried first, a type registered as plain "Flame" wins over "Effects::Flame".
    if (name.find("::") != std::string_view::npos) return nullptr;
    const ComponentType* match = nullptr;
    for (const auto& type : t.types) {
        if (ShortName(type->name) != name) continue;
        if (match) return nullptr;  // ambiguous
        match = type.get();
    }
    return match;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    for (const auto& entry : t.types)
        if (entry->type == type) return entry.get();
    return nullptr;
}

const ComponentType* ComponentRegistry::Of(const Component& component) {
    // typeid on a reference to a polymorphic object yields its dynamic type, so an unregistered
    // subclass gives null even when its base is registered.
    return Find(std::type_index(typeid(component)));
}

std::vector<std::string> ComponentRegistry::Names() {
    Table& t = table();
    std::lock_guard lock(t.mutex);
    std::vector<std::string> names;
    for (const auto& type : t.types) names.push_back(type->name);
    return names;
}

}  // namespace Engine
