/*
 * Checks the YUV to RGB conversion against two independent yardsticks: OpenCV's own NV21
 * conversion and hand-worked values of the integer formula. CameraFrame builds a synthetic image
 * and passes it through the platform image class and Copy, so plane pointers and chroma stride are
 * exercised as well as the arithmetic. Reference converts the same bytes directly, which makes the
 * two results comparable pixel by pixel. The remaining tests cover the crop rectangle, the
 * network-only pass, changing image sizes and refused input.
 */
#include "app/sdkfacade/YuvFrameConverter.h"

#include <gtest/gtest.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "platform/dadorira/ARCameraImage.h"

namespace KvApp::SDK {
namespace {

// A camera image laid out as the platform gives it (Y, then interleaved V, U), with a pattern
// in Y and distinct chroma so that a swapped or misaligned plane shows.
std::shared_ptr<YuvCameraFrame> CameraFrame(int w, int h, std::vector<std::uint8_t>* nv21Out = nullptr) {
    // One byte of Y per pixel plus a quarter as many V, U pairs: 64 x 48 gives 3072 + 1536 = 4608
    // bytes.
    auto nv21 = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(w) * h * 3 / 2);
    const std::size_t n = static_cast<std::size_t>(w) * h;
    // Y stays within 16 to 235, and the extra 3 per row shifts the pattern so that a row offset
    // changes the bytes.
    for (std::size_t i = 0; i < n; ++i) (*nv21)[i] = static_cast<std::uint8_t>(16 + (i * 7 + i / w * 3) % 220);
    // V runs over 60 to 190 and U over 104 to 200 with different periods (131 and 97), so the two
    // planes drift apart instead of repeating together.
    for (std::size_t i = 0; i < n / 4; ++i) {
        (*nv21)[n + 2 * i] = static_cast<std::uint8_t>(60 + i % 131);      // V
        (*nv21)[n + 2 * i + 1] = static_cast<std::uint8_t>(200 - i % 97);  // U
    }
    if (nv21Out) *nv21Out = *nv21;
    Platform::DaDorira::ARCameraImage image(w, h, nv21);
    // Copy takes the bytes out of the planes, so the frame may outlive the local image.
    return YuvFrameConverter::Copy(w, h, image.YPlane(), image.UPlane(), image.VPlane());
}

// OpenCV's own conversion of the same camera image.
cv::Mat Reference(int w, int h) {
    std::vector<std::uint8_t> nv21;
    // Called for the raw bytes only; the returned frame is dropped.
    CameraFrame(w, h, &nv21);
    cv::Mat rgb;
    // The Mat merely wraps nv21 as h * 3 / 2 rows of w bytes. cvtColor allocates rgb itself, so
    // the result does not depend on the local vector.
    cv::cvtColor(cv::Mat(h + h / 2, w, CV_8UC1, nv21.data()), rgb, cv::COLOR_YUV2RGB_NV21);
    return rgb;
}

// A picture narrower than 16:9 loses rows and a wider one loses columns, split evenly: 1440 /
// 1.7777778 = 810 rows, starting at (1080 - 810) / 2 = 135; 1080 * 1.7777778 = 1920 columns,
// starting at (2560 - 1920) / 2 = 320.
TEST(YuvFrameConverter, CropsTheCentreToSixteenByNine) {
    struct Case {
        int w, h;
        YuvFrameConverter::CropRect crop;
    } cases[] = {
        {1440, 1080, {0, 135, 1440, 810}},
        {1920, 1080, {0, 0, 1920, 1080}},  // 1920 / 1080 is not above 1.7777778
        {640, 480, {0, 60, 640, 360}},
        {1280, 720, {0, 0, 1280, 720}},
        {2560, 1080, {320, 0, 1920, 1080}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const auto crop = YuvFrameConverter::Crop(c.w, c.h);
        EXPECT_EQ(crop.x, c.crop.x);
        EXPECT_EQ(crop.y, c.crop.y);
        EXPECT_EQ(crop.width, c.crop.width);
        EXPECT_EQ(crop.height, c.crop.height);
    }
}

TEST(YuvFrameConverter, BuiltInConversionFollowsTheIntegerFormula) {
    struct Case {
        std::uint8_t y, u, v, r, g, b;
    } cases[] = {
        {0, 128, 128, 0, 0, 0},
        {255, 128, 128, 255, 255, 255},
        {128, 128, 255, 255, 37, 128},  // R clamps; G = 128 - ((46920 + 11264 - 34816) >> 8)
        {100, 0, 0, 0, 236, 0},         // R and B clamp to 0; the shift floors (-34816 >> 8 = -136)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.y) + "," + std::to_string(c.u) + "," + std::to_string(c.v));
        // A 2 x 2 picture is the smallest that has a whole chroma sample, so all four pixels share
        // one u and one v and must come out equal.
        std::vector<std::uint8_t> y(4, c.y), u(1, c.u), v(1, c.v), rgb(12);
        YuvFrameConverter::YuvToRgb(y, u, v, 2, 2, rgb);
        for (int p = 0; p < 4; ++p) {
            EXPECT_EQ(rgb[3 * p], c.r);
            EXPECT_EQ(rgb[3 * p + 1], c.g);
            EXPECT_EQ(rgb[3 * p + 2], c.b);
        }
    }
    // The buffers fit 3 x 2, so the first call fails on the odd side alone; 4 x 2 would need 8
    // bytes of Y, 2 each of U and V, and 24 of RGB.
    std::vector<std::uint8_t> y(6), u(1), v(1), rgb(18);
    EXPECT_THROW(YuvFrameConverter::YuvToRgb(y, u, v, 3, 2, rgb), std::invalid_argument) << "odd width";
    EXPECT_THROW(YuvFrameConverter::YuvToRgb(y, u, v, 4, 2, rgb), std::invalid_argument) << "planes too short";
}

TEST(YuvFrameConverter, PicturesMatchOpenCvForFourByThreeAndSixteenByNine) {
    for (auto [w, h] : {std::pair{1440, 1080}, std::pair{640, 480}, std::pair{1280, 720}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto picture = YuvFrameConverter::ConvertYuvFrame(*CameraFrame(w, h), false);
        ASSERT_TRUE(picture);
        const auto crop = YuvFrameConverter::Crop(w, h);
        EXPECT_EQ(picture->Tex_Width, w);
        EXPECT_EQ(picture->Tex_Height, h);
        EXPECT_EQ(picture->Tex_Cliped_Width, crop.width);
        EXPECT_EQ(picture->Tex_Cliped_Height, crop.height);
        // Has to stop the test on a mismatch, because the Mat below reads this many bytes through
        // a bare pointer.
        ASSERT_EQ(picture->ColorData.size(), static_cast<std::size_t>(crop.width) * crop.height * 3);
        ASSERT_EQ(picture->ColorDatas.size(), 256u * 144u * 3u);

        const cv::Mat reference = Reference(w, h)(cv::Rect(crop.x, crop.y, crop.width, crop.height)).clone();
        // Mat has no constructor for const data; the cast is harmless as long as the wrapped
        // picture is only read.
        const cv::Mat ours(crop.height, crop.width, CV_8UC3, const_cast<std::uint8_t*>(picture->ColorData.data()));
        // NORM_INF is the largest difference of any single channel, so 0 means byte equality.
        EXPECT_EQ(cv::norm(ours, reference, cv::NORM_INF), 0) << "the crop is OpenCV's picture, row for row";
        cv::Mat small;
        cv::resize(reference, small, cv::Size(256, 144), 0, 0, cv::INTER_LINEAR);
        const cv::Mat input(144, 256, CV_8UC3, const_cast<std::uint8_t*>(picture->ColorDatas.data()));
        EXPECT_EQ(cv::norm(input, small, cv::NORM_INF), 0);

        // The planes come out of the interleaved chroma: U from the odd bytes, V from the even.
        ASSERT_EQ(picture->Bytes_U().size(), static_cast<std::size_t>(w) * h / 4);
        EXPECT_EQ(picture->Bytes_V()[0], 60);
        EXPECT_EQ(picture->Bytes_U()[0], 200);
        // The sixth U sample is 200 - 5. Reading the chroma without skipping every second byte
        // would give 63 here, the V of the fourth pair.
        EXPECT_EQ(picture->Bytes_U()[5], 195);
    }
}

// The shrunk I420 picture is 216 rows high because 144 rows of Y are followed by 72 rows' worth of
// chroma.
TEST(YuvFrameConverter, NetworkInputOnlyShrinksBeforeConverting) {
    const auto picture = YuvFrameConverter::ConvertYuvFrame(*CameraFrame(1440, 1080), true);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->ColorData.empty());
    EXPECT_EQ(picture->ColorDatas.size(), 256u * 144u * 3u);
    EXPECT_EQ(picture->Bytes_Y().size(), 1440u * 1080u) << "the planes still follow the camera size";
}

TEST(YuvFrameConverter, ALargerImageAfterASmallerOneIsConvertedWhole) {
    // Each pass sizes its planes from its own image: a larger one never writes past arrays made
    // for an earlier, smaller one.
    for (auto [w, h] : {std::pair{320, 240}, std::pair{1440, 1080}, std::pair{640, 480}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        const auto opencv = YuvFrameConverter::ConvertColorFrame(*CameraFrame(w, h), true);
        const auto builtIn = YuvFrameConverter::ConvertColorFrame(*CameraFrame(w, h), false);
        const auto reference = Reference(w, h);
        ASSERT_TRUE(builtIn);
        // The integer formula is a full-range one, OpenCV's the camera's limited range: close,
        // not equal.
        const cv::Mat ours(h, w, CV_8UC3, const_cast<std::uint8_t*>(builtIn->ColorData.data()));
        EXPECT_LE(cv::norm(ours, reference, cv::NORM_INF), 64);
        ASSERT_TRUE(opencv && builtIn);
        EXPECT_EQ(opencv->Bytes_Y().size(), static_cast<std::size_t>(w) * h);
        EXPECT_EQ(opencv->Bytes_V().size(), static_cast<std::size_t>(w) * h / 4);
        EXPECT_EQ(builtIn->ColorData.size(), static_cast<std::size_t>(w) * h * 3) << "the whole image";
        EXPECT_TRUE(builtIn->ColorDatas.empty());
        // No crop is made in this pass, so the clipped size stays 0 and a consumer has to take
        // Tex_Width and Tex_Height instead.
        EXPECT_EQ(builtIn->Tex_Cliped_Width, 0);
    }
}

TEST(YuvFrameConverter, RefusesFramesThatDoNotFitTheirSize) {
    YuvCameraFrame empty;
    EXPECT_EQ(YuvFrameConverter::ConvertYuvFrame(empty, false), nullptr) << "empty: nothing to do";
    // 6144 bytes cover every read a 64 x 48 copy could make, so the calls below are decided by
    // their size arguments.
    std::vector<std::uint8_t> planes(64 * 48 * 2);
    EXPECT_THROW(YuvFrameConverter::Copy(63, 48, planes.data(), planes.data(), planes.data()), std::invalid_argument);
    EXPECT_EQ(YuvFrameConverter::Copy(64, 0, planes.data(), planes.data(), planes.data())->width, 0);
    YuvCameraFrame shortPlanes = *CameraFrame(64, 48);
    // Both sides remain even, so the refusal comes from the planes: 64 x 96 needs 6144 bytes of Y
    // and the frame holds 3072.
    shortPlanes.height = 96;
    EXPECT_THROW(YuvFrameConverter::ConvertYuvFrame(shortPlanes, false), std::invalid_argument);
}

}  // namespace
}  // namespace KvApp::SDK
