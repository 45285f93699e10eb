// The mark tool reproduces the packaged model byte for byte, and its strokes are what they
// claim to be.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/render/RenderComponents.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "tools/marktrainer/MarkTraining.h"

namespace KvarTools {
namespace {

const std::filesystem::path kSource = KVAR_SOURCE_DIR;

// Binary mode keeps line endings as they are on disk, which the byte comparisons below rely on. A
// file that does not open reads as an empty string, so the comparison is what fails.
std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class MarkTrainerTest : public Engine::Testing::PlayerTest {
protected:
    // Keeps the order of the tool's main, where the player is set up before the render components
    // are registered.
    void SetUp() override {
        PlayerTest::SetUp();
        Engine::RegisterRenderComponents();
    }
};

TEST_F(MarkTrainerTest, TrainingReproducesThePackagedModel) {
    const DenseClassifier net = MarkTraining::Train(MarkTraining::Config{});
    const std::vector<std::uint8_t> bytes = MarkTraining::ModelBytes(net);
    const std::string packaged = Read(kSource / "assets/Resources/hand_mark.bytes");
    // The sizes are compared on their own so that a failure shows both numbers. The contents go
    // through EXPECT_TRUE, which does not print two whole binary files when they differ.
    EXPECT_EQ(bytes.size(), packaged.size());
    EXPECT_TRUE(std::string(bytes.begin(), bytes.end()) == packaged)
        << "run build/tools/marktrainer/kvar_marktrainer --model assets/Resources/hand_mark.bytes";
}

TEST_F(MarkTrainerTest, TheDrawScenesScenarioIsTheTools) {
    std::vector<StrokeTiming> timings;
    // The indent of 1 and the final newline must match what the tool writes, because the text is
    // compared, not the parsed JSON.
    EXPECT_EQ(Read(kSource / "assets/Scenarios/draw_marks.json"), MarkTraining::DrawScenario(timings).dump(1) + "\n")
        << "run build/tools/marktrainer/kvar_marktrainer --draw-scenario assets/Scenarios/draw_marks.json";
    EXPECT_EQ(timings.size(), 6u);
}

TEST_F(MarkTrainerTest, HeldOutStrokesComeFromAnotherStreamAndKeepToTheirRanges) {
    EXPECT_NE(MarkTraining::kHeldOutSeed, MarkTraining::kTrainingSeed);
    const auto strokes = MarkTraining::HeldOut(20, 20);
    int perClass[Vantrix::V0::MarkRecog::OutputCount] = {};
    for (const MarkStroke& s : strokes) {
        ++perClass[MarkSamples::Label(s.mark)];
        // The box starts inside out, so the first point sets all four sides.
        double x0 = 1, x1 = -1, y0 = 1, y1 = -1;
        for (const MarkPoint& p : s.path) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        // HeldOut asks for at most 0.95 of the side: with a side of 0.3 that is 0.285, just under
        // the limit of 0.288.
        EXPECT_LE(std::max(x1 - x0, y1 - y0), 0.3 * 0.96) << "inside the picture";
        // Scribbles have no lower bound here; only the six marks must reach 0.06.
        if (s.mark != Vantrix::V0::MarkRecog::ChannelIds::None)
            EXPECT_GE(std::max(x1 - x0, y1 - y0), 0.3 * 0.2) << "about a quarter of it at least";
    }
    for (int c : perClass) EXPECT_EQ(c, 20);
}

}  // namespace
}  // namespace KvarTools
