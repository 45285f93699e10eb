#include "platform/device/ColorRenderer.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/device/DeviceTestScenes.h"
#include "platform/device/Nv21Decoder.h"
#include "platform/device/SimulatedDevice.h"

namespace kvar::device {
namespace {

int32_t Get32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24);
}

class ColorFrames : public ::testing::Test {
protected:
    void SetUp() override {
        ScenarioError error;
        device_ = SimulatedDevice::Load(testing::SourcePath("assets/Scenarios/sample.json"), error);
        ASSERT_TRUE(device_) << error.Message();
    }
    std::unique_ptr<SimulatedDevice> device_;
};

// NV21 frames carry the layout header and the padding the colour manager reads; their planes
// are the RGB frame's pixels in BT.601 (luma exactly, chroma from each 2x2 block).
TEST_F(ColorFrames, Nv21LayoutsMatchTheRgbPicture) {
    auto color = device_->CreateColorRenderer("0", 640, 480);
    ASSERT_TRUE(color);
    const int64_t t = 5'000'000'000;
    struct Case {
        int w, h;  // 630 ends its rows in a partial vector
        int padding;
        bool padLastRow;
    };
    for (const Case c : {Case{640, 480, 0, true}, Case{640, 480, 64, true},
                         Case{640, 480, 64, false}, Case{630, 470, 6, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << c.w << " padding " << c.padding << " " << c.padLastRow);
        const int w = c.w, h = c.h;
        ColorFrame rgb, f;
        color->RenderAtSize(t, w, h, ColorFormat::RGB, rgb);
        ASSERT_EQ(rgb.data.size(), static_cast<size_t>(w * h * 3));
        color->RenderAtSize(t, w, h, ColorFormat::NV21, f, Nv21Layout{c.padding, c.padLastRow});
        const int stride = w + c.padding;
        const int vOffset = c.padLastRow ? stride * h : stride * (h - 1) + w;
        EXPECT_EQ(Get32(f.data, 0), stride);
        EXPECT_EQ(Get32(f.data, 4), stride);
        EXPECT_EQ(Get32(f.data, 8), vOffset + 1);
        EXPECT_EQ(Get32(f.data, 12), vOffset);
        const size_t chroma =
            static_cast<size_t>(h / 2 - 1) * stride + w + (c.padLastRow ? c.padding : 0);
        EXPECT_EQ(f.data.size(), 16 + vOffset + chroma);
        // The colour manager's check that chroma starts after the luma rows.
        EXPECT_EQ((stride - w + vOffset) / stride, h);
        for (int y = 0; y < h; y += 37) {
            for (int x = 0; x < w; x += 13) {
                const uint8_t* p = &rgb.data[(y * w + x) * 3];
                const int lum = ((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8) + 16;
                ASSERT_EQ(f.data[16 + y * stride + x], lum) << x << "," << y;
            }
            for (int x = w; x < stride && y < h - 1; ++x) ASSERT_EQ(f.data[16 + y * stride + x], 0);
        }
        // Chroma: V then U of each 2x2 block, from the sums of its four pixels (sampled, and
        // the last blocks of every sampled row, where a partial vector ends it).
        auto checkBlock = [&](int bx, int by) {
            int r = 0, g = 0, b = 0;
            for (int k = 0; k < 4; ++k) {
                const uint8_t* p = &rgb.data[((2 * by + k / 2) * w + 2 * bx + k % 2) * 3];
                r += p[0];
                g += p[1];
                b += p[2];
            }
            const uint8_t* vu = &f.data[16 + vOffset + by * stride + 2 * bx];
            EXPECT_EQ(vu[0], ((112 * r - 94 * g - 18 * b + 512) >> 10) + 128) << bx << "," << by;
            EXPECT_EQ(vu[1], ((-38 * r - 74 * g + 112 * b + 512) >> 10) + 128) << bx << "," << by;
        };
        for (int by = 0; by < h / 2; by += 23) {
            for (int bx = 0; bx < w / 2; bx += 11) checkBlock(bx, by);
            for (int bx = w / 2 - 4; bx < w / 2; ++bx) checkBlock(bx, by);
        }
        std::vector<uint8_t> back;
        std::string error;
        ASSERT_TRUE(Nv21Decoder::ToRgb(f.data, w, h, back, error)) << error;
        double diff = 0;
        for (size_t i = 0; i < back.size(); ++i) diff += std::abs(back[i] - rgb.data[i]);
        EXPECT_LT(diff / back.size(), 6.0);  // chroma is shared by 2x2 blocks
    }
}

TEST_F(ColorFrames, BgraIsRgbSwizzledWithOpaqueAlpha) {
    auto color = device_->CreateColorRenderer("0", 640, 480);
    ColorFrame rgb, bgra;
    color->Render(3'000'000'000, ColorFormat::RGB, rgb);
    color->Render(3'000'000'000, ColorFormat::BGRA, bgra);
    ASSERT_EQ(bgra.data.size(), 640u * 480 * 4);
    for (size_t i = 0; i < 640u * 480; i += 97) {
        EXPECT_EQ(bgra.data[i * 4], rgb.data[i * 3 + 2]);
        EXPECT_EQ(bgra.data[i * 4 + 1], rgb.data[i * 3 + 1]);
        EXPECT_EQ(bgra.data[i * 4 + 2], rgb.data[i * 3]);
        EXPECT_EQ(bgra.data[i * 4 + 3], 255);
    }
}

// The picture shows what the world holds where it holds it: sky through the window, the
// person, the hand, furniture; and the same seed gives the same bytes on any thread count.
TEST_F(ColorFrames, PixelsShowTheirSurfaces) {
    auto color = device_->CreateColorRenderer("0", 1280, 720);
    const int64_t t = 8'000'000'000;
    std::vector<SurfaceLabel> labels;
    color->Labels(t, labels);
    ColorFrame rgb;
    color->Render(t, ColorFormat::RGB, rgb);
    double sky[3] = {0, 0, 0}, skin[3] = {0, 0, 0};
    int skyCount = 0, skinCount = 0;
    std::set<SurfaceKind> kinds;
    for (size_t i = 0; i < labels.size(); ++i) {
        kinds.insert(labels[i].kind);
        double* acc = labels[i].kind == SurfaceKind::Sky    ? sky
                      : labels[i].kind == SurfaceKind::Hand ? skin
                                                            : nullptr;
        if (!acc) continue;
        for (int c = 0; c < 3; ++c) acc[c] += rgb.data[i * 3 + c];
        (labels[i].kind == SurfaceKind::Sky ? skyCount : skinCount)++;
    }
    EXPECT_EQ(kinds.size(), 7u);  // sky, floor, ceiling, wall, furniture, person, hand
    ASSERT_GT(skyCount, 10000);
    ASSERT_GT(skinCount, 10000);
    EXPECT_GT(sky[2] / skyCount, sky[0] / skyCount);  // the sky part is bluish or green ground
    EXPECT_GT(skin[0] / skinCount, skin[2] / skinCount + 30);  // skin is warm

    SimulatedDevice threaded(device_->GetWorld().GetScenario(), device_->Model(),
                             DeviceOptions{std::nullopt, 4});
    ColorFrame a, b, c;
    color->Render(t, ColorFormat::NV21, a);
    threaded.CreateColorRenderer("0", 1280, 720)->Render(t, ColorFormat::NV21, b);
    EXPECT_EQ(a.data, b.data);
    SimulatedDevice reseeded(device_->GetWorld().GetScenario(), device_->Model(),
                             DeviceOptions{99, 1});
    reseeded.CreateColorRenderer("0", 1280, 720)->Render(t, ColorFormat::NV21, c);
    EXPECT_NE(a.data, c.data);
}

// The sky's ground truth covers the pixels that see the sky above the horizon and leaves out
// the distant ground the window shows below it, on any thread count.
TEST_F(ColorFrames, SkyLabelsAreTheSkyAboveTheHorizon) {
    auto color = device_->CreateColorRenderer("0", 640, 480);
    const int64_t t = 2'000'000'000;
    std::vector<SurfaceLabel> labels;
    std::vector<uint8_t> sky;
    color->Labels(t, labels);
    color->SkyLabels(t, sky);
    ColorFrame rgb;
    color->Render(t, ColorFormat::RGB, rgb);
    ASSERT_EQ(sky.size(), labels.size());
    double above[3] = {0, 0, 0}, below[3] = {0, 0, 0};
    int aboveCount = 0, belowCount = 0;
    for (size_t i = 0; i < sky.size(); ++i) {
        ASSERT_LE(sky[i], 1);
        if (labels[i].kind != SurfaceKind::Sky) {
            ASSERT_EQ(sky[i], 0) << i;
            continue;
        }
        double* acc = sky[i] ? above : below;
        for (int c = 0; c < 3; ++c) acc[c] += rgb.data[i * 3 + c];
        (sky[i] ? aboveCount : belowCount)++;
    }
    ASSERT_GT(aboveCount, 5000);
    ASSERT_GT(belowCount, 1000);
    EXPECT_GT(above[2] / aboveCount, above[0] / aboveCount + 30);  // blue sky
    EXPECT_GT(below[1] / belowCount, below[2] / belowCount);       // green ground
    SimulatedDevice threaded(device_->GetWorld().GetScenario(), device_->Model(),
                             DeviceOptions{std::nullopt, 3});
    std::vector<uint8_t> again;
    threaded.CreateColorRenderer("0", 640, 480)->SkyLabels(t, again);
    EXPECT_EQ(again, sky);
}

TEST_F(ColorFrames, UnknownCamerasAndSizesGiveNoRenderer) {
    EXPECT_FALSE(device_->CreateColorRenderer("7", 1280, 720));
    EXPECT_FALSE(device_->CreateColorRenderer("0", 1000, 700));
    EXPECT_TRUE(device_->CreateColorRenderer("1", 640, 480));
    EXPECT_FALSE(device_->CreateTofRenderer(42));
}

}  // namespace
}  // namespace kvar::device
