/*
 * Checks the number format and the orientation table directly, and frame handling, rotation and
 * grabbing in a small scene. The fixture builds a ToF manager and a component with two texts.
 * Frame pushes one stamped sample through the manager and raises the arrival event on the calling
 * thread, so a test chooses the thread by where it calls Frame. Stepping the player then runs the
 * main-thread side that moves stamps into the texts.
 */
#include "sdk/dadorira/sample/DaDoriraTimeStamp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/scene/GameObject.h"
#include "engine/render/Shader.h"
#include "engine/ui/UIComponents.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {
namespace {

using V0::Tof::VantrixTofManager;

// The cases sit at the edges of grouping: 999 and 1000 around the first comma, 100000 with a full
// leading group, and INT64_MIN, whose magnitude does not fit in int64_t.
TEST(DaDoriraTimeStampTest, NumbersAreGroupedByThousands) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-1234, "-1,234"},
        {100000, "100,000"},
        {INT64_MAX, "9,223,372,036,854,775,807"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(DaDoriraTimeStamp::FormatN0(c.value), c.text) << c.value;
}

// Unknown and AutoRotation take the default branch, whose 0 makes SetRotation leave the material
// alone.
TEST(DaDoriraTimeStampTest, ScreenRotationFollowsTheOrientation) {
    using O = Engine::ScreenOrientation;
    const struct {
        O orientation;
        int rotation;
    } cases[] = {{O::Portrait, 3}, {O::PortraitUpsideDown, 4}, {O::LandscapeLeft, 1}, {O::LandscapeRight, 2},
                 {O::Unknown, 0}, {O::AutoRotation, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DaDoriraTimeStamp::ScreenRotationOf(c.orientation), c.rotation) << static_cast<int>(c.orientation);
}

class DaDoriraTimeStampSceneTest : public V0::Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        // The event is static and outlives a test, so a handler left in it would also receive
        // these frames and upset the empty() check.
        VantrixTofManager::OnFrameArrived.Clear();
        WriteProfile(V0::CameraStartOrder::Default);
        MakeCore();
        tof = Add<VantrixTofManager>();
        tof->autoloadCalibration = false;
        auto* go = Engine::GameObject::Create("TimeStamp");
        stamp = go->AddComponent<DaDoriraTimeStamp>();
        auto* a = Engine::GameObject::Create("A")->AddComponent<Engine::Text>();
        auto* b = Engine::GameObject::Create("B")->AddComponent<Engine::Text>();
        stamp->TextA = Engine::Ref<Engine::Text>(a);
        stamp->TextB = Engine::Ref<Engine::Text>(b);
        stamp->RotationMaterial = std::make_shared<Engine::Material>(Engine::Shader::Find("Hidden/BlitCopy"));
    }
    void TearDown() override {
        VantrixTofManager::OnFrameArrived.Clear();
        StreamPhone::TearDown();
    }
    // One ToF frame stamped `ns`, raised as the stream's thread raises it.
    void Frame(std::uint64_t ns) {
        // Static, so the address placed in the raw data stays valid after this call returns.
        static const std::int16_t sample = 1000;
        tof->ProcessFrame([&](std::size_t) {
            return Quillbex::RawData(quillbex_raw_data{&sample, sizeof(sample), "depth_data", ns});
        });
        VantrixTofManager::OnFrameArrived(tof);
    }

    VantrixTofManager* tof = nullptr;
    DaDoriraTimeStamp* stamp = nullptr;
};

TEST_F(DaDoriraTimeStampSceneTest, TofTimeStampsFromTheStreamThreadReachTheText) {
    // The first step runs Start, which adds the handler; a frame raised earlier would not reach
    // the slot.
    player.Step();
    EXPECT_EQ(stamp->TextB->text, "0");
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> last{0};
    std::thread stream([&] {
        for (std::uint64_t ns = 1000000; !stop.load(); ns += 33333333) {
            Frame(ns);
            // Written after Frame returns, so once the thread is joined it equals the newest stamp
            // raised.
            last = ns;
        }
    });
    player.RunFrames(20);
    stop = true;
    stream.join();
    // The last frame may have arrived after the twentieth update, so one more step brings the text
    // level with the slot.
    player.Step();
    EXPECT_EQ(stamp->LatestTofTimeStamp(), last.load());
    EXPECT_EQ(stamp->TextB->text, DaDoriraTimeStamp::FormatN0(static_cast<std::int64_t>(last.load())));

    stamp->SetUpdateText();  // the texts stop
    Frame(7000000000);
    player.Step();
    EXPECT_EQ(stamp->TextB->text, DaDoriraTimeStamp::FormatN0(static_cast<std::int64_t>(last.load())));
    stamp->SetUpdateText();
    player.Step();
    EXPECT_EQ(stamp->TextB->text, "7,000,000,000");

    // A frame raised while the component goes away writes nowhere harmful, and none after.
    stop = false;
    std::thread late([&] {
        while (!stop.load()) Frame(8000000000);
    });
    // The other thread keeps raising frames during the destruction, so a raise and the handler's
    // removal can overlap. stamp must not be used from here on.
    Engine::Object::Destroy(&stamp->gameObject());
    player.RunFrames(3);
    stop = true;
    late.join();
    EXPECT_TRUE(VantrixTofManager::OnFrameArrived.empty()) << "the handler is removed on destroy";
}

TEST_F(DaDoriraTimeStampSceneTest, RotationIsSetOnceFromTheFirstCall) {
    Engine::Screen::orientation(Engine::ScreenOrientation::LandscapeRight);
    stamp->SetRotation();
    EXPECT_EQ(stamp->RotationMaterial->GetInt("_ScreenRotation"), 2);
    // Portrait would give 3, so a value still at 2 shows that the second call was ignored.
    Engine::Screen::orientation(Engine::ScreenOrientation::Portrait);
    stamp->SetRotation();
    EXPECT_EQ(stamp->RotationMaterial->GetInt("_ScreenRotation"), 2) << "later calls do nothing";
}

TEST_F(DaDoriraTimeStampSceneTest, GrabWithoutASessionTakesOnlyTheDepthPicture) {
    tof->SetProcessTargets(true, false, false);
    player.Step();
    stamp->grabCurrentFrames();
    EXPECT_FALSE(stamp->GrabbedColor()) << "the platform is not running";
    // Either outcome is accepted: with a depth texture the copy must match its width and format,
    // without one there must be no picture.
    if (auto depth = tof->DepthTexture()) {
        ASSERT_TRUE(stamp->GrabbedDepth());
        EXPECT_EQ(stamp->GrabbedDepth()->width(), depth->width());
        EXPECT_EQ(stamp->GrabbedDepth()->format(), depth->format());
    } else {
        EXPECT_FALSE(stamp->GrabbedDepth());
    }
}

}  // namespace
}  // namespace Vantrix::V0::DaDorira::Sample
