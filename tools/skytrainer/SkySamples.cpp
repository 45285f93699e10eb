/*
 * Turns a generated scenario into training samples in two steps. Render loads it into a simulated
 * device and produces, for each listed frame, the colour picture and the sky labels of the same
 * moment. Sample then crops and scales a frame through SkySegmenter's own functions and reads the
 * labels through the same crop, so that input and label pixels correspond.
 */
#include "tools/skytrainer/SkySamples.h"

#include <cmath>
#include <stdexcept>

#include "app/sdkfacade/sky/SkySegmenter.h"
#include "platform/device/ScenarioLoader.h"
#include "platform/device/SimulatedDevice.h"

namespace KvarTools {

using KvApp::SDK::SkySegmenter;

double SkySample::SkyShare() const {
    size_t n = 0;
    // Adding up the labels counts the sky pixels only because they are 0 or 1.
    for (std::uint8_t v : label) n += v;
    return label.empty() ? 0.0 : static_cast<double>(n) / static_cast<double>(label.size());
}

std::vector<SkySamples::Frame> SkySamples::Render(const SkyScenario& s) {
    kvar::device::ScenarioError error;
    auto scenario = kvar::device::ScenarioLoader::LoadText(s.scenario.dump(), s.file, error);
    if (!scenario) throw std::runtime_error(error.Message());
    const kvar::device::PhoneModel* model = kvar::device::PhoneModel::FindBuiltin(scenario->model);
    if (!model) throw std::runtime_error(s.file + ": unknown phone model");
    // Takes over the scenario's contents, so the model has to be looked up before this line.
    const kvar::device::SimulatedDevice device(std::move(*scenario), *model);
    std::vector<Frame> frames;
    for (const SkyFrame& f : s.frames) {
        auto renderer = device.CreateColorRenderer("0", f.width, f.height);
        if (!renderer) throw std::runtime_error(s.file + ": no colour stream of that size");
        // Seconds to whole nanoseconds: 2.0 becomes 2000000000. Picture and labels use the same t,
        // or they would show different moments.
        const auto t = static_cast<int64_t>(std::llround(f.t * 1e9));
        kvar::device::ColorFrame rgb;
        renderer->Render(t, kvar::device::ColorFormat::RGB, rgb);
        Frame out{f.width, f.height, std::move(rgb.data), {}};
        renderer->SkyLabels(t, out.sky);
        frames.push_back(std::move(out));
    }
    return frames;
}

SkySample SkySamples::Sample(const Frame& frame) {
    const KvApp::SDK::SkyCrop crop = SkySegmenter::CenterCrop(frame.width, frame.height);
    std::vector<float> planar(SkySegmenter::InputSize);
    SkySegmenter::FillInput(frame.rgb, frame.width, frame.height, crop, planar);
    constexpr int kRows = SkySegmenter::MaskWidth, kColumns = SkySegmenter::MaskHeight;
    SkySample s;
    s.input.resize(planar.size());
    s.label.resize(static_cast<size_t>(kRows) * kColumns);
    for (int i = 0; i < kRows; ++i) {
        for (int j = 0; j < kColumns; ++j) {
            for (int c = 0; c < 3; ++c) {
                // Reads channel by channel and writes interleaved. Rounding keeps a value just
                // under byte / 255 from falling to the byte below.
                const float v = planar[(static_cast<size_t>(c) * kRows + i) * kColumns + j];
                s.input[(static_cast<size_t>(i) * kColumns + j) * 3 + c] =
                    static_cast<std::uint8_t>(std::lround(v * 255.0f));
            }
            // Network row i, column j sees mask row 143 - j, column i.
            const int y = crop.Row(kColumns - 1 - j), x = crop.Column(i);
            s.label[static_cast<size_t>(i) * kColumns + j] = frame.sky[static_cast<size_t>(y) * frame.width + x];
        }
    }
    return s;
}

}  // namespace KvarTools
