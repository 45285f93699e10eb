/*
 * Runs the view as one endless coroutine: each round maps the current depth frame, then follows
 * the device orientation, then waits a frame. MapCurrentFrame has the coordinate manager turn the
 * depth samples into depth points, feeds both to the inherited MapDepth and uploads the result
 * only when that succeeds. Each early return leaves the texture as it was.
 */
#include "sdk/dadorira/SampleCoordinateMapperRawImage.h"

#include "engine/input/Input.h"
#include "sdk/coordinate/VantrixCoordinateManager.h"
#include "sdk/core/Utils.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {

void CoordinateMapperRawImage::Awake() { FindElement(false); }

void CoordinateMapperRawImage::Start() { StartCoroutine(Run()); }

Engine::Routine CoordinateMapperRawImage::Run() {
    for (;;) {
        try {
            MapCurrentFrame();
        } catch (const std::exception& e) {
            // Nothing retries here: the view stays on its last picture.
            VantrixManager::Logger()->WriteLog(LogLevel::Error, std::string(e.what()) + Utils::StackTrace(e));
            co_return;
        }
        // Outside the try block, so only a failure of the mapping is logged here and ends the
        // routine.
        if (AutoRotation) PollOrientation();
        co_await Engine::WaitForNextFrame{};
    }
}

std::optional<std::int32_t> CoordinateMapperRawImage::RotationFor(Engine::DeviceOrientation orientation) {
    switch (orientation) {
        case Engine::DeviceOrientation::Portrait: return 270;
        case Engine::DeviceOrientation::PortraitUpsideDown: return 90;
        case Engine::DeviceOrientation::LandscapeLeft: return 0;
        case Engine::DeviceOrientation::LandscapeRight: return 180;
        // An empty result rather than a number, since 0 is already a real turn.
        default: return std::nullopt;
    }
}

void CoordinateMapperRawImage::PollOrientation() {
    const Engine::DeviceOrientation orientation = Engine::Input::deviceOrientation();
    // Empty until the first turn, so the first usable orientation is always applied.
    if (latestOrientation == orientation) return;
    const auto degrees = RotationFor(orientation);
    // Leaves latestOrientation alone: portrait, face up, portrait again causes no second turn.
    if (!degrees) return;
    element.Turn(*degrees);
    latestOrientation = orientation;
}

void CoordinateMapperRawImage::MapCurrentFrame() {
    // The manager publishes each frame whole; holding it keeps the samples read here one frame.
    const auto input = CurrentInput();
    if (!input) return;
    const auto& settings = input->settings;
    // A reference into the frame's own data, valid only while input is held.
    const std::vector<std::int16_t>& samples = input->depth->Data();
    auto request = std::make_shared<Coordinate::ColorToDepthProperty>();
    request->depthFrame = samples;
    auto answer = Coordinate::VantrixCoordinateManager::Instance()->GetProperty(request);  // none when the frame does not fit the calibration
    if (!answer || !answer->depthPoints) return;
    const int colorWidth = settings->colorWidth, colorHeight = settings->colorHeight;
    if (!MapDepth(*answer->depthPoints, samples, settings->depthWidth, colorWidth, colorHeight)) return;
    ShowMappedDepth(colorWidth, colorHeight);
}

}  // namespace Vantrix::V0::DaDorira::Sample
