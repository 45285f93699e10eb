/*
 * Plays the possible endings of CameraStartWait through frame by frame, with a bare component in
 * place of the colour manager. StreamStartStatus is driven by hand with Begin and End, and
 * ColorStarted is set on a real core manager, so each case controls exactly what the wait sees.
 * FramesUntilDone reports the frame on which the wait ended, which pins down both the reason and
 * the moment. The last test checks the bookkeeping of StreamStartStatus itself.
 */
#include "sdk/streams/CameraStartWait.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/scene/GameObject.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/testing/SimulatedPhone.h"

namespace Vantrix::V0 {
namespace {

// Stands for the colour manager the ToF start waits for.
class OtherCamera : public Engine::Component {};

using Result = CameraStartWait::Result;

class CameraStartWaitTest : public Testing::SimulatedPhone {
public:
    // Public because the lambdas of the case table reach these members through a
    // CameraStartWaitTest reference, which protected access would not allow from the derived test
    // class.
    Engine::GameObject* sdk = nullptr;
    VantrixManager* core = nullptr;
    OtherCamera* other = nullptr;

protected:
    void SetUp() override {
        SimulatedPhone::SetUp();
        sdk = Engine::GameObject::Create("SDK");
        core = sdk->AddComponent<VantrixManager>();
        core->permissionCheckPauseMs = 0;
        other = sdk->AddComponent<OtherCamera>();
        StreamStartStatus::Attach(StartCamera::Color, other);
    }
    void TearDown() override {
        // In the last test another component has taken the place of `other`; Detach then changes
        // nothing.
        StreamStartStatus::Detach(StartCamera::Color, other);
        SimulatedPhone::TearDown();
    }

    // Frames until the wait is over (checked as a routine checks it: at once, then once per
    // frame), or -1 when it still waits after `limit` frames. `step(frame)` acts on the other
    // camera before each check.
    int FramesUntilDone(CameraStartWait& wait, const std::function<void(int)>& step, int limit = 40) {
        // Frame 0 is checked without a step, so a limit of 40 means 41 checks and 40 engine
        // frames. An action in `step` is seen by the check of the same frame.
        auto done = wait.Done();
        for (int frame = 0; frame <= limit; ++frame) {
            if (frame > 0) player.Step();
            step(frame);
            if (done()) return frame;
        }
        return -1;
    }
};

TEST_F(CameraStartWaitTest, EndsOnceTheOtherStartCanNoLongerComeAndNotBefore) {
    struct Case {
        const char* name;
        // Before the wait begins.
        std::function<void(CameraStartWaitTest&)> before;
        // Each frame, before the check.
        std::function<void(CameraStartWaitTest&, int frame)> step;
        int frames;  // until the wait ends; -1: still waiting after 40 frames
        Result result;
    } cases[] = {
        {"the other starts on frame 3", nullptr,
         [](CameraStartWaitTest& t, int f) {
             if (f == 0) StreamStartStatus::Begin(StartCamera::Color);
             if (f == 3) {
                 // The core manager's flag is what ends the wait as Started; the outcome given to
                 // End is not enough for that.
                 t.core->ColorStarted(true);
                 StreamStartStatus::End(StartCamera::Color, true);
             }
         },
         3, Result::Started},
        {"the other start under way fails", [](CameraStartWaitTest&) { StreamStartStatus::Begin(StartCamera::Color); },
         [](CameraStartWaitTest&, int f) {
             // The number of attempts has not changed since the wait began, but the start was
             // noted as under way, so its failure counts at once on frame 0.
             if (f == 0) StreamStartStatus::End(StartCamera::Color, false);
         },
         0, Result::Failed},
        {"an older failure counts from the second frame",
         [](CameraStartWaitTest&) {
             StreamStartStatus::Begin(StartCamera::Color);
             // Here the wait notes a failure that is already over. On frame 0 it is not counted;
             // on frame 1 it ends the wait.
             StreamStartStatus::End(StartCamera::Color, false);
         },
         nullptr, 1, Result::Failed},
        {"an older failure with a restart in the same frame is waited for",
         [](CameraStartWaitTest&) {
             StreamStartStatus::Begin(StartCamera::Color);
             StreamStartStatus::End(StartCamera::Color, false);
         },
         [](CameraStartWaitTest& t, int f) {
             if (f == 0) StreamStartStatus::Begin(StartCamera::Color);
             // Frame 35 lies beyond the 30 frames of NotBegunFrames, which shows that the restart
             // on frame 0 lifted the limit.
             if (f == 35) t.core->ColorStarted(true);
         },
         35, Result::Started},
        {"the other manager is destroyed before its start", nullptr,
         [](CameraStartWaitTest& t, int f) {
             if (f == 2) Engine::Object::DestroyImmediate(t.other);
         },
         2, Result::Gone},
        {"the other manager is disabled", nullptr,
         [](CameraStartWaitTest& t, int f) {
             if (f == 1) t.other->enabled(false);
         },
         1, Result::Gone},
        {"the other start never begins", nullptr, nullptr, CameraStartWait::NotBegunFrames, Result::NotBegun},
        {"an earlier success, then no new start", [](CameraStartWaitTest&) {
             StreamStartStatus::Begin(StartCamera::Color);
             // The start ended well, but ColorStarted was never set, so the wait sees no running
             // stream and no new start and ends after 30 frames.
             StreamStartStatus::End(StartCamera::Color, true);
         },
         nullptr, CameraStartWait::NotBegunFrames, Result::NotBegun},
        {"a start under way has no time limit", nullptr,
         [](CameraStartWaitTest&, int f) {
             // The start begins before frame 30, so the limit no longer applies and the wait is
             // still open after frame 40.
             if (f == 5) StreamStartStatus::Begin(StartCamera::Color);
         },
         -1, Result::Waiting},
        {"the core manager goes", nullptr,
         [](CameraStartWaitTest& t, int f) {
             // A missing core manager is tested for before anything about the other camera, so the
             // result is NoCore although the colour start has not begun either.
             if (f == 4) Engine::Object::DestroyImmediate(t.core);
         },
         4, Result::NoCore},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before) c.before(*this);
        CameraStartWait wait(StartCamera::Color);
        // Calling an empty std::function would throw, so cases without a step are skipped here.
        EXPECT_EQ(FramesUntilDone(wait, [&](int f) { if (c.step) c.step(*this, f); }), c.frames);
        EXPECT_EQ(wait.result(), c.result);
        EXPECT_EQ(wait.OtherStarted(), c.result == Result::Started);

        // A fresh scene for the next case.
        Engine::Object::DestroyImmediate(sdk);
        // The new core manager has no started flag and Attach clears the history, so no case sees
        // the one before. It also renews pointers to objects that a case destroyed.
        sdk = Engine::GameObject::Create("SDK");
        core = sdk->AddComponent<VantrixManager>();
        core->permissionCheckPauseMs = 0;
        other = sdk->AddComponent<OtherCamera>();
        StreamStartStatus::Attach(StartCamera::Color, other);
    }
}

TEST_F(CameraStartWaitTest, TheGiveUpLineNamesTheReason) {
    StreamStartStatus::Begin(StartCamera::Color);
    StreamStartStatus::End(StartCamera::Color, false);
    CameraStartWait failed(StartCamera::Color);
    // The failure is older than the wait, so it counts only after one more frame.
    player.Step();
    // The predicate has to run once before GiveUpLine is asked, because the result is written only
    // there.
    ASSERT_TRUE(failed.Done()());
    EXPECT_EQ(failed.GiveUpLine("Tof"), "Color did not start; the Tof start ends without starting");

    // Nothing is attached for the ToF camera, so the wait ends as Gone on its first check, long
    // before the frame limit.
    CameraStartWait gone(StartCamera::Tof);
    ASSERT_TRUE(gone.Done()()) << "no ToF manager registered";
    EXPECT_EQ(gone.GiveUpLine("Color"),
              "Tof did not start (its manager is gone or disabled); the Color start ends without starting");
}

TEST_F(CameraStartWaitTest, ANewManagerStartsWithoutHistoryAndAnotherCannotUnregisterIt) {
    StreamStartStatus::Begin(StartCamera::Color);
    EXPECT_EQ(StreamStartStatus::Attempts(StartCamera::Color), 1u);
    auto* second = sdk->AddComponent<OtherCamera>();
    StreamStartStatus::Detach(StartCamera::Color, second);
    EXPECT_TRUE(StreamStartStatus::Present(StartCamera::Color)) << "not the registered one";
    // Attaching another component replaces the registered one and sets attempts and outcome back.
    StreamStartStatus::Attach(StartCamera::Color, second);
    EXPECT_EQ(StreamStartStatus::Outcome(StartCamera::Color), StartOutcome::None);
    EXPECT_EQ(StreamStartStatus::Attempts(StartCamera::Color), 0u);
    // End without a Begin before it is ignored, so a late report cannot give the new manager an
    // outcome.
    StreamStartStatus::End(StartCamera::Color, true);
    EXPECT_EQ(StreamStartStatus::Outcome(StartCamera::Color), StartOutcome::None) << "no start under way";
    // Destroying the registered component is enough for Present to turn false; no Detach is
    // needed.
    Engine::Object::DestroyImmediate(second);
    EXPECT_FALSE(StreamStartStatus::Present(StartCamera::Color));
}

}  // namespace
}  // namespace Vantrix::V0
