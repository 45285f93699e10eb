/*
 * Ties one scenario world and one phone model together and answers from them: Load builds the
 * pair, the Create methods and Schedule pass on the shared seed. Camera poses come from the
 * phone's track at a moment, and the hand and body queries take such a pose and bring world points
 * into that camera. Nothing here changes the device after construction.
 */
#include "platform/device/SimulatedDevice.h"

namespace kvar::device {

// The scenario has been moved into world_ by the time the seed is needed, so the fallback seed is
// read back from there; this relies on world_ being declared before seed_.
SimulatedDevice::SimulatedDevice(Scenario scenario, const PhoneModel& model, DeviceOptions options)
    : model_(model),
      world_(std::move(scenario)),
      seed_(options.seed.value_or(world_.GetScenario().seed)),
      threads_(options.threads) {}

std::unique_ptr<SimulatedDevice> SimulatedDevice::Load(const std::string& scenarioPath,
                                                       ScenarioError& error,
                                                       DeviceOptions options) {
    std::optional<Scenario> s = ScenarioLoader::LoadFile(scenarioPath, error);
    if (!s) return nullptr;
    const PhoneModel* model =
        s->model.empty() ? &PhoneModel::BuiltinDefault() : PhoneModel::FindBuiltin(s->model);
    if (!model) {
        error = {scenarioPath, "device.model", "is not a known phone model"};
        return nullptr;
    }
    return std::make_unique<SimulatedDevice>(std::move(*s), *model, options);
}

std::unique_ptr<TofRenderer> SimulatedDevice::CreateTofRenderer(int32_t uid) const {
    const TofConfiguration* c = model_.FindConfiguration(uid);
    if (!c) return nullptr;
    return std::make_unique<TofRenderer>(world_, model_, *c, seed_, threads_);
}

std::unique_ptr<ColorRenderer> SimulatedDevice::CreateColorRenderer(const std::string& cameraId,
                                                                    int width, int height) const {
    const ColorCamera* c = model_.FindColorCamera(cameraId);
    Intrinsics k;
    // k is filled in by the second test, so the renderer is built only with intrinsics found for
    // this size.
    if (!c || !model_.ColorIntrinsics(cameraId, width, height, k)) return nullptr;
    return std::make_unique<ColorRenderer>(world_, model_, *c, k, width, height, seed_, threads_);
}

FrameSchedule SimulatedDevice::Schedule(StreamKind stream, double frameRate) const {
    return FrameSchedule(frameRate, stream, world_.GetScenario().faults, seed_);
}

bool SimulatedDevice::CameraPose(const std::string& cameraId, bool color, int64_t tNs,
                                 RigidPose& out) const {
    RigidPose mount;
    if (!model_.MountOf(cameraId, color, mount)) return false;
    // Read right to left: camera to phone by the mount, then phone to world. On failure out is
    // left untouched.
    out = world_.PhonePose(tNs) * mount;
    return true;
}

namespace {

// Moves every point of every record into the camera's coordinates.
template <class Records, class Points>
Records ToCamera(Records records, const RigidPose& cameraPose, Points points) {
    // Inverted once for all records. The points callback must return a reference, because with a
    // copy the moved points would be lost.
    const RigidPose toCamera = cameraPose.Inverse();
    for (auto& r : records) {
        for (Vec3& p : points(r)) p = toCamera.Apply(p);
    }
    return records;
}

}  // namespace

std::vector<HandState> SimulatedDevice::HandsInCamera(int64_t tNs,
                                                      const RigidPose& cameraPose) const {
    return ToCamera(world_.Hands(tNs), cameraPose,
                    [](HandState& h) -> HandPoints& { return h.points; });
}

std::vector<BodyState> SimulatedDevice::BodiesInCamera(int64_t tNs,
                                                       const RigidPose& cameraPose) const {
    return ToCamera(world_.Bodies(tNs), cameraPose,
                    [](BodyState& b) -> BodyJoints& { return b.joints; });
}

}  // namespace kvar::device
