// The gesture network's input: sampling of the ring's rows, the poses' normalisation, and the
// estimator's checks of the model's input size.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "sdk/core/SdkLog.h"
#include "sdk/hand/GestureFrameData.h"
#include "sdk/hand/ZorvikEstimator.h"
#include "tools/modelbuilder/TfLiteModelBuilder.h"

namespace Vantrix::V0::Hand {
namespace {

using Ring = std::array<FrameData, RingBuffer::RingBufferSize>;

// A plausible hand in every row: wrist points beside each other, the centre above them, the
// other points spread; `row` is also the row's pose index so that samples can be told apart.
Ring NumberedRing() {
    Ring ring{};
    for (int row = 0; row < 60; ++row) {
        auto& d = ring[row].JointData;
        for (int j = 0; j < 14; ++j) {
            d[3 * j] = 5.0f * j + row;
            d[3 * j + 1] = 40.0f + 3.0f * j;
            d[3 * j + 2] = 500.0f + j;
        }
        d[33] = -20 + row, d[34] = 0, d[35] = 500;  // WristPinkySide
        d[36] = 20 + row, d[37] = 0, d[38] = 500;   // WristThumbSide
        d[39] = 0 + row, d[40] = 60, d[41] = 500;   // HandCenter
        d[42] = static_cast<float>(row);
    }
    return ring;
}

TEST(GestureFrameData, SamplesEveryStepthRowOfTheLastIndexRows) {
    struct Case {
        int frames, fps, top, last;
        std::vector<int> rows;
    };
    const Case cases[] = {
        {5, 30, 7, 20, {50, 54, 58, 2, 6}},
        {5, 15, 20, 20, {2, 5, 8, 11, 14}},  // 15 / 5 = 3: step 3
        {8, 30, 0, 24, {38, 41, 44, 47, 50, 53, 56, 59}},
    };
    const Ring ring = NumberedRing();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " poses, top " << c.top);
        GestureFrameData frames(c.fps);
        const std::vector<Pose*> poses = frames.getPoseList(0, c.frames, ring, c.top, c.last);
        ASSERT_EQ(poses.size(), c.rows.size());
        for (std::size_t m = 0; m < poses.size(); ++m) EXPECT_EQ(poses[m]->PoseIndex, c.rows[m]) << m;
    }
    GestureFrameData frames(30);
    EXPECT_THROW(frames.getPoseList(0, 11, ring, 0, 30), std::invalid_argument);
}

// P14 is the base's centre for the first pose and a displacement for the others; a pose whose
// wrist and centre coincide has no direction.
TEST(ZorvikEstimator, InputDescribesEachPoseRelativeToTheFirst) {
    Ring ring{};
    for (int row = 0; row < 60; ++row) {
        auto& d = ring[row].JointData;
        const float shift = static_cast<float>(row % 4 == 3 ? 10 * row : 0);
        for (int j = 0; j < 14; ++j) d[3 * j] = shift, d[3 * j + 1] = 30, d[3 * j + 2] = 500;
        d[33] = -20 + shift, d[34] = 0;  // WristPinkySide
        d[36] = 0 + shift, d[37] = 0;    // WristThumbSide
        d[39] = 0 + shift, d[40] = 0;    // HandCenter: at the thumb-side wrist, centre (shift, 0, 500)
        d[42] = 5;
    }
    std::vector<float> input;
    ASSERT_TRUE(ZorvikEstimator::BuildInput(ring, 20, 5, 20, 30, input));
    ASSERT_EQ(input.size(), 260u);
    // Rows 3, 7, 11, 15, 19: the first at x 30, the next 40 mm further along x each.
    EXPECT_FLOAT_EQ(input[49], 30);
    EXPECT_FLOAT_EQ(input[50], 0);
    EXPECT_FLOAT_EQ(input[51], 500);
    EXPECT_NEAR(input[52 + 49], 40, 1e-3);
    EXPECT_NEAR(input[52 + 50], 0, 1e-3);
    EXPECT_FLOAT_EQ(input[42], 5);

    // Wrist and centre at one point: no direction.
    for (auto& row : ring) {
        auto& d = row.JointData;
        d[33] = d[36] = d[39] = 7, d[34] = d[37] = d[40] = 7, d[35] = d[38] = d[41] = 400;
    }
    ASSERT_TRUE(ZorvikEstimator::BuildInput(ring, 20, 5, 20, 30, input));
    EXPECT_EQ(input[43], 0);
    EXPECT_EQ(input[44], 0);
    EXPECT_EQ(input[45], 0);
}

class EstimatorModel : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("kvar-gesture-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir_);
        ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/data/local/tmp/vantrix/config"));
        ASSERT_TRUE(Engine::DeviceFiles::WriteAllText("/data/local/tmp/vantrix/config/vantrix_log_settings",
                                                      "loglevel=verbose"));
        SdkLog::Replace();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        SdkLog::Replace();
    }
    // A fully connected network of `inputs` values to 25 scores.
    std::string Model(int inputs) {
        KvarTools::TfLiteModelBuilder b("gesture test");
        const int x = b.Input("input", {1, inputs});
        std::vector<float> w(25 * inputs, 0.0f);
        for (int i = 0; i < inputs; ++i) w[(i % 25) * inputs + i] = 0.001f;
        const int weights = b.Constant("w", {25, inputs}, w);
        const int bias = b.Constant("b", {25}, std::vector<float>(25, 0.5f));
        b.Output(b.Layer(TfLiteHost::OpKind::FullyConnected, {x, weights, bias}, {}, "scores"));
        const std::string path = (dir_ / ("model" + std::to_string(inputs) + ".tflite")).string();
        b.Save(path);
        return path;
    }
    Engine::Testing::TempDeviceRoot root_;
    std::filesystem::path dir_;
    Engine::ConsoleCapture console;
};

TEST_F(EstimatorModel, AnInputOfAnotherSizeThanFramesTimes52GivesZeroScores) {
    const Ring ring = NumberedRing();
    ZorvikEstimator fits(Model(260));
    EXPECT_EQ(fits.DataNum(), 260);
    EXPECT_EQ(fits.OutputNum(), 25);
    const std::vector<float> scores = fits.forward(ring, 30, 5, 20, 30);
    ASSERT_EQ(scores.size(), 25u);
    EXPECT_NE(scores[0], 0.0f);

    ZorvikEstimator odd(Model(270));
    EXPECT_EQ(odd.DataNum() / 52, 5);
    const std::vector<float> zeros = odd.forward(ring, 30, 5, 20, 30);
    EXPECT_EQ(zeros, std::vector<float>(25, 0.0f));
    EXPECT_NE(console.Text().find("input data num does not match"), std::string::npos);
}

}  // namespace
}  // namespace Vantrix::V0::Hand
