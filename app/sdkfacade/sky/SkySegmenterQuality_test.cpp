// The packaged sky network with the guided refinement on held-out rooms (scenarios the
// training never saw, app/sdkfacade/sky/testdata, written by kvar_skytrainer --heldout): the
// colour frames rendered by the simulated phone, the mask scored against the sky's ground
// truth at the cells it covers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "app/sdkfacade/sky/SkyMaskIoU.h"
#include "app/sdkfacade/sky/SkySegmenter.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/render/ImageIO.h"
#include "platform/device/SimulatedDevice.h"

namespace KvApp::SDK {
namespace {

const std::filesystem::path kTestData = std::filesystem::path(KVAR_SOURCE_DIR) / "app/sdkfacade/sky/testdata";

// One manifest entry: the scenario file to render, the label picture to compare with, the moment
// in seconds and the frame size.
struct HeldOutFrame {
    std::string scenario, labels;
    double t = 0;
    int width = 0, height = 0;
};

std::vector<HeldOutFrame> Manifest() {
    std::ifstream in(kTestData / "manifest.json");
    const nlohmann::json m = nlohmann::json::parse(in);
    std::vector<HeldOutFrame> frames;
    // at() throws on a missing key, so a damaged manifest fails the test instead of dropping
    // frames.
    for (const auto& e : m) {
        frames.push_back({e.at("scenario").get<std::string>(), e.at("labels").get<std::string>(), e.at("t").get<double>(),
                          e.at("width").get<int>(), e.at("height").get<int>()});
    }
    return frames;
}

struct Rendered {
    std::vector<std::uint8_t> rgb, sky;  // the colour frame, the device's sky labels
};

// Throws when the scenario does not load or offers no colour stream of the requested size, which
// ends the test with the reason.
Rendered Render(const HeldOutFrame& f) {
    kvar::device::ScenarioError error;
    auto device = kvar::device::SimulatedDevice::Load((kTestData / "scenarios" / f.scenario).string(), error);
    if (!device) throw std::runtime_error(error.Message());
    auto renderer = device->CreateColorRenderer("0", f.width, f.height);
    if (!renderer) throw std::runtime_error("no colour stream of that size");
    // Seconds to nanoseconds: 1.5 becomes 1,500,000,000. The picture and the labels use the same
    // t, so both show the same moment.
    const auto t = static_cast<std::int64_t>(f.t * 1e9);
    kvar::device::ColorFrame frame;
    renderer->Render(t, kvar::device::ColorFormat::RGB, frame);
    Rendered r{std::move(frame.data), {}};
    renderer->SkyLabels(t, r.sky);
    return r;
}

// The committed label picture: 1 where it is white.
std::vector<std::uint8_t> Labels(const HeldOutFrame& f) {
    auto image = Engine::ImageIO::ReadPng(kTestData / "labels" / f.labels);
    // A missing or wrongly sized picture gives an empty vector, which then fails the comparison
    // with the rendered labels.
    if (!image || image->width != f.width || image->height != f.height) return {};
    std::vector<std::uint8_t> sky(static_cast<size_t>(f.width) * f.height);
    // The picture has four bytes per pixel, and the first of them decides.
    for (size_t i = 0; i < sky.size(); ++i) sky[i] = image->rgba[i * 4] > 127 ? 1 : 0;
    return sky;
}

TEST(SkySegmenterQuality, RefinedMaskMatchesTheHeldOutSkyFor16By9And4By3) {
    Engine::Testing::TempDeviceRoot device;
    SkySegmenter segmenter;
    const std::vector<HeldOutFrame> frames = Manifest();
    // Keyed by width so that a weak result on one aspect cannot hide behind the other's mean.
    std::map<int, std::vector<double>> bySize;  // width: IoU of each frame
    std::vector<float> mask(SkySegmenter::MaskSize);
    std::vector<std::uint8_t> truth(SkySegmenter::MaskSize);
    for (const HeldOutFrame& f : frames) {
        SCOPED_TRACE(f.labels);
        const Rendered r = Render(f);
        const std::vector<std::uint8_t> labels = Labels(f);
        // Must hold before the sampling below: it ties the committed labels to the current
        // renderer and rejects an empty vector that would be indexed out of range.
        ASSERT_EQ(labels, r.sky) << "the committed labels are not the device's sky render";
        segmenter.SetInput(r.rgb, f.width, f.height);
        const SkyCrop crop = segmenter.RunAndReadMask(mask);
        // Truth is sampled through the crop that belongs to the mask, with the same Row and Column
        // arithmetic that fed the network. In a 640 x 480 frame the last cell reads row 417,
        // column 637.
        for (int y = 0; y < SkySegmenter::MaskHeight; ++y)
            for (int x = 0; x < SkySegmenter::MaskWidth; ++x)
                truth[static_cast<size_t>(y) * SkySegmenter::MaskWidth + x] =
                    labels[static_cast<size_t>(crop.Row(y)) * f.width + crop.Column(x)];
        bySize[f.width].push_back(SkyMaskIoU::Of(mask, truth));
    }
    ASSERT_EQ(bySize.size(), 2u);  // 1280 x 720 and 640 x 480
    for (const auto& [width, ious] : bySize) {
        SCOPED_TRACE(width);
        double sum = 0;
        for (double v : ious) sum += v;
        const double mean = sum / static_cast<double>(ious.size());
        // The lists cannot be empty, since an entry is created by its first push_back, so
        // dereferencing the minimum is valid.
        const double worst = *std::min_element(ious.begin(), ious.end());
        std::printf("sky IoU at width %d: %zu frames, mean %.4f, worst %.4f\n", width, ious.size(), mean, worst);
        // The frame count gives the mean a basis; the lower bound on the worst frame catches a
        // single bad picture that a good mean would cover up.
        EXPECT_GE(ious.size(), 10u);
        EXPECT_GE(mean, 0.90);
        EXPECT_GE(worst, 0.80);
    }
}

}  // namespace
}  // namespace KvApp::SDK
