#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/device/ColorRenderer.h"
#include "platform/device/FrameSchedule.h"
#include "platform/device/PhoneModel.h"
#include "platform/device/ScenarioError.h"
#include "platform/device/ScenarioLoader.h"
#include "platform/device/TofRenderer.h"
#include "platform/device/World.h"

namespace kvar::device {

struct DeviceOptions {
    std::optional<uint64_t> seed;  // replaces the scenario's seed
    int threads = 1;               // render threads per frame
};

// The simulated phone in its world: one scenario, one phone model. Hands out renderers for the
// ToF configurations and colour cameras, the frame schedules of the streams, and the world's
// answers in the cameras' coordinates. Immutable after construction and shareable between
// threads; each renderer it creates belongs to one thread and must not outlive the device.
class SimulatedDevice {
public:
    SimulatedDevice(Scenario scenario, const PhoneModel& model, DeviceOptions options = {});

    // Loads a scenario file and the built-in phone model it names (the default without one).
    static std::unique_ptr<SimulatedDevice> Load(const std::string& scenarioPath,
                                                 ScenarioError& error, DeviceOptions options = {});

    const PhoneModel& Model() const { return model_; }
    const World& GetWorld() const { return world_; }
    uint64_t Seed() const { return seed_; }

    // Renderer of ToF configuration `uid`, or nullptr for an unknown one.
    std::unique_ptr<TofRenderer> CreateTofRenderer(int32_t uid) const;
    // Renderer of a colour camera at one of its resolutions, or nullptr.
    std::unique_ptr<ColorRenderer> CreateColorRenderer(const std::string& cameraId, int width,
                                                       int height) const;
    // When the frames of a stream at `frameRate` are due, with the scenario's faults.
    FrameSchedule Schedule(StreamKind stream, double frameRate) const;

    // Pose of a camera (camera axes to world) at tNs; false for an unknown camera id.
    bool CameraPose(const std::string& cameraId, bool color, int64_t tNs, RigidPose& out) const;
    // The hands at tNs with their points in the given camera's coordinates (metres).
    std::vector<HandState> HandsInCamera(int64_t tNs, const RigidPose& cameraPose) const;
    // The bodies at tNs with their joints in the given camera's coordinates (metres).
    std::vector<BodyState> BodiesInCamera(int64_t tNs, const RigidPose& cameraPose) const;

private:
    PhoneModel model_;
    World world_;
    uint64_t seed_;
    int threads_;
};

}  // namespace kvar::device
