#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/SimulatedDevice.h"

namespace Platform::Quillbex {

// The simulated phone behind the device's stream kinds, and where its storage lies.
//
// - The world: the scenario file named by the environment variable KVAR_SCENARIO (a host path),
//   read when a device stream is opened; without it, a built-in plain room on the default phone
//   model. A scenario is loaded once per path and shared by every stream of the process.
// - The storage: phone paths (recordings to play) resolve under the host folder named by
//   KVAR_DEVICE_ROOT, the same device root the app uses.
//
// Any thread; the device returned is immutable.
class DeviceAccess {
public:
    static constexpr const char* ScenarioVariable = "KVAR_SCENARIO";
    static constexpr const char* DeviceRootVariable = "KVAR_DEVICE_ROOT";

    // The current scenario's device. Throws FrameworkError (InvalidOperation) with the
    // scenario's file, field and reason when it cannot be loaded.
    static std::shared_ptr<const kvar::device::SimulatedDevice> Device();
    // The host path of an absolute phone path under the device root; none for a relative path,
    // one with "." or ".." components, or without KVAR_DEVICE_ROOT.
    static std::optional<std::filesystem::path> HostPath(std::string_view phonePath);
};

}  // namespace Platform::Quillbex
