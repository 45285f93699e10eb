#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct ComponentType;
class GameObject;

// One component of a checked description: its registered type, enabled flag and the field
// values the file sets (keys are declared fields of the type).
struct ComponentDescription {
    const ComponentType* type = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
    std::string location;  // where in the file, for error messages
};

// One object of a checked description. With templatePath set it stands for an instance of
// that template: the other members then override the template root's (name when non-empty).
struct ObjectDescription {
    std::string name;
    std::optional<bool> active;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<Vector3> position;
    std::optional<Quaternion> rotation;
    std::optional<Vector3> scale;
    std::vector<ComponentDescription> components;
    std::vector<ObjectDescription> children;
    std::string templatePath;
    std::string location;
};

// Reads and checks scene and template files (format in engine/README.md) against the
// registered component types, and describes live objects for copying. Errors read
// "<source>: <where in the file>: <what>". The text is parsed by JsonDocument (comments
// allowed): numbers out of range and nesting beyond its limit are refused like any bad value.
class SceneDescription {
public:
    // Scene and template files larger than this are refused.
    static constexpr std::uint64_t kMaxFileBytes = 16ull << 20;

    // A scene file: {"objects": [object, ...]}.
    static bool ParseScene(std::string_view text, std::string_view source,
                           std::vector<ObjectDescription>& objects, std::string& error);
    // A template file: one object.
    static bool ParseTemplate(std::string_view text, std::string_view source,
                              ObjectDescription& object, std::string& error);
    // The description of a live object tree: local poses, flags, the components of registered
    // types with their declared fields. References into the tree become paths; references out
    // of it keep pointing at the same objects.
    static ObjectDescription Describe(const GameObject& object);
};

}  // namespace Engine
