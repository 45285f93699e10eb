// The gesture tool reproduces the packaged model and the held-out scenarios byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/gesturetrainer/GestureTraining.h"

namespace KvarTools {
namespace {

const std::filesystem::path kSource = KVAR_SOURCE_DIR;

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(GestureTrainer, TrainingReproducesThePackagedModel) {
    const GestureNetwork net = GestureTraining::Train(GestureTraining::Config{});
    const std::vector<std::uint8_t> bytes = net.ModelBytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Read(kSource / "assets/Resources/result.bytes"))
        << "run build/tools/gesturetrainer/kvar_gesturetrainer --model assets/Resources/result.bytes";
}

TEST(GestureTrainer, TheHeldOutScenariosAreTheToolsAndApart) {
    const auto heldOut = GestureTraining::HeldOutScenarios();
    ASSERT_GE(heldOut.size(), 31u);
    for (const auto& h : heldOut) {
        SCOPED_TRACE(h.file);
        EXPECT_EQ(Read(kSource / "assets/Scenarios/gestures" / h.file), h.scenario.dump(1) + "\n");
    }
    EXPECT_EQ(Read(kSource / "assets/Scenarios/gestures/manifest.json"),
              GestureTraining::Manifest(heldOut).dump(1) + "\n");
    // The held-out variations come from another generator stream than training's.
    EXPECT_NE(GestureTraining::kHeldOutSeed, GestureTraining::kTrainingSeed);
}

TEST(GestureTrainer, LabelsFollowThePerformances) {
    const std::vector<Performance> p = {{Vantrix::V0::Hand::GestureIndex::Bloom, 1.0, 1.6}};
    EXPECT_EQ(GestureSamples::Label(0.5, p), 1);   // before: ordinary
    EXPECT_EQ(GestureSamples::Label(1.3, p), -1);  // inside the motion: left out
    EXPECT_EQ(GestureSamples::Label(1.7, p), 2);   // at its end: Bloom
    EXPECT_EQ(GestureSamples::Label(2.0, p), -1);
    EXPECT_EQ(GestureSamples::Label(2.5, p), 1);
}

}  // namespace
}  // namespace KvarTools
