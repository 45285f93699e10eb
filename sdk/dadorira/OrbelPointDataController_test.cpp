/*
 * Checks the mask's byte conversion and reduction on their own, then drives the controller against
 * a simulated phone with a person in view. The fixture collects each raised PointFrame, so tests
 * compare frame counts and contents. Session updates are made by hand after each player step,
 * which lets a test choose the session state the controller polls.
 */
#include "sdk/dadorira/OrbelPointDataController.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/Depth16.h"
#include "sdk/dadorira/BodyMaskHelper.h"
#include "sdk/dadorira/testing/BodyScenarios.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"

namespace {

using Platform::DaDorira::ARSession;
using Vantrix::ThirdParty::DaDoriraConnector::BodyMask;
using Vantrix::ThirdParty::DaDoriraConnector::BodyMaskHelper;
namespace Testing = Vantrix::ThirdParty::DaDoriraConnector::Testing;

// The bytes follow value * 255 with the fraction dropped: 0.5 gives 127.5 and so 127. 2.0 gives
// 510, whose low byte is 254, so large values are not clamped to 255.
TEST(BodyMaskTest, BytesAndReductionFollowTheMasksOwnSize) {
    struct Case {
        float value;
        std::uint8_t byte;
    };
    for (const Case c : {Case{1.0f, 255}, {0.5f, 127}, {0.0f, 0}, {0.999f, 254}, {2.0f, 254},
                         {std::nanf(""), 0}, {1e30f, 0}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(BodyMask::ToByte(c.value), c.byte);
    }
    // 1440 x 1080 down to 240 x 180: steps of 6, depth pixel (c, r) takes mask pixel (6c, 6r).
    std::vector<float> values(1440 * 1080);
    // Each value is its own index, so a reduced value tells which mask pixel was taken. The
    // largest index is about 1.56 million, which a float still holds exactly.
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i);
    const BodyMask big(1440, 1080, values);
    const auto reduced = big.Reduced(240, 180);
    ASSERT_EQ(reduced.size(), 240u * 180u);
    // For (17, 93) the source is column 102, row 558, which is value 102 + 558 * 1440 = 803622.
    for (auto [c, r] : {std::pair{0, 0}, {239, 0}, {0, 179}, {239, 179}, {17, 93}})
        EXPECT_EQ(reduced[c + 240 * r], static_cast<float>(6 * c + 6 * r * 1440)) << c << "," << r;
    // A mask smaller than the depth picture samples its first column and row (steps of 0).
    const BodyMask small(2, 2, {1, 2, 3, 4});
    // The integer step 2 / 4 is 0 across and 2 / 3 is 0 down, so all 12 samples read pixel 0,
    // whose value is 1.
    EXPECT_EQ(small.Reduced(4, 3), std::vector<float>(12, 1.0f));
    // A buffer without data or with a size no camera has is not copied.
    const float one = 1;
    EXPECT_EQ(BodyMask::Copy({nullptr, 4, 4}), nullptr);
    EXPECT_EQ(BodyMask::Copy({&one, 0, 1}), nullptr);
    // The size must be refused before any read or allocation: it claims 2^40 values while the
    // pointer leads to one float.
    EXPECT_EQ(BodyMask::Copy({&one, 1 << 20, 1 << 20}), nullptr);
}

class PointDataTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The session is created, configured, resumed and updated in this order, so it is already
        // delivering frames when the controller is added.
        ARSession::CreateSession();
        ARSession::ConfigureSession({});
        ARSession::ResumeSession();
        ARSession::UpdateSession();
        controller = Engine::GameObject::Create("Points")->AddComponent<OrbelPointDataController>();
        controller->PointCloudDataRefresh.Add([this](const std::optional<PointFrame>& f) { frames.push_back(*f); });
    }
    void TearDown() override {
        // The interval and the published mask are class-wide, so they would otherwise reach the
        // next test.
        OrbelPointDataController::FrameInterval = 0;
        BodyMaskHelper::Reset();
        PlayerTest::TearDown();
    }
    // The controller polls during the step and so sees the frame of the previous session update;
    // the update afterwards prepares the next step.
    void StepWithSession() {
        player.Step();
        ARSession::UpdateSession();
    }

    Engine::Testing::TempDeviceRoot root;
    Testing::DaDoriraTestPhone phone{Testing::PeopleScenario({{Testing::Stand(0, 0, 2.5, 180)}})};
    OrbelPointDataController* controller = nullptr;
    std::vector<PointFrame> frames;
};

TEST_F(PointDataTest, FramesSplitDepthAndConfidenceEveryIntervalPlusOne) {
    for (int interval : {0, 1, 2}) {
        SCOPED_TRACE(interval);
        frames.clear();
        OrbelPointDataController::FrameInterval = interval;
        for (int i = 0; i < 6; ++i) StepWithSession();
        // Six steps give about 6, 3 and 2 frames. One frame of slack is needed because the
        // controller's counter is not reset between intervals, so a round can start partway
        // through a count.
        EXPECT_NEAR(static_cast<int>(frames.size()), 6 / (interval + 1), 1);
    }
    // With interval 0 no counter value is below the limit, so the direct call below processes at
    // once.
    OrbelPointDataController::FrameInterval = 0;
    controller->ProcessFrame();
    ASSERT_FALSE(frames.empty());
    // No session update lies between the call and this line, so this is the image the last frame
    // was made from and samples can be compared one by one.
    const auto image = ARSession::CurrentFrame()->AcquireDepthImage();
    const PointFrame& f = frames.back();
    EXPECT_EQ(controller->Depth_width, image->width);
    EXPECT_EQ(controller->Depth_Height, image->height);
    ASSERT_EQ(f.depth->size(), image->samples.size());
    for (std::size_t i = 0; i < f.depth->size(); i += 97) {
        EXPECT_EQ((*f.depth)[i], image->samples[i] & 0x1fff);
        EXPECT_EQ((*f.confidence)[i], image->samples[i] >> 13);
    }
    EXPECT_EQ(f.mask, nullptr) << "no mask published";
}

TEST_F(PointDataTest, APublishedMaskIsReducedFromItsCopy) {
    // A 480 x 360 mask whose value tells its pixel; the controller reads the published copy.
    std::vector<float> values(480 * 360);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i);
    BodyMaskHelper::Publish(std::make_shared<const BodyMask>(480, 360, values));
    controller->ProcessFrame();
    ASSERT_FALSE(frames.empty());
    const auto& mask = frames.back().mask;
    ASSERT_TRUE(mask);
    EXPECT_EQ(controller->Mask_width, 480);
    EXPECT_EQ(controller->Mask_height, 360);
    const int w = controller->Depth_width;
    ASSERT_EQ(mask->size(), static_cast<std::size_t>(w * controller->Depth_Height));
    // The factor 2 is the step from 480 x 360 to a 240 x 180 depth picture. Depth pixel (5, 7)
    // reads mask pixel (10, 14), value 10 + 14 * 480 = 6730.
    EXPECT_EQ((*mask)[5 + w * 7], static_cast<float>(5 * 2 + 7 * 2 * 480));

    // Low-confidence marking: code-1 samples read as no depth.
    controller->markLowConfidence = true;
    // Called directly, without a player step, so the same session frame is processed again with
    // marking on.
    controller->ProcessFrame();
    const auto image = ARSession::CurrentFrame()->AcquireDepthImage();
    for (std::size_t i = 0; i < image->samples.size(); ++i)
        if (Platform::DaDorira::Depth16::Confidence(image->samples[i]) == 1) {
            EXPECT_EQ((*frames.back().depth)[i], 32001);
            break;
        }
}

TEST_F(PointDataTest, PollingWaitsForARunningSessionAndRestartsTwoSecondsAfterAResume) {
    ARSession::PauseSession();
    StepWithSession();
    // Counted after the paused step, because a PAUSED session is still processed and may add a
    // frame.
    const auto paused = frames.size();
    ARSession::StopSession();  // STOPPED: nothing produced, the routine keeps polling
    for (int i = 0; i < 3; ++i) player.Step();
    EXPECT_EQ(frames.size(), paused);
    ARSession::CreateSession();
    ARSession::ConfigureSession({});
    ARSession::ResumeSession();
    StepWithSession();  // RESUMED until this update
    StepWithSession();
    EXPECT_GT(frames.size(), paused);

    player.Pause();
    player.Resume();
    const auto resumed = frames.size();
    // Thirty steps make 1 s of the 2 s delay; the 40 after them bring the total to 70 steps, about
    // 2.3 s, which is past it.
    for (int i = 0; i < 30; ++i) StepWithSession();  // 1 s: still waiting
    EXPECT_EQ(frames.size(), resumed);
    for (int i = 0; i < 40; ++i) StepWithSession();
    EXPECT_GT(frames.size(), resumed);

    // Disabled: the routine ends and enabling does not restart it.
    controller->enabled(false);
    // The routine reads the active flag only when it next runs, so a step must pass while
    // disabled. Enabling straight away would set the flag again before the loop saw it cleared.
    StepWithSession();
    controller->enabled(true);
    const auto disabled = frames.size();
    for (int i = 0; i < 3; ++i) StepWithSession();
    EXPECT_EQ(frames.size(), disabled);
}

}  // namespace
