/*
 * Converts scene configurations between records, JSON and resource files by way of one table,
 * kMembers, which gives a key, a reader and a writer for each field. FromJson looks every JSON key
 * up in that table and ToJson walks the same table, so both directions cover the same fields. Load
 * wraps FromJson for a resource path and turns its exceptions into error text. The serializer at
 * the end chooses between null, path and inline object, and turns that text back into an
 * exception.
 */
#include "app/sdkfacade/SDKScreenConfig.h"

#include <stdexcept>

#include "engine/core/FileError.h"
#include "engine/core/JsonDocument.h"
#include "engine/core/Resources.h"
#include "engine/scene/EnumJson.h"

namespace KvApp::SDK {
namespace {

// Indexed by the enumerator's value when writing, so the order must match SceneType: Scene3 is 3
// and entry 3 is "Scene3".
constexpr const char* kSceneTypeNames[] = {"Open",   "Scene1", "Scene2", "Scene3",
                                           "Scene4", "Scene5", "Close",  "None"};
constexpr const char* kPlaneFacingNames[] = {"HORIZONTAL_UPWARD_FACING", "HORIZONTAL_DOWNWARD_FACING",
                                             "VERTICAL_FACING",          "UNKNOWN_FACING",
                                             "VERTICAL_And_UPWARD_HORIZONTAL", "Unlimited",
                                             "None"};
constexpr const char* kARConfigKindNames[] = {"World",           "SceneMesh",     "Body",
                                              "None",            "WorldHorizontal", "WorldVertical",
                                              "Empty",           "BodyNoMask"};

// N comes from the array itself, so the bound follows the table. With the 8 scene type names, 7
// gives "None", while 8 or -1 gives an empty string instead of a read outside the array.
template <std::size_t N>
const char* NameOf(std::int32_t value, const char* const (&names)[N]) {
    return value >= 0 && static_cast<std::size_t>(value) < N ? names[value] : "";
}

// One member of the record: its key, how to read it and how to write it.
struct Member {
    const char* key;
    void (*read)(SDKScreenConfig&, const nlohmann::json&);
    nlohmann::json (*write)(const SDKScreenConfig&);
};

// Tests the type before get, so that 1 or "yes" is refused with this short text rather than the
// JSON library's own type error.
bool Flag(const nlohmann::json& j) {
    if (!j.is_boolean()) throw std::invalid_argument("expected true or false");
    return j.get<bool>();
}

// The field's spelling becomes its JSON key, so renaming a member listed with this macro changes
// the file format. The lambdas capture nothing, which lets them convert to the plain function
// pointers in Member.
#define KV_FLAG(field)                                                                        \
    Member {                                                                                  \
        #field, [](SDKScreenConfig& c, const nlohmann::json& j) { c.field = Flag(j); },       \
            [](const SDKScreenConfig& c) { return nlohmann::json(c.field); }                  \
    }

// A field missing from this table is not written by ToJson, and FromJson refuses its key as
// unknown.
const Member kMembers[] = {
    {"name",
     [](SDKScreenConfig& c, const nlohmann::json& j) {
         if (!j.is_string()) throw std::invalid_argument("expected a text");
         c.name = j.get<std::string>();
     },
     [](const SDKScreenConfig& c) { return nlohmann::json(c.name); }},
    {"sceneType",
     [](SDKScreenConfig& c, const nlohmann::json& j) {
         c.sceneType = Engine::detail::EnumFromJson<SceneType>(j, kSceneTypeNames);
     },
     [](const SDKScreenConfig& c) { return nlohmann::json(SceneTypeName(c.sceneType)); }},
    KV_FLAG(Tof),
    KV_FLAG(Hand),
    KV_FLAG(Mesh),
    KV_FLAG(Color),
    {"ARConfig",
     [](SDKScreenConfig& c, const nlohmann::json& j) {
         c.ARConfig = Engine::detail::EnumFromJson<ARConfigKind>(j, kARConfigKindNames);
     },
     [](const SDKScreenConfig& c) { return nlohmann::json(ARConfigKindName(c.ARConfig)); }},
    KV_FLAG(Body),
    KV_FLAG(UseARCamera),
    KV_FLAG(Plane),
    KV_FLAG(PlaneCollider),
    KV_FLAG(PlaneRender),
    {"planeType",
     [](SDKScreenConfig& c, const nlohmann::json& j) {
         c.planeType = Engine::detail::EnumFromJson<PlaneFacing>(j, kPlaneFacingNames);
     },
     [](const SDKScreenConfig& c) { return nlohmann::json(std::string(PlaneFacingName(c.planeType))); }},
    KV_FLAG(Sky),
};

#undef KV_FLAG

}  // namespace

const char* SceneTypeName(SceneType type) {
    return NameOf(static_cast<std::int32_t>(type), kSceneTypeNames);
}
const char* ARConfigKindName(ARConfigKind kind) {
    return NameOf(static_cast<std::int32_t>(kind), kARConfigKindNames);
}

SDKScreenConfig SDKScreenConfig::FromJson(const nlohmann::json& object) {
    if (!object.is_object()) throw std::invalid_argument("expected an object of configuration fields");
    // Starting from a default record is what lets absent keys keep their defaults.
    SDKScreenConfig config;
    for (const auto& [key, value] : object.items()) {
        const Member* member = nullptr;
        // The comparison is exact and case-sensitive: "ARconfig" does not find "ARConfig" and is
        // refused below.
        for (const Member& m : kMembers)
            if (key == m.key) member = &m;
        if (!member) throw std::invalid_argument(key + ": is no configuration field");
        // Readers do not know their key, so it is put in front here: {"Tof": 1} ends as "Tof:
        // expected true or false". Catching std::exception turns other standard exceptions from a
        // reader into invalid_argument too.
        try {
            member->read(config, value);
        } catch (const std::exception& e) {
            throw std::invalid_argument(key + ": " + e.what());
        }
    }
    return config;
}

nlohmann::json SDKScreenConfig::ToJson() const {
    nlohmann::json j = nlohmann::json::object();
    // Writes default values as well, so the output does not depend on the defaults when it is read
    // again.
    for (const Member& m : kMembers) j[m.key] = m.write(*this);
    return j;
}

// Sets error only on failure; after a success it still holds whatever the caller left in it.
std::shared_ptr<SDKScreenConfig> SDKScreenConfig::Load(const std::string& path, std::string& error) {
    const std::string file = path + ".json";
    std::optional<std::string> text = Engine::Resources::LoadText(path);
    if (!text) {
        error = file + ": no such resource";
        return nullptr;
    }
    Engine::FileError parseError;
    std::optional<nlohmann::json> json = Engine::JsonDocument::Parse(*text, file, parseError);
    if (!json) {
        error = parseError.Message();
        return nullptr;
    }
    try {
        auto config = std::make_shared<SDKScreenConfig>(FromJson(*json));
        // Tests the JSON and not config->name, so an explicit empty name is kept. For
        // "SDKConfigs/SkyScene" the last slash is at 10 and the name starts at 11, "SkyScene".
        // Without a slash, npos + 1 wraps to 0 and the whole path is the name.
        if (!json->contains("name")) config->name = path.substr(path.find_last_of('/') + 1);
        return config;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
}

}  // namespace KvApp::SDK

NLOHMANN_JSON_NAMESPACE_BEGIN

void adl_serializer<std::shared_ptr<KvApp::SDK::SDKScreenConfig>>::to_json(
    json& j, const std::shared_ptr<KvApp::SDK::SDKScreenConfig>& c) {
    // Writes the full record even when it was read from a path, because the record does not
    // remember that path.
    j = c ? c->ToJson() : json(nullptr);
}

void adl_serializer<std::shared_ptr<KvApp::SDK::SDKScreenConfig>>::from_json(
    const json& j, std::shared_ptr<KvApp::SDK::SDKScreenConfig>& c) {
    if (j.is_null()) {
        c = nullptr;
    } else if (j.is_string()) {
        std::string error;
        // Each read of a path builds a new record, so two fields naming the same asset do not
        // share one.
        c = KvApp::SDK::SDKScreenConfig::Load(j.get<std::string>(), error);
        if (!c) throw std::invalid_argument(error);
    } else {
        // An inline object has no path to take a name from, so its name stays empty unless it
        // gives one.
        c = std::make_shared<KvApp::SDK::SDKScreenConfig>(KvApp::SDK::SDKScreenConfig::FromJson(j));
    }
}

NLOHMANN_JSON_NAMESPACE_END
