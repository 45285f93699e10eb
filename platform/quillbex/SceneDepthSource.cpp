#include "platform/quillbex/SceneDepthSource.h"

#include <cmath>
#include <cstring>

#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {

SceneDepthSource::SceneDepthSource(std::shared_ptr<const kvar::device::SimulatedDevice> device)
    : device_(std::move(device)) {
    const kvar::device::PhoneModel& model = device_->Model();
    configuration_ = model.FindConfiguration(model.DefaultConfigurationUid());
    if (!configuration_ && !model.TofConfigurations().empty()) configuration_ = &model.TofConfigurations().front();
    if (!configuration_) throw FrameworkError(QUILLBEX_CAUSE_HARDWARE_ERROR, "the phone model has no ToF configuration");
}

void SceneDepthSource::ChooseSize(int width, int height) {
    if (configuration_->width == width && configuration_->height == height) return;
    const kvar::device::PhoneModel& model = device_->Model();
    const kvar::device::TofConfiguration* chosen = model.FindConfiguration(model.DefaultConfigurationUid());
    for (const auto& c : model.TofConfigurations())
        if (c.width == width && c.height == height && c.cameraId == chosen->cameraId) {
            chosen = &c;
            break;
        }
    if (chosen && chosen != configuration_) {
        configuration_ = chosen;
        renderer_.reset();
    }
}

double SceneDepthSource::FrameRate() const { return configuration_->frameRate > 0 ? configuration_->frameRate : 30.0; }

std::uint64_t SceneDepthSource::FramePeriodNs() const {
    return static_cast<std::uint64_t>(std::llround(1e9 / FrameRate()));
}

std::int64_t SceneDepthSource::TimestampOf(std::int64_t frame) const {
    return device_->Schedule(kvar::device::StreamKind::Tof, FrameRate()).TimestampOf(frame);
}

bool SceneDepthSource::Delivered(std::int64_t frame) const {
    return device_->Schedule(kvar::device::StreamKind::Tof, FrameRate()).Delivered(frame);
}

bool SceneDepthSource::Render(std::int64_t frame, std::vector<std::int16_t>& depth, std::int64_t& timestampNs) {
    kvar::device::FrameTick tick;
    if (!device_->Schedule(kvar::device::StreamKind::Tof, FrameRate()).Delivered(frame, &tick)) return false;
    if (!renderer_) renderer_ = device_->CreateTofRenderer(configuration_->uid);
    if (!renderer_) return false;
    renderer_->Render(tick.timestampNs, frame_);
    timestampNs = tick.timestampNs;
    depth.resize(frame_.depth.size() / 2);
    std::memcpy(depth.data(), frame_.depth.data(), depth.size() * 2);
    return true;
}

}  // namespace Platform::Quillbex
