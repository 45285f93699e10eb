/*
 * Supplies the simulated phone described by a scenario and translates phone paths into host paths.
 * Device() reads the environment on every call, looks the path up in a process-wide map under a
 * mutex and loads the scenario only if it is not there yet. A failed load throws and stores
 * nothing, so a later call tries again. HostPath works without that shared state.
 */
#include "platform/quillbex/DeviceAccess.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "platform/device/ScenarioLoader.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

// A plain room, the phone in its middle looking at the north wall over a table.
constexpr const char* kBuiltinScenario = R"({
  "version": 1,
  "description": "Built-in world of the sensor-framework stand-in: a plain room with a table.",
  "seed": 7,
  "room": {
    "min": [-2.0, 0.0, -3.0],
    "max": [2.0, 2.6, 2.0],
    "floor": {"color": [150, 120, 90], "texture": "wood", "scale": 1.0},
    "walls": {"color": [210, 205, 190], "texture": "plaster", "scale": 1.0}
  },
  "boxes": [
    {"name": "table", "center": [0.0, 0.375, -1.5], "size": [1.2, 0.75, 0.8],
     "surface": {"color": [120, 80, 50], "texture": "wood", "scale": 0.8}}
  ]
})";

// A function-local static is constructed on first use, once even with several threads, so it does
// not depend on the initialisation order of other files.
std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::shared_ptr<const kvar::device::SimulatedDevice>>& Loaded() {
    static std::map<std::string, std::shared_ptr<const kvar::device::SimulatedDevice>> loaded;
    return loaded;
}

}  // namespace

std::shared_ptr<const kvar::device::SimulatedDevice> DeviceAccess::Device() {
    const char* variable = std::getenv(ScenarioVariable);
    // An unset and an empty variable both give the empty path, which is the map's key for the
    // built-in room.
    const std::string path = variable && *variable ? variable : "";
    // Held during the load as well, so two threads asking for the same new path do not load it
    // twice. Other callers wait meanwhile.
    std::lock_guard lock(Mutex());
    auto& loaded = Loaded();
    // The path text alone decides: a scenario file edited after its first load is not read again
    // in this process.
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;

    kvar::device::ScenarioError error;
    std::optional<kvar::device::Scenario> scenario =
        path.empty() ? kvar::device::ScenarioLoader::LoadText(kBuiltinScenario, "built-in scenario", error)
                     : kvar::device::ScenarioLoader::LoadFile(path, error);
    if (!scenario) throw FrameworkError(QUILLBEX_CAUSE_INVALID_OPERATION, error.Message());
    const kvar::device::PhoneModel* model = scenario->model.empty()
                                                ? &kvar::device::PhoneModel::BuiltinDefault()
                                                : kvar::device::PhoneModel::FindBuiltin(scenario->model);
    if (!model)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_OPERATION,
                             (path.empty() ? std::string("built-in scenario") : path) +
                                 ": device.model: is not a known phone model");
    // The scenario is moved from here, so its model name has to be looked up before this line.
    auto device = std::make_shared<const kvar::device::SimulatedDevice>(std::move(*scenario), *model);
    loaded[path] = device;
    return device;
}

std::optional<std::filesystem::path> DeviceAccess::HostPath(std::string_view phonePath) {
    const char* root = std::getenv(DeviceRootVariable);
    if (!root || !*root || phonePath.empty() || phonePath.front() != '/') return std::nullopt;
    std::filesystem::path host(root);
    // The leading '/' must go first, because appending an absolute path with /= would replace the
    // root. With root /tmp/r, "/sdcard/rec" becomes /tmp/r/sdcard/rec. The empty part left by a
    // trailing slash is skipped.
    for (const auto& part : std::filesystem::path(phonePath).relative_path()) {
        if (part == "." || part == "..") return std::nullopt;
        if (!part.empty()) host /= part;
    }
    return host;
}

}  // namespace Platform::Quillbex
