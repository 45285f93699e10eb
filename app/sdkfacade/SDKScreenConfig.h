#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/PlaneFacing.h"

namespace KvApp::SDK {

enum class SceneType : std::int32_t {
    Open = 0,
    Scene1 = 1,
    Scene2 = 2,
    Scene3 = 3,
    Scene4 = 4,
    Scene5 = 5,
    Close = 6,
    None = 7,
};

// The plane kinds the AR plane generator accepts: the generator's own enumeration.
using PlaneFacing = Vantrix::ThirdParty::DaDoriraConnector::PlaneFacing;

const char* SceneTypeName(SceneType type);

using ARConfigKind = Vantrix::ThirdParty::DaDoriraConnector::DaDoriraSessionHandler::ARConfigKind;
const char* ARConfigKindName(ARConfigKind kind);

// What one AR scene needs of the SDK: which depth-SDK streams run, whether and how the AR
// platform runs, which AR visualisers show, and whether the sky is segmented. An asset: scenes
// and templates name it by resource path ("SDKConfigs/SkyScene", a JSON file under Resources)
// or give it inline; `name` is the asset's name. Shared and treated as immutable once handed
// to the facade (SDKManager keeps the running scene's one).
struct SDKScreenConfig {
    std::string name;
    SceneType sceneType = SceneType::None;
    bool Tof = false;
    bool Hand = false;
    bool Mesh = false;
    bool Color = false;
    ARConfigKind ARConfig = ARConfigKind::None;
    bool Body = false;
    bool UseARCamera = true;
    bool Plane = false;
    bool PlaneCollider = false;
    bool PlaneRender = true;
    PlaneFacing planeType = PlaneFacing::None;
    bool Sky = false;

    // Reads the fields of a JSON object; absent keys keep their defaults, unknown keys and
    // values of the wrong type or enumeration names that do not exist throw
    // std::invalid_argument naming the key.
    static SDKScreenConfig FromJson(const nlohmann::json& object);
    nlohmann::json ToJson() const;
    // The asset at a resource path (without ".json"); null with `error` set when it is missing
    // or malformed. The asset's name is the last part of the path unless the file names one.
    static std::shared_ptr<SDKScreenConfig> Load(const std::string& path, std::string& error);
};

}  // namespace KvApp::SDK

NLOHMANN_JSON_NAMESPACE_BEGIN

// A configuration field of a component: null, a resource path, or an inline object.
template <>
struct adl_serializer<std::shared_ptr<KvApp::SDK::SDKScreenConfig>> {
    static void to_json(json& j, const std::shared_ptr<KvApp::SDK::SDKScreenConfig>& c);
    static void from_json(const json& j, std::shared_ptr<KvApp::SDK::SDKScreenConfig>& c);
};

NLOHMANN_JSON_NAMESPACE_END
