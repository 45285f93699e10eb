/*
 * Turns a scripted scenario into timed network inputs and says which gesture, if any, each of them
 * shows. Run steps a simulated device frame by frame, passes each record through the SDK's
 * encoding into a ring buffer, and collects a window when the buffer asks for an estimate. Label
 * works on times alone, so its performances must come from the same scenario as the windows.
 */
#include "tools/gesturetrainer/GestureSamples.h"

#include <stdexcept>

#include "platform/device/HandRecognizer.h"
#include "platform/device/ScenarioLoader.h"
#include "sdk/hand/RingBuffer.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/hand/ZorvikEstimator.h"

namespace KvarTools {

using namespace Vantrix::V0::Hand;

std::vector<GestureWindow> GestureSamples::Run(const nlohmann::json& scenario, bool leftHand, int deviceAngle) {
    kvar::device::ScenarioError error;
    auto loaded = kvar::device::ScenarioLoader::LoadText(scenario.dump(), "gesture script", error);
    if (!loaded) throw std::runtime_error(error.Message());
    // Read before loaded is moved into the device.
    const double duration = loaded->duration;
    kvar::device::SimulatedDevice device(std::move(*loaded), kvar::device::PhoneModel::BuiltinDefault());
    std::string cameraId;
    kvar::device::CameraModel camera;
    double range = 0;
    if (!kvar::device::HandRecognizer::ForConfiguration(device, device.Model().DefaultConfigurationUid(), cameraId,
                                                        camera, range))
        throw std::runtime_error("the phone model has no default ToF configuration");
    const kvar::device::HandRecognizer recognizer(device, cameraId, camera, range);
    kvar::device::HandRecognizerSettings settings;
    settings.processLevel = static_cast<int>(ProcessLevel::HandPointsAndArmCenter);

    RingBuffer ring;
    ring.DeviceAngle = deviceAngle;
    ring.AdjustByAccelerationOnGestureEstimation(true);
    const HandStatus hand = leftHand ? HandStatus::LeftHand : HandStatus::RightHand;
    const int lastIndex = VantrixHandManager::LastIndexFor(5);
    std::vector<GestureWindow> windows;
    double now = 0;
    // The handler captures locals by reference: now must be set before each Fill, so that a window
    // carries the time of the record that triggered it.
    ring.GestureEstimationRequested.Add([&](const RecognizeResultProperty&, bool) {
        // Too few rows yet to reach back to lastIndex.
        if (ring.DataCount() <= lastIndex) return;
        GestureWindow w;
        w.t = now;
        if (ZorvikEstimator::BuildInput(ring.Buffer(), ring.TopIndex(), 5, lastIndex, 30, w.input))
            windows.push_back(std::move(w));
    });
    const auto frames = static_cast<std::int64_t>(duration * 30);
    for (std::int64_t n = 1; n <= frames; ++n) {
        // Multiplying before dividing keeps rounding from adding up: frame 1 is at 33,333,333 ns
        // and frame 30 at exactly 1 s.
        const std::int64_t tNs = n * 1'000'000'000 / 30;
        now = static_cast<double>(n) / 30;
        const std::vector<std::uint8_t> bytes = recognizer.Recognize(tNs, settings).Encode();
        std::string why;
        auto record = RecognizeResultProperty::Decode(bytes, why);
        if (!record) throw std::runtime_error(why);
        ring.Fill(*record, hand);
    }
    ring.Dispose();
    return windows;
}

// For a motion from 2.0 to 3.0 s, a window at 3.2 gets the gesture, one at 2.5 or 3.5 gets -1, and
// one at 2.05 or 3.8 gets Others. The loop goes on after clearing quiet, since a later performance
// may still supply the label; the first match wins.
int GestureSamples::Label(double t, const std::vector<Performance>& performances) {
    bool quiet = true;
    for (const Performance& p : performances) {
        // Scripted ordinary movement is itself a sample of Others, so it must not clear quiet.
        if (p.gesture == GestureIndex::Others) continue;
        if (t >= p.end - 0.05 && t <= p.end + 0.3) return static_cast<int>(p.gesture);
        if (t > p.start + 0.1 && t < p.end + 0.75) quiet = false;
    }
    return quiet ? static_cast<int>(GestureIndex::Others) : -1;
}

}  // namespace KvarTools
