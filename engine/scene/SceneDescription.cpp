/*
 * Turns JSON text into object descriptions, and live object trees back into the same form.
 * ParseScene and ParseTemplate get a document from ParseJson, then ParseObject walks it top down,
 * recursing into children and handing component entries to ParseComponent. Each level extends a
 * location string, and a bad value throws ParseError with it; the two public parsers turn that
 * into a false return and hand results over only once the whole text has passed. Describe goes the
 * other way, with one CopyWriter shared by the recursion so that references are judged against the
 * same root.
 */
#include "engine/scene/SceneDescription.h"

#include <stdexcept>

#include "engine/core/Console.h"
#include "engine/core/JsonDocument.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MathJson.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeName.h"

namespace Engine {
namespace {

using nlohmann::json;

// Bounds the recursion of ParseObject. Top-level objects have depth 0, so 65 nested levels pass
// and the next is refused.
constexpr int kMaxDepth = 64;

// The only exception ParseScene and ParseTemplate catch, so helpers must turn other failures into
// it. An empty `where` stands for the document as a whole and adds no prefix.
struct ParseError : std::runtime_error {
    ParseError(const std::string& where, const std::string& what)
        : std::runtime_error(where.empty() ? what : where + ": " + what) {}
};

// `j` must already be known to be an object, because key() throws on array iterators. Refusing
// unknown keys makes a typo such as "postion" an error instead of a value silently left out.
void CheckKeys(const json& j, const std::string& where,
               std::initializer_list<const char*> allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) {
            std::string list;
            for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
            throw ParseError(where, "unknown key \"" + it.key() + "\" (expected " + list + ")");
        }
    }
}

// Conversions throw exceptions of their own; rewrapping them adds the location and keeps them from
// escaping the public parsers.
template <class T>
T Read(const json& j, const std::string& where) {
    try {
        return j.get<T>();
    } catch (const std::exception& e) {
        throw ParseError(where, e.what());
    }
}

bool ReadBool(const json& j, const std::string& where) {
    if (!j.is_boolean()) throw ParseError(where, "expected true or false");
    return j.get<bool>();
}

std::string ReadString(const json& j, const std::string& where) {
    if (!j.is_string()) throw ParseError(where, "expected a string");
    return j.get<std::string>();
}

// Checks the type and the field names, but keeps the field values as raw JSON, so a value of the
// wrong kind passes here.
void ParseComponent(const json& j, const std::string& where, ComponentDescription& out) {
    if (!j.is_object()) throw ParseError(where, "expected a component object");
    CheckKeys(j, where, {"type", "enabled", "fields"});
    if (!j.contains("type")) throw ParseError(where, "missing \"type\"");
    std::string typeName = ReadString(j["type"], where + ".type");
    // Tested before the registry lookup, so the message points to the "transform" key whether or
    // not Transform is registered.
    if (typeName == "Transform" || typeName == "Engine::Transform")
        throw ParseError(where + ".type",
                         "every object has a Transform; set it with \"transform\"");
    out.type = ComponentRegistry::Find(typeName);
    if (!out.type)
        throw ParseError(where + ".type", "unknown component type \"" + typeName +
                                              "\" (not registered, or an ambiguous short name)");
    out.location = where;
    if (j.contains("enabled")) out.enabled = ReadBool(j["enabled"], where + ".enabled");
    if (j.contains("fields")) {
        const json& fields = j["fields"];
        if (!fields.is_object()) throw ParseError(where + ".fields", "expected an object");
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (!out.type->FindField(it.key())) {
                std::string declared;
                for (const auto& f : out.type->fields)
                    declared += (declared.empty() ? "" : ", ") + f.name;
                throw ParseError(where + ".fields",
                                 out.type->name + " has no field \"" + it.key() + "\" (declared: " +
                                     (declared.empty() ? "none" : declared) + ")");
            }
        }
        out.fields = fields;
    }
}

// Fills `out` in place. Optional members stay unset when their key is absent, which keeps "not
// given" apart from a given default; a template instance relies on that to override only what it
// names.
void ParseObject(const json& j, const std::string& where, int depth, ObjectDescription& out) {
    if (depth > kMaxDepth) throw ParseError(where, "objects nested too deeply");
    if (!j.is_object()) throw ParseError(where, "expected an object");
    out.location = where;
    bool isTemplate = j.contains("template");
    if (isTemplate) {
        // An instance may not list components or children, so the blocks for them further down
        // never run for it.
        CheckKeys(j, where, {"template", "name", "active", "tag", "layer", "transform"});
        out.templatePath = ReadString(j["template"], where + ".template");
        if (out.templatePath.empty()) throw ParseError(where + ".template", "empty template path");
    } else {
        CheckKeys(j, where,
                  {"name", "active", "tag", "layer", "transform", "components", "children"});
        if (!j.contains("name")) throw ParseError(where, "missing \"name\"");
    }
    if (j.contains("name")) {
        out.name = ReadString(j["name"], where + ".name");
        // '/' separates names in reference paths, so no name may contain it. An instance may give
        // an empty name, which counts as no override.
        if ((!isTemplate && out.name.empty()) || out.name.find('/') != std::string::npos)
            throw ParseError(where + ".name", "a name must be non-empty and have no '/'");
    }
    if (j.contains("active")) out.active = ReadBool(j["active"], where + ".active");
    if (j.contains("tag")) out.tag = ReadString(j["tag"], where + ".tag");
    if (j.contains("layer")) {
        const json& l = j["layer"];
        // The integer test must come first, as get would convert a fraction or throw on a string.
        // Comparing in 64 bits matters too: 4294967296 narrowed to a 32-bit int would be 0 and
        // pass as a valid layer.
        if (!l.is_number_integer() || l.get<std::int64_t>() < 0 || l.get<std::int64_t>() > 31)
            throw ParseError(where + ".layer", "expected an integer from 0 to 31");
        out.layer = l.get<int>();
    }
    if (j.contains("transform")) {
        const json& t = j["transform"];
        std::string tw = where + ".transform";
        if (!t.is_object()) throw ParseError(tw, "expected an object");
        CheckKeys(t, tw, {"position", "rotation", "scale"});
        if (t.contains("position")) out.position = Read<Vector3>(t["position"], tw + ".position");
        if (t.contains("rotation"))
            out.rotation = Read<Quaternion>(t["rotation"], tw + ".rotation");
        if (t.contains("scale")) out.scale = Read<Vector3>(t["scale"], tw + ".scale");
    }
    if (j.contains("components")) {
        const json& list = j["components"];
        if (!list.is_array()) throw ParseError(where + ".components", "expected an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The entry is appended first and parsed in place. If parsing throws, the half-filled
            // entry goes away with the caller's local result.
            out.components.emplace_back();
            ParseComponent(list[i], where + ".components[" + std::to_string(i) + "]",
                           out.components.back());
        }
    }
    if (j.contains("children")) {
        const json& list = j["children"];
        if (!list.is_array()) throw ParseError(where + ".children", "expected an array");
        for (std::size_t i = 0; i < list.size(); ++i) {
            out.children.emplace_back();
            // The reference to back() stays valid through the recursion, because the nested call
            // grows only the vectors of that child.
            ParseObject(list[i], where + ".children[" + std::to_string(i) + "]", depth + 1,
                        out.children.back());
        }
    }
}

bool ParseJson(std::string_view text, std::string_view source, json& out, std::string& error) {
    FileError failure;
    auto doc = JsonDocument::Parse(text, std::string(source), failure, {.allowComments = true});
    if (!doc) {
        error = failure.Message();
        return false;
    }
    out = std::move(*doc);
    return true;
}

// Writes references of a tree being copied: into the tree as paths from its root (with the
// component's index on its object), out of it as engine handles.
class CopyWriter : public RefWriter {
public:
    // Holds a reference only, so the root must outlive the writer.
    explicit CopyWriter(const GameObject& root) : root_(root) {}

    // Gives null for a missing or destroyed target. With root "Car" and child "Wheel", a reference
    // to the child becomes {"ref": "Car/Wheel"}, and one to a component on it also carries
    // "component".
    json Write(const Object* target) override {
        if (!target || !target->IsAlive()) return nullptr;
        const auto* component = dynamic_cast<const Component*>(target);
        const GameObject* object =
            component ? &component->gameObject() : dynamic_cast<const GameObject*>(target);
        if (!object) return nullptr;
        std::string path;
        const Transform* t = &object->transform();
        // Climbs from the target, putting each name in front: "Wheel", then "Body/Wheel". It stops
        // at the copied root, or runs out of parents when the target lies outside the tree.
        for (; t && t != &root_.transform(); t = t->parent())
            path = t->gameObject().name() + (path.empty() ? "" : "/") + path;
        if (!t) {
            ObjectHandle h = target->handle();
            // Packs both halves into one number, index above generation: index 5 with generation 2
            // gives 21474836482. The cast widens the index before the shift, so its bits are not
            // lost.
            return {{"handle", (static_cast<std::uint64_t>(h.index) << 32) | h.generation}};
        }
        path = root_.name() + (path.empty() ? "" : "/") + path;
        json ref = {{"ref", path}};
        if (component) {
            // Counts the Transform and the registered components only, since DescribeObject drops
            // unregistered ones and counting them would shift the index in the copy. With a
            // Transform, an unregistered component and a registered one, the last has index 1.
            int index = 0;
            for (Component* c : object->GetComponents<Component>()) {
                if (c == component) break;
                if (dynamic_cast<Transform*>(c) || ComponentRegistry::Of(*c)) ++index;
            }
            ref["component"] = index;
        }
        return ref;
    }

private:
    const GameObject& root_;
};

// Sets every optional member, unlike the parser, so the description leaves nothing to defaults.
// Children follow in sibling order.
ObjectDescription DescribeObject(const GameObject& o, CopyWriter& writer) {
    ObjectDescription d;
    d.name = o.name();
    d.active = o.activeSelf();
    d.tag = o.tag();
    d.layer = o.layer();
    const Transform& t = o.transform();
    d.position = t.localPosition();
    d.rotation = t.localRotation();
    d.scale = t.localScale();
    d.location = "\"" + o.name() + "\"";
    for (Component* c : o.GetComponents<Component>()) {
        // The Transform is already covered by the pose above, and descriptions do not list it as a
        // component.
        if (dynamic_cast<Transform*>(c)) continue;
        const ComponentType* type = ComponentRegistry::Of(*c);
        if (!type) {
            Console::LogWarning("Instantiate: \"" + o.name() +
                                "\" has a component of the unregistered type " +
                                TypeName(typeid(*c)) + "; it is not copied.");
            continue;
        }
        ComponentDescription cd;
        cd.type = type;
        cd.enabled = c->enabled();
        cd.location = d.location + "." + type->name;
        for (const FieldInfo& f : type->fields) cd.fields[f.name] = f.write(*c, writer);
        d.components.push_back(std::move(cd));
    }
    for (int i = 0; i < t.childCount(); ++i)
        d.children.push_back(DescribeObject(t.GetChild(i)->gameObject(), writer));
    return d;
}

}  // namespace

bool SceneDescription::ParseScene(std::string_view text, std::string_view source,
                                  std::vector<ObjectDescription>& objects, std::string& error) {
    json doc;
    if (!ParseJson(text, source, doc, error)) return false;
    try {
        if (!doc.is_object())
            throw ParseError("", "a scene file holds an object {\"objects\": [...]}");
        CheckKeys(doc, "", {"objects"});
        if (!doc.contains("objects") || !doc["objects"].is_array())
            throw ParseError("", "missing \"objects\" array");
        const json& list = doc["objects"];
        // Parsing into a local vector keeps the caller's `objects` untouched when a later entry
        // fails.
        std::vector<ObjectDescription> parsed(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            ParseObject(list[i], "objects[" + std::to_string(i) + "]", 0, parsed[i]);
        objects = std::move(parsed);
        return true;
    } catch (const ParseError& e) {
        error = std::string(source) + ": " + e.what();
        return false;
    }
}

bool SceneDescription::ParseTemplate(std::string_view text, std::string_view source,
                                     ObjectDescription& object, std::string& error) {
    json doc;
    if (!ParseJson(text, source, doc, error)) return false;
    try {
        ObjectDescription parsed;
        // The root may itself be an instance of another template, in which case it needs no name.
        ParseObject(doc, "(root)", 0, parsed);
        if (parsed.name.empty() && parsed.templatePath.empty())
            throw ParseError("(root)", "missing \"name\"");
        object = std::move(parsed);
        return true;
    } catch (const ParseError& e) {
        error = std::string(source) + ": " + e.what();
        return false;
    }
}

ObjectDescription SceneDescription::Describe(const GameObject& object) {
    CopyWriter writer(object);
    return DescribeObject(object, writer);
}

}  // namespace Engine
