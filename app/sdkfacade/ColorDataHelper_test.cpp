/*
 * Runs the colour source against a running session and checks what its worker publishes and when
 * that worker exists. Conversion happens on another thread, so the tests wait on the worker's
 * conversion count instead of sleeping.
 */
#include "app/sdkfacade/ColorDataHelper.h"

#include <gtest/gtest.h>

#include "app/sdkfacade/testing/RunningDaDoriraSession.h"
#include "engine/scene/GameObject.h"

namespace KvApp::SDK {
namespace {

using Platform::DaDorira::ARSession;

class ColorDataHelperTest : public Testing::RunningDaDoriraSession {
protected:
    ColorDataHelper* Make(bool yuvShader = false) {
        auto* helper = Engine::GameObject::Create("Sky")->AddComponent<ColorDataHelper>();
        helper->useYUVShader = yuvShader;
        return helper;
    }
    // `count` frames, each waiting for the worker to convert its camera image.
    void Converted(ColorDataHelper* helper, std::uint64_t count) {
        for (std::uint64_t i = 0; i < count; ++i) {
            // Read before the frame, because the worker may finish before Frame returns; a count
            // taken afterwards could wait for a conversion that never comes. Waiting after each
            // frame also matters, since a newer frame replaces one still pending.
            const std::uint64_t before = helper->Worker() ? helper->Worker()->Conversions() : 0;
            Frame();
            ASSERT_TRUE(helper->Worker());
            ASSERT_TRUE(helper->Worker()->WaitConversions(before + 1));
        }
    }
};

TEST_F(ColorDataHelperTest, ConvertsTheCameraImageWhileSwitchedOn) {
    auto* helper = Make();
    Frame();
    EXPECT_EQ(helper->Worker(), nullptr) << "off: no grab";
    helper->StartStream(true);
    Converted(helper, 1);
    const auto picture = helper->Latest();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Tex_Width, 640);
    EXPECT_EQ(picture->Tex_Height, 480);
    EXPECT_EQ(picture->Tex_Cliped_Width, 640);
    // The 16:9 crop keeps the full width: 640 * 9 / 16 = 360 of the 480 rows.
    EXPECT_EQ(picture->Tex_Cliped_Height, 360);
    EXPECT_EQ(picture->ColorData.size(), 640u * 360u * 3u);
    EXPECT_EQ(picture->ColorDatas.size(), 256u * 144u * 3u);
    EXPECT_EQ(picture->Bytes_Y().size(), 640u * 480u);
    EXPECT_EQ(console.Count("CalculateData thread start："), 1u);

    helper->StartStream(false);
    EXPECT_EQ(helper->Worker(), nullptr) << "off stops and forgets the worker";
    EXPECT_EQ(console.Count("ThreadCalculate end："), 1u);
    // Compares pointers, so it must be the very same picture, not an equal one.
    EXPECT_EQ(helper->Latest(), picture) << "the last pictures stay readable";
}

TEST_F(ColorDataHelperTest, GrabsOnlyWhileTheSessionRuns) {
    auto* helper = Make();
    helper->StartStream(true);
    ARSession::PauseSession();
    Frame();
    EXPECT_EQ(helper->Worker(), nullptr);
    ARSession::ResumeSession();
    ARSession::UpdateSession();
    Converted(helper, 1);
    EXPECT_TRUE(helper->Latest());
}

TEST_F(ColorDataHelperTest, YuvShaderModeMakesOnlyTheNetworkInput) {
    auto* helper = Make(true);
    helper->StartStream(true);
    Converted(helper, 1);
    const auto picture = helper->Latest();
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->ColorData.empty());
    EXPECT_EQ(picture->ColorDatas.size(), 256u * 144u * 3u);
    // U has half the width and half the height of the 640 x 480 image, and is kept although no
    // camera-size RGB was made.
    EXPECT_EQ(picture->Bytes_U().size(), 320u * 240u);
}

TEST_F(ColorDataHelperTest, DestroyingTheComponentStopsItsWorker) {
    auto* helper = Make();
    helper->StartStream(true);
    Converted(helper, 2);
    Engine::Object::Destroy(&helper->gameObject());
    // By the end of this frame the component is gone and its worker joined, so the end line is
    // already logged. One line for two conversions shows that both frames shared a worker.
    Frame();
    EXPECT_EQ(console.Count("ThreadCalculate end："), 1u);
}

}  // namespace
}  // namespace KvApp::SDK
