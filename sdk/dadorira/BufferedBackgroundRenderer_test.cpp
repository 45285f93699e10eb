/*
 * These tests run the background renderer against a simulated phone whose pose changes from frame
 * to frame, so that a picture's age can be told from the camera's position. The fixture builds the
 * phone, a ToF manager with a calibration and a camera object with the renderer. RunSession then
 * brings the session to its first frame, and each call of Frame lets the renderer handle one
 * platform frame. A test that leaves out RunSession sees the idle behaviour.
 */
#include "sdk/dadorira/BufferedBackgroundRenderer.h"

#include <gtest/gtest.h>

#include "platform/dadorira/ARSession.h"
#include "platform/device/DeviceTestScenes.h"
#include "sdk/dadorira/DaDoriraShaders.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Engine::ScreenOrientation;
using Platform::DaDorira::ARSession;

// The wall ahead of a phone that slides sideways, so every frame has its own pose.
kvar::device::Scenario SlidingPhone() {
    // The second keyframe copies the first and differs only in time and x, so the phone moves
    // sideways without turning.
    kvar::device::Scenario s = kvar::device::testing::WallScenario(2.0);
    kvar::device::PhoneKeyframe end = s.phone.front();
    end.t = 10;
    end.position.x += 2.0;
    s.phone.push_back(end);
    return s;
}

class BackgroundTest : public V0::Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        // Has to come before the renderer is added, since its Awake looks the shaders up by name.
        RegisterDaDoriraShaders();
        phone = std::make_unique<Testing::DaDoriraTestPhone>(SlidingPhone());
        MakeCore();
        tof = Add<V0::Tof::VantrixTofManager>();
        auto calibration = std::make_shared<V0::Tof::CalibrationSettingsProperty>();
        calibration->colorWidth = 640;
        calibration->colorHeight = 480;
        // The point 330, 236 lies beside the picture's centre 320, 240, which makes the projection
        // off-centre.
        calibration->c = {440, 440, 330, 236};
        tof->CalibrationSettings(calibration);
        auto* object = Engine::GameObject::Create("AR Camera");
        camera = object->AddComponent<Engine::Camera>();
        camera->nearClipPlane = 0.1f;
        camera->farClipPlane = 20;
        renderer = object->AddComponent<BufferedBackgroundRenderer>();
    }
    void TearDown() override {
        // The player quits while the phone still exists, so the components end before the platform
        // they read from.
        player.Quit();
        phone.reset();
        StreamPhone::TearDown();
    }
    void RunSession() {
        ARSession::CreateSession();
        ARSession::ConfigureSession({});
        ARSession::ResumeSession();
        ARSession::CreateCameraTexture();
        ARSession::UpdateSession();
    }
    // One frame in which the renderer sees the platform's frame of the last update; returns
    // that frame's pose.
    Platform::DaDorira::ARPose Frame() {
        // The pose is read before the step because UpdateSession moves on to the next frame
        // afterwards; read later, it would belong to a picture the renderer has not seen.
        const auto pose = ARSession::CurrentFrame()->CameraPose();
        player.Step();
        ARSession::UpdateSession();
        return pose;
    }

    std::unique_ptr<Testing::DaDoriraTestPhone> phone;
    V0::Tof::VantrixTofManager* tof = nullptr;
    Engine::Camera* camera = nullptr;
    BufferedBackgroundRenderer* renderer = nullptr;
};

TEST_F(BackgroundTest, NothingWhileTheSessionDoesNotRun) {
    // The manager exists here, so the session's status alone makes Update return before it sends a
    // geometry or moves the camera.
    player.RunFrames(3);
    EXPECT_EQ(ARSession::CallLog().displayGeometry, 0);
    EXPECT_FALSE(renderer->Shown());
    EXPECT_EQ(camera->transform().position(), Engine::Vector3());
}

TEST_F(BackgroundTest, TheRingLagsBufferLengthMinusOneFrames) {
    RunSession();
    std::vector<Platform::DaDorira::ARPose> seen;
    seen.push_back(Frame());
    EXPECT_FALSE(renderer->Shown()) << "the first running frame fills the ring";
    for (int i = 1; i < 4; ++i) {
        seen.push_back(Frame());
        ASSERT_TRUE(renderer->Shown());
        // At the default length of 2 the camera stands where the phone was one frame earlier.
        EXPECT_EQ(camera->transform().position(), seen[i - 1].position) << "the pose recorded with the picture";
    }
    // Keeps the lag checks meaningful: with equal poses they would pass at any lag.
    EXPECT_NE(seen[2].position, seen[3].position) << "the phone moves";
    EXPECT_EQ(camera->projectionMatrix(), renderer->Projection());

    // Setting the length empties the ring, so at 3 two frames fill it and the third shows the pose
    // from two frames back.
    renderer->BufferLength(3);
    seen.clear();
    seen.push_back(Frame());
    seen.push_back(Frame());
    EXPECT_FALSE(renderer->Shown()) << "the fill restarts";
    for (int i = 2; i < 5; ++i) {
        seen.push_back(Frame());
        ASSERT_TRUE(renderer->Shown());
        EXPECT_EQ(camera->transform().position(), seen[i - 2].position);
    }
}

TEST_F(BackgroundTest, ScaleAndOffsetOfUntransformedCoordinates) {
    const std::array<float, 8> base = {0, 1, 0, 0, 1, 1, 1, 0};
    // Landscape takes the y values first: 1 - 0 and 0 - 1 for the scale, then 0 and 1 for the
    // offset.
    EXPECT_EQ(BufferedBackgroundRenderer::ScaleOffset(base, ScreenOrientation::LandscapeLeft),
              Engine::Vector4(1, -1, 0, 1));
    EXPECT_EQ(BufferedBackgroundRenderer::ScaleOffset(base, ScreenOrientation::Portrait),
              Engine::Vector4(-1, 1, 1, 0));
}

TEST_F(BackgroundTest, RotatingThePhoneSendsOneDisplayGeometry) {
    RunSession();
    Frame();
    const int calls = ARSession::CallLog().displayGeometry;
    EXPECT_GE(calls, 1);
    Frame();
    EXPECT_EQ(ARSession::CallLog().displayGeometry, calls) << "nothing changed";
    Engine::Screen::orientation(ScreenOrientation::LandscapeLeft);
    Frame();
    // The second frame after the turn would reveal a geometry that is sent again without a change.
    Frame();
    EXPECT_EQ(ARSession::CallLog().displayGeometry, calls + 1);
    EXPECT_EQ(ARSession::CallLog().lastOrientation, ScreenOrientation::LandscapeLeft);
}

TEST_F(BackgroundTest, TheArFrameWayUploadsThePlanes) {
    RunSession();
    renderer->UseARFrame(true);
    Frame();
    ASSERT_TRUE(renderer->YTexture());
    EXPECT_EQ(renderer->YTexture()->width(), 640);
    EXPECT_EQ(renderer->YTexture()->height(), 480);
    // The chroma textures are half of 640 x 480 each way, so 320 x 240.
    EXPECT_EQ(renderer->UTexture()->width(), 320);
    EXPECT_EQ(renderer->VTexture()->height(), 240);
    EXPECT_FALSE(renderer->Shown()) << "the ring is not used";
    EXPECT_NE(camera->transform().position(), Engine::Vector3()) << "the live pose";
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
