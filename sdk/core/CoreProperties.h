#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/wire/WireTypes.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

// The records that the core manager exchanges with the framework over its core stream: the
// device capability (the chosen device profile), the run mode, the device and screen
// orientations, the camera pose and the directory list.
namespace Vantrix::V0 {

// clang-format off
using Wire::List;
using Wire::Ref;
using Wire::Text;

// Default on phones, MultiNode in desktop and editor builds.
enum class RunMode : std::uint8_t { Default = 0, MultiNode = 1 };
KVAR_ENUM_TEXT(RunMode, Default, MultiNode)

KVAR_NESTED_RECORD(VantrixVector3,
    ((float, x, "x", 0.0f),
     (float, y, "y", 0.0f),
     (float, z, "z", 0.0f)),
    VantrixVector3() = default;
    VantrixVector3(float x, float y, float z) : x(x), y(y), z(z) {}
    // The engine's vector with the same components.
    Engine::Vector3 GetVector3() const { return {x, y, z}; }
    // False when other is absent; else exact equality of every component.
    bool Equals(const VantrixVector3* other) const;);

// The identity rotation (0, 0, 0, 1) when new.
KVAR_NESTED_RECORD(VantrixQuaternion,
    ((float, x, "x", 0.0f),
     (float, y, "y", 0.0f),
     (float, z, "z", 0.0f),
     (float, w, "w", 1.0f)),
    VantrixQuaternion() = default;
    VantrixQuaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // The engine's quaternion with the same components.
    Engine::Quaternion GetQuaternion() const { return {x, y, z, w}; }
    // False when other is absent; else exact equality of every component.
    bool Equals(const VantrixQuaternion* other) const;);

KVAR_PROPERTY(CameraPoseProperty, "kVantrixCameraPoseKey",
    ((Ref<VantrixVector3>, position, "position", std::make_shared<VantrixVector3>()),
     (Ref<VantrixQuaternion>, rotation, "rotation", std::make_shared<VantrixQuaternion>())),
    // The engine's vector of position (zero when position is absent).
    Engine::Vector3 Position() const;
    // Copies x, y, z into the existing position record (a new one when it is absent).
    void Position(const Engine::Vector3& value);
    // The engine's rotation of rotation (the identity when rotation is absent).
    Engine::Quaternion Rotation() const;
    // Copies x, y, z, w into the existing rotation record (a new one when it is absent).
    void Rotation(const Engine::Quaternion& value);
    // False when other is absent; else both nested records equal (two absent ones are equal).
    bool Equals(const CameraPoseProperty* other) const;);

KVAR_PROPERTY(DeviceCapabilityProperty, "kVantrixDeviceCapabilityKey",
    ((bool, isQualcommSupports, "isQualcommSupports", false),
     (Text, deviceAttributesString, "deviceAttributesString", ""),
     (Text, modelName, "modelName", ""),
     (Text, modelGroupName, "modelGroupName", "")),
    // The device profile's object without its enclosing array: deviceAttributesString without
    // the spaces, line feeds, carriage returns and '[' at its start and the spaces, line feeds,
    // carriage returns and ']' at its end. Empty when deviceAttributesString is absent.
    std::string TrimmedDeviceAttributesString() const;
    // Stores "[\n" + the text trimmed the same way + "\n]" as deviceAttributesString.
    void TrimmedDeviceAttributesString(std::string_view text););

KVAR_PROPERTY(DeviceOrientationsProperty, "kVantrixDeviceOrientationsKey",
    ((std::int32_t, deviceOrientation, "deviceOrientation", 0),
     (std::int32_t, screenOrientation, "screenOrientation", 0)));

KVAR_PROPERTY(RuntimeSettingsProperty, "kVantrixRuntimeSettingsKey",
    ((::Vantrix::V0::RunMode, runMode, "runMode", ::Vantrix::V0::RunMode::Default)));

// The entries of a folder of the framework's; its key is set per instance (there is no
// ConstKey).
class DirectoryListProperty : public Quillbex::IBaseProperty {
public:
    std::string_view Key() const override { return "kVantrixDirectoryListKey"; }
    KVAR_RECORD_FIELDS(DirectoryListProperty,
        ((Text, path, "path", ""),
         (List<Text>, directoryList, "directoryList", std::in_place)))
};
KVAR_RECORD_FORMATTER(DirectoryListProperty);

// The lookup table of the core module (VantrixResolver), in table order.
using CoreLookupTable = Wire::LookupTable<
    List<Text>,
    RunMode,
    DeviceCapabilityProperty,
    VantrixVector3,
    VantrixQuaternion,
    CameraPoseProperty,
    RuntimeSettingsProperty,
    DeviceOrientationsProperty,
    DirectoryListProperty>;
// clang-format on

}  // namespace Vantrix::V0
