#include "app/sdkfacade/sky/SkySegmenter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include <opencv2/imgproc.hpp>

#include "app/sdkfacade/sky/SkyMaskIoU.h"
#include "engine/core/Application.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "tools/modelbuilder/TfLiteModelBuilder.h"

namespace KvApp::SDK {
namespace {

using TfLiteHost::OpKind;

// A stand-in network of the packaged model's shapes whose sky value is `weights` applied to
// the pixel's channels (1, 0, 0: the red channel itself).
void SaveModel(const std::filesystem::path& path, std::vector<float> weights) {
    KvarTools::TfLiteModelBuilder b("sky test");
    const int x = b.Input("input", {1, 256, 144, 3});
    const int w = b.Constant("w", {1, 1, 1, 3}, weights);
    const int bias = b.Constant("b", {1}, {0.0f});
    b.Output(b.Layer(OpKind::Conv2D, {x, w, bias}, {}, "sky"));
    std::filesystem::create_directories(path.parent_path());
    b.Save(path.string());
}

// A frame whose red channel tells the pixel's place: (3 * row + 5 * column) mod 251.
std::vector<std::uint8_t> CodedFrame(int width, int height) {
    std::vector<std::uint8_t> f(static_cast<size_t>(width) * height * 3);
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c) {
            std::uint8_t* p = &f[(static_cast<size_t>(r) * width + c) * 3];
            p[0] = static_cast<std::uint8_t>((3 * r + 5 * c) % 251);
            p[1] = static_cast<std::uint8_t>(r % 256);
            p[2] = static_cast<std::uint8_t>(c % 256);
        }
    return f;
}

class SkySegmenterTest : public ::testing::Test {
protected:
    void SetUp() override { SaveModel(assets_.Resource("tflite/sky256.tflite"), {1, 0, 0}); }
    Engine::Testing::TempDeviceRoot device_;
    Engine::Testing::TempAssetsRoot assets_;
};

TEST(SkySegmenterCrop, TheNetworkSeesTheCentre16By9Crop) {
    struct Case {
        int width, height;
        SkyCrop crop;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1280, 720}},   // r = 0.5625 exactly: the second branch, whole frame
        {640, 480, {0, 60, 640, 360}},    // 4:3: rows 60 ... 419
        {256, 144, {0, 0, 256, 144}},     // the network's own size
        {1920, 1080, {0, 0, 1920, 1080}},
        {720, 1280, {0, 437, 720, 405}},  // portrait: (1280 - 405) / 2
        {2000, 720, {360, 0, 1280, 720}}, // wider than 16:9
        {641, 481, {0, 60, 641, 360}},    // (int)(641 * 0.5625) = 360, (481 - 360) / 2 = 60
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        EXPECT_EQ(SkySegmenter::CenterCrop(c.width, c.height), c.crop);
    }
    // Mask cells sample the crop by integer arithmetic: the last cell of a 640 x 360 crop
    // starting at row 60 is row 60 + 360 * 143 / 144 = 417, column 640 * 255 / 256 = 637.
    const SkyCrop crop{0, 60, 640, 360};
    EXPECT_EQ(crop.Row(0), 60);
    EXPECT_EQ(crop.Row(143), 417);
    EXPECT_EQ(crop.Column(255), 637);
}

TEST(SkySegmenterCrop, InputIsTheCropTurnedAQuarterClockwise) {
    for (const auto& [w, h] : {std::pair{256, 144}, std::pair{640, 480}}) {
        SCOPED_TRACE(w);
        const auto frame = CodedFrame(w, h);
        const SkyCrop crop = SkySegmenter::CenterCrop(w, h);
        std::vector<float> input(SkySegmenter::InputSize);
        SkySegmenter::FillInput(frame, w, h, crop, input);
        for (int c = 0; c < 3; ++c)
            for (int x = 0; x < 256; x += 17)
                for (int l = 0; l < 144; l += 13) {
                    const int row = crop.Row(143 - l), column = crop.Column(x);
                    const float want = frame[(static_cast<size_t>(row) * w + column) * 3 + c] * 0.003921569f;
                    ASSERT_EQ(input[(static_cast<size_t>(c) * 256 + x) * 144 + l], want) << c << " " << x << " " << l;
                }
        // A 256 x 144 frame is copied one to one: element (0, x = 10, l = 0) is row 143, column 10.
        if (w == 256) {
            EXPECT_EQ(input[10 * 144], frame[(143 * 256 + 10) * 3] * 0.003921569f);
        }
    }
}

// With the red channel as the network, the unrefined mask is the frame's red channel sampled
// over the crop, in the frame's orientation: the quarter turn is undone.
TEST_F(SkySegmenterTest, UnrefinedMaskIsTheNetworkOutputTurnedBack) {
    SkySegmenter s;
    s.useRefine = false;
    for (const auto& [w, h] : {std::pair{256, 144}, std::pair{640, 480}, std::pair{1280, 720}}) {
        SCOPED_TRACE(w);
        const auto frame = CodedFrame(w, h);
        std::vector<float> mask(SkySegmenter::MaskSize, -1.0f);
        s.SetInput(frame, w, h);
        const SkyCrop crop = s.RunAndReadMask(mask);
        EXPECT_EQ(crop, SkySegmenter::CenterCrop(w, h));
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 256; ++x) {
                const int want = frame[(static_cast<size_t>(crop.Row(y)) * w + crop.Column(x)) * 3];
                ASSERT_NEAR(mask[static_cast<size_t>(y) * 256 + x], want, 1e-3) << x << "," << y;
            }
    }
}

// The guide is the crop, not the whole frame squeezed: bands above and below a 4:3 frame's
// crop never reach it, so the refinement's edges line up with the mask's.
TEST_F(SkySegmenterTest, GuideComesFromTheSameCrop) {
    SkySegmenter s;
    std::vector<std::uint8_t> frame(640 * 480 * 3, 40);
    for (int r = 0; r < 480; ++r)
        if (r < 60 || r >= 420)
            for (int c = 0; c < 640 * 3; ++c) frame[r * 640 * 3 + c] = 250;
    // One bright column at the crop's left edge, at the top of the crop (row 60).
    for (int r = 60; r < 420; ++r) frame[(r * 640) * 3 + 2] = 200;
    s.SetInput(frame, 640, 480);
    const cv::Mat& g = s.GuideImage();
    ASSERT_EQ(g.cols, 144);
    ASSERT_EQ(g.rows, 256);
    ASSERT_EQ(g.type(), CV_8UC3);
    double lo = 0, hi = 0;
    std::vector<cv::Mat> ch;
    cv::split(g, ch);
    cv::minMaxLoc(ch[0], &lo, &hi);
    EXPECT_EQ(lo, 40);
    EXPECT_EQ(hi, 40);  // no trace of the bands outside the crop
    // After the quarter turn clockwise the crop's left column is the guide's top row.
    EXPECT_GT(ch[2].at<std::uint8_t>(0, 72), 60);
    EXPECT_EQ(ch[2].at<std::uint8_t>(255, 72), 40);
}

TEST_F(SkySegmenterTest, RefinedMaskPeaksAt255AndAZeroNetworkGivesZeros) {
    const auto frame = CodedFrame(1280, 720);
    std::vector<float> mask(SkySegmenter::MaskSize);
    {
        SkySegmenter s;
        s.SetInput(frame, 1280, 720);
        s.RunAndReadMask(mask);
        const auto [lo, hi] = std::minmax_element(mask.begin(), mask.end());
        EXPECT_FLOAT_EQ(*hi, 255.0f);
        EXPECT_GE(*lo, 0.0f);
    }
    SaveModel(assets_.Resource("tflite/sky256.tflite"), {0, 0, 0});
    SkySegmenter zero;  // copies the new model
    zero.SetInput(frame, 1280, 720);
    zero.RunAndReadMask(mask);
    for (float v : mask) ASSERT_EQ(v, 0.0f);  // no division by the zero maximum
}

TEST(SkySegmenterRefine, GuidedFilterFollowsTheGuidesEdgeAndKeepsZeros) {
    // Guide: channel 2 bright on the left half; mask: a blurred step a few columns off it.
    cv::Mat guide(256, 144, CV_32FC3, cv::Scalar(0.2, 0.2, 0.0));
    guide(cv::Rect(0, 0, 72, 256)).setTo(cv::Scalar(0.2, 0.2, 1.0));
    cv::Mat mask(256, 144, CV_32FC1, cv::Scalar(0.05f));
    mask(cv::Rect(0, 0, 68, 256)).setTo(0.8f);
    for (int c = 68; c < 76; ++c) mask.col(c).setTo(0.8f - 0.75f * (c - 67) / 9.0f);
    const cv::Mat f = SkySegmenter::GuidedRefine(guide, mask, 4, static_cast<double>(0.04f), 3);
    ASSERT_EQ(f.type(), CV_32FC1);
    double lo = 0, hi = 0;
    cv::minMaxLoc(f, &lo, &hi);
    EXPECT_FLOAT_EQ(static_cast<float>(hi), 1.0f);
    EXPECT_GE(lo, 0.0);
    EXPECT_GT(f.at<float>(128, 70), 0.7f);  // the guide's bright side keeps the mask's value
    EXPECT_LT(f.at<float>(128, 74), 0.35f);  // past the guide's edge it falls at once
    const cv::Mat zero = SkySegmenter::GuidedRefine(guide, cv::Mat::zeros(256, 144, CV_32FC1), 4, 0.04, 3);
    EXPECT_EQ(cv::countNonZero(zero), 0);
    const cv::Mat negative = SkySegmenter::GuidedRefine(guide, cv::Mat(256, 144, CV_32FC1, cv::Scalar(-0.5f)), 4, 0.04, 0);
    EXPECT_EQ(cv::countNonZero(negative), 0);
}

TEST_F(SkySegmenterTest, BadCallsFailClearly) {
    SkySegmenter s;
    std::vector<float> mask(SkySegmenter::MaskSize);
    EXPECT_THROW(s.RunAndReadMask(mask), std::logic_error);  // no input yet
    const auto frame = CodedFrame(640, 480);
    EXPECT_THROW(s.SetInput(std::span(frame).first(frame.size() - 1), 640, 480), std::invalid_argument);
    EXPECT_THROW(s.SetInput(frame, 0, 480), std::invalid_argument);
    EXPECT_THROW(s.SetInput(frame, 1, 1), std::invalid_argument);  // no 16:9 crop
    s.SetInput(frame, 640, 480);
    std::vector<float> shortMask(SkySegmenter::MaskSize - 1);
    EXPECT_THROW(s.RunAndReadMask(shortMask), std::out_of_range);
    s.RunAndReadMask(mask);
    EXPECT_THROW(s.RunAndReadMask(mask), std::logic_error);  // the input was used up
}

TEST_F(SkySegmenterTest, ModelIsCopiedToLocalStorageEachTime) {
    const std::string phonePath = Engine::Application::persistentDataPath() + "/tflite/sky256.tflite";
    const std::string host = SkySegmenter::CopyModelToPersistent("tflite/sky256.tflite");
    EXPECT_EQ(host, device_.Host(phonePath).string());
    std::ofstream(host, std::ios::binary | std::ios::trunc) << "stale";
    SkySegmenter s;  // the copy is made anew, so the stale file never reaches the runtime
    EXPECT_GT(std::filesystem::file_size(host), 100u);
    // Without the packaged model the earlier copy serves; without either the runtime fails.
    std::filesystem::remove(assets_.Resource("tflite/sky256.tflite"));
    EXPECT_NO_THROW(SkySegmenter{});
    std::filesystem::remove(host);
    EXPECT_THROW(SkySegmenter{}, std::filesystem::filesystem_error);
}

TEST(SkyMaskIoUTest, ThresholdIsHalfOf255) {
    EXPECT_FALSE(SkyMaskIoU::IsSky(127.0f));
    EXPECT_TRUE(SkyMaskIoU::IsSky(128.0f));
    const std::vector<float> mask = {0, 127, 128, 255, 255, 10};
    const std::vector<std::uint8_t> truth = {0, 1, 1, 1, 0, 0};
    EXPECT_DOUBLE_EQ(SkyMaskIoU::Of(mask, truth), 2.0 / 4.0);  // sky {2,3,4} against {1,2,3}
    EXPECT_DOUBLE_EQ(SkyMaskIoU::Of(std::vector<float>(3, 0.0f), std::vector<std::uint8_t>(3, 0)), 1.0);
    EXPECT_THROW(SkyMaskIoU::Of(mask, std::vector<std::uint8_t>(2)), std::invalid_argument);
}

}  // namespace
}  // namespace KvApp::SDK
