// The sky tool reproduces its models and the held-out frames: the reduced configuration byte
// for byte whatever the thread count, the packaged model by its recorded digest (the full run
// takes about five minutes: `kvar_skytrainer --check assets/Resources/tflite/sky256.tflite`
// retrains it and compares the bytes), and the held-out scenarios as committed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tools/oracle/TfLiteCApiRunner.h"
#include "tools/oracle/TfLiteOracle.h"
#include "tools/skytrainer/SkySamples.h"
#include "tools/skytrainer/SkyTraining.h"

namespace KvarTools {
namespace {

const std::filesystem::path kSource = KVAR_SOURCE_DIR;
const std::filesystem::path kTestData = kSource / "app/sdkfacade/sky/testdata";

// Digests (SkyTraining::Digest) of the reduced configuration's model and of the full run's,
// which is the packaged file; a change to the tool, the renderer or the generator that moves
// them needs the model retrained and committed with them.
constexpr std::uint64_t kReducedDigest = 0x3f402f337f883124ULL;
constexpr std::uint64_t kPackagedDigest = 0xc34961de45be878fULL;

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SkyTrainer, ReducedTrainingGivesTheSameBytesOnAnyThreadCount) {
    SkyTraining::Config one = SkyTraining::Reduced();
    one.network.threads = 1;
    SkyTraining::Config three = SkyTraining::Reduced();
    three.network.threads = 3;
    const std::vector<std::uint8_t> a = SkyTraining::Train(one).ModelBytes();
    const std::vector<std::uint8_t> b = SkyTraining::Train(three).ModelBytes();
    EXPECT_EQ(a, b);
    EXPECT_EQ(SkyTraining::Digest(a), kReducedDigest) << std::hex << SkyTraining::Digest(a);
}

TEST(SkyTrainer, PackagedModelIsTheFullRunsOutput) {
    const std::string model = Read(kSource / "assets/Resources/tflite/sky256.tflite");
    ASSERT_FALSE(model.empty());
    EXPECT_EQ(SkyTraining::Digest(std::vector<std::uint8_t>(model.begin(), model.end())), kPackagedDigest)
        << "run build/tools/skytrainer/kvar_skytrainer --model assets/Resources/tflite/sky256.tflite";
}

// The packaged model is genuine TensorFlow Lite: the reference interpreter gives the host's
// answers on a held-out frame.
TEST(SkyTrainer, PackagedModelAgreesWithTheReferenceInterpreter) {
    TfLiteOracle oracle(KVAR_ORACLE_DIR);
    if (std::string why = oracle.Unavailable(); !why.empty()) {
        if (std::getenv("KVAR_REQUIRE_ORACLE")) FAIL() << why;
        GTEST_SKIP() << why;
    }
    const std::string model = (kSource / "assets/Resources/tflite/sky256.tflite").string();
    const SkyScenario scenario = SkyTraining::HeldOutScenarios().front();
    const SkySample sample = SkySamples::Sample(SkySamples::Render(scenario).front());
    std::vector<float> input(sample.input.size());
    for (size_t i = 0; i < input.size(); ++i) input[i] = sample.input[i] * 0.003921569f;
    TfLiteCApiRunner runner(model, 1);
    const std::vector<std::vector<float>> ours = runner.Run({input});
    std::string dir = (std::filesystem::temp_directory_path() / "kvar_sky_oracle_XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::vector<TfLiteOracle::Result> ref = oracle.RunAll({{model, {input}, 0}}, dir);
    std::filesystem::remove_all(dir);
    ASSERT_TRUE(ref[0].ok) << ref[0].error;
    ASSERT_EQ(ref[0].outputs.size(), 1u);
    ASSERT_EQ(ref[0].outputs[0].size(), ours[0].size());
    float worst = 0;
    for (size_t i = 0; i < ours[0].size(); ++i) worst = std::max(worst, std::fabs(ours[0][i] - ref[0].outputs[0][i]));
    EXPECT_LT(worst, 1e-4f);
}

TEST(SkyTrainer, HeldOutFramesAreTheToolsAndApartFromTraining) {
    const std::vector<SkyScenario> heldOut = SkyTraining::HeldOutScenarios();
    ASSERT_EQ(heldOut.size(), 10u);
    for (const SkyScenario& s : heldOut) {
        SCOPED_TRACE(s.file);
        EXPECT_EQ(Read(kTestData / "scenarios" / s.file), s.scenario.dump(1) + "\n");
    }
    EXPECT_EQ(Read(kTestData / "manifest.json"), SkyTraining::Manifest(heldOut).dump(1) + "\n");
    // No held-out room is one of training's (the generator's seeds come from other streams).
    std::set<std::string> training;
    for (const SkyScenario& s : SkyTraining::TrainingScenarios(SkyTraining::Config{})) training.insert(s.scenario["room"].dump());
    for (const SkyScenario& s : heldOut) EXPECT_FALSE(training.count(s.scenario["room"].dump())) << s.file;
}

}  // namespace
}  // namespace KvarTools
