/*
 * Checks how the screen's size and frame buffer react to device rotation, fixed orientation,
 * native resolution and render scale. The tests drive static Screen state and read it back, so the
 * order of calls within a test matters.
 */
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/Console.h"

namespace Engine {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    // Screen's state is static, so it is reset on both sides of a test to keep one test's settings
    // out of the next.
    void SetUp() override { Screen::Reset(); }
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, AutoRotationFollowsTheDeviceIntoAllowedOrientationsOnly) {
    struct Step {
        ScreenOrientation device;
        ScreenOrientation expected;
        int width, height;
    };
    Screen::autorotateToPortraitUpsideDown(false);
    Screen::orientation(ScreenOrientation::AutoRotation);
    // The steps build on each other: the upside-down step expects LandscapeLeft only because the
    // step before it left the screen there.
    const Step steps[] = {
        {ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeLeft, 2340, 1080},
        {ScreenOrientation::PortraitUpsideDown, ScreenOrientation::LandscapeLeft, 2340, 1080},
        {ScreenOrientation::Portrait, ScreenOrientation::Portrait, 1080, 2340},
        {ScreenOrientation::LandscapeRight, ScreenOrientation::LandscapeRight, 2340, 1080},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.device));
        Screen::SetDeviceOrientation(s.device);
        EXPECT_EQ(Screen::orientation(), s.expected);
        EXPECT_EQ(Screen::width(), s.width);
        EXPECT_EQ(Screen::height(), s.height);
    }
    // A fixed orientation ignores the device.
    Screen::orientation(ScreenOrientation::Portrait);
    Screen::SetDeviceOrientation(ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::Portrait);
}

TEST_F(ScreenTest, FrameBufferFollowsOrientationAndScale) {
    Screen::SetNativeResolution(100, 200, 300.0f);
    // 100 x 200 at a scale of 0.25 gives 25 x 50; landscape then swaps the sides.
    Screen::renderScale(0.25f);
    EXPECT_EQ(Screen::frameBuffer().width(), 25);
    EXPECT_EQ(Screen::frameBuffer().height(), 50);
    Screen::orientation(ScreenOrientation::LandscapeRight);
    EXPECT_EQ(Screen::frameBuffer().width(), 50);
    EXPECT_EQ(Screen::frameBuffer().height(), 25);
    ConsoleCapture log;
    // Both calls are refused with one log entry each, so the scale stays 0.25 and the landscape
    // width stays 200.
    Screen::renderScale(0.0f);
    Screen::SetNativeResolution(0, 10, 300.0f);
    EXPECT_EQ(Screen::renderScale(), 0.25f);
    EXPECT_EQ(Screen::width(), 200);
    EXPECT_EQ(log.Entries().size(), 2u) << log.Text();
}

}  // namespace
}  // namespace Engine
