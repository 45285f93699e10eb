/*
 * Tests the gesture hub in two settings. The first fixture announces results straight through the
 * static event and steps the player, so that the late update dispatches them; it checks slots,
 * registration and the start and close rules. The second runs a hand manager on a simulated phone
 * stream and replaces each frame's record with one chosen by the test, to check world points,
 * short records and access from several threads. Both clear the static event before and after each
 * test, since it outlives the hub and the fixture.
 */
#include "app/sdkfacade/HandGestureEventsHandle.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "engine/scene/testing/SceneTestKit.h"
#include "sdk/hand/IPreProcessHandData.h"
#include "sdk/testing/StreamPhone.h"

namespace KvApp::SDK::HandEvent {
namespace {

using Engine::Vector3;
using Vantrix::V0::Hand::GestureIndexCount;
using Vantrix::V0::Hand::GestureName;
using Vantrix::V0::Hand::RecognizeResultProperty;
using Vantrix::V0::Hand::VantrixHandManager;

// Names the listeners that heard each dispatch.
struct Heard {
    // In call order, so comparing the whole vector also checks the order in which listeners of one
    // slot are called.
    std::vector<std::string> names;
    std::map<std::string, GestureHand> hands;
    void Listen(HandGestureEventsHandle& hub, GestureIndex gesture, const std::string& name) {
        // Captures this, so the Heard object must outlive every dispatch that can reach its
        // listeners; the name is captured by value.
        hub.AddGestureListener(GestureCallback([this, name](GestureResultProperty, GestureHand hand) {
                                   names.push_back(name);
                                   hands[name] = hand;
                               }),
                               gesture);
    }
};

class GestureHubTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        VantrixHandManager::OnGestureEstimated.Clear();
        hub = Engine::GameObject::Create("SDK")->AddComponent<HandGestureEventsHandle>();
        // Gesture dispatch uses no hand points, so these tests need no camera.
        hub->Init(nullptr);
    }
    void TearDown() override {
        VantrixHandManager::OnGestureEstimated.Clear();
        PlayerTest::TearDown();
    }
    // Fires the event with a null sender and so needs no hand manager. A subscribed hub only
    // stores the result here; listeners run in the next player.Step().
    void Announce(GestureIndex gesture, GestureHand hand = GestureHand::RightHand) {
        VantrixHandManager::OnGestureEstimated(nullptr, GestureResultProperty{hand, gesture, true, false});
    }
    HandGestureEventsHandle* hub = nullptr;
};

// One listener per gesture slot, and a SnapFinger listener registered after the AirTap and Bloom
// ones: each announced gesture reaches the listeners of its slot, a snap listener also hears air
// taps and blooms, None and ReverseSwipe reach nobody.
TEST_F(GestureHubTest, EachGestureCallsTheListenersOfItsSlot) {
    Heard heard;
    for (int g = 1; g <= 23; ++g) {
        const auto gesture = static_cast<GestureIndex>(g);
        // The snap listener gets its own name, so it can be told apart when it turns up beside
        // AirTap or Bloom.
        if (gesture != GestureIndex::SnapFinger) heard.Listen(*hub, gesture, GestureName(gesture));
        else heard.Listen(*hub, gesture, "Snap");
    }
    hub->StartStream();
    // Lists only the exceptions. A gesture not found here must reach just the listener carrying
    // its own name: Punch gives {"Punch"}.
    const std::map<GestureIndex, std::vector<std::string>> special = {
        {GestureIndex::None, {}},
        {GestureIndex::AirTap, {"AirTap", "Snap"}},
        {GestureIndex::Bloom, {"Bloom", "Snap"}},
        {GestureIndex::SnapFinger, {"Snap"}},
        {GestureIndex::ReverseSwipe, {}},
    };
    // Starts at 0 and runs over the whole enumeration, so that gestures without a slot are
    // announced as well.
    for (int g = 0; g < GestureIndexCount; ++g) {
        const auto gesture = static_cast<GestureIndex>(g);
        SCOPED_TRACE(GestureName(gesture));
        const auto it = special.find(gesture);
        const std::vector<std::string> expected =
            it != special.end() ? it->second : std::vector<std::string>{GestureName(gesture)};
        heard.names.clear();
        Announce(gesture, GestureHand::LeftHand);
        EXPECT_TRUE(heard.names.empty()) << "called in the late update, not in the announcement";
        player.Step();
        EXPECT_EQ(heard.names, expected);
        for (const auto& name : expected) EXPECT_EQ(heard.hands[name], GestureHand::LeftHand);
        heard.names.clear();
        // Nothing was announced since the last step, so a second call could only come from a
        // result left in the inbox.
        player.Step();
        EXPECT_TRUE(heard.names.empty()) << "a result is dispatched once";
    }
}

TEST_F(GestureHubTest, RegistrationsAndWhenResultsAreDispatched) {
    Heard heard;
    heard.Listen(*hub, GestureIndex::SnapFinger, "Snap");
    heard.Listen(*hub, GestureIndex::Punch, "Punch");
    // ReverseSwipe has no slot, so this registration must fail with the error checked next.
    heard.Listen(*hub, GestureIndex::ReverseSwipe, "Reverse");
    EXPECT_TRUE(console.ContainsError("The parameter you passed in GestureIndex is incorrect"));
    EXPECT_TRUE(console.Contains("AddGestureListener: SnapFinger    _gestureBack: GestureCallback"));
    for (GestureIndex g : {GestureIndex::AirTap, GestureIndex::Bloom, GestureIndex::SnapFinger})
        EXPECT_EQ(hub->GestureSlot(g)->Count(), 1u);

    // Without a subscription the result never enters the inbox: it is lost, not kept for the later
    // start.
    Announce(GestureIndex::Punch);
    player.Step();
    EXPECT_TRUE(heard.names.empty()) << "not started: not subscribed";
    hub->StartStream();
    // Here the hub is subscribed, so the result is stored. Closing stops the dispatch but doesn't
    // empty the inbox, and the restart below delivers it.
    Announce(GestureIndex::Punch);
    hub->CloseStream();
    player.Step();
    EXPECT_TRUE(heard.names.empty()) << "closed before the dispatch";
    hub->StartStream();
    player.Step();
    EXPECT_EQ(heard.names, std::vector<std::string>{"Punch"}) << "the pending result, after the next start";

    heard.names.clear();
    // Two results within one frame share the single inbox place, so Punch is overwritten before
    // the step and its listener stays silent.
    Announce(GestureIndex::Punch, GestureHand::LeftHand);
    Announce(GestureIndex::SnapFinger, GestureHand::RightHand);
    player.Step();
    EXPECT_EQ(heard.names, std::vector<std::string>{"Snap"}) << "the result stored last wins";

    // Removing by the same identity: a copy of the listener delegate.
    GestureCallback tap([&](GestureResultProperty, GestureHand) { heard.names.push_back("Tap"); });
    hub->AddGestureListener(tap, GestureIndex::SnapFinger);
    hub->RemoveGestureListener(tap, GestureIndex::SnapFinger);
    // The count of one is the "Snap" listener from the start of the test; the tap listener must be
    // gone from all three slots.
    for (GestureIndex g : {GestureIndex::AirTap, GestureIndex::Bloom, GestureIndex::SnapFinger})
        EXPECT_EQ(hub->GestureSlot(g)->Count(), 1u) << GestureName(g);

    hub->CloseStream();
    heard.names.clear();
    Announce(GestureIndex::Punch);
    player.Step();
    EXPECT_TRUE(heard.names.empty());
    // Two starts and two closes balance out, so the hub has no subscription left on the event.
    EXPECT_EQ(VantrixHandManager::OnGestureEstimated.Count(), 0u);
}

// The hub on the simulated phone's hand stream: hand frames arrive on the framework's thread; a
// pre-processor gives each frame the record of the case.
class HubHandDataTest : public Vantrix::V0::Testing::StreamPhone, public Vantrix::V0::Hand::IPreProcessHandData {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        VantrixHandManager::OnGestureEstimated.Clear();
        WriteProfile(Vantrix::V0::CameraStartOrder::Default);
        MakeCore()->Stream();
        hands = Add<VantrixHandManager>();
        hands->RegisterHandPreProcessing(this);
        hands->StartStream();
        player.Step();
        tof = Vantrix::V0::VantrixManager::Instance()->QuillbexCore().OpenStream("vantrix_tof_camera2_stream");
        tof->Start();
        auto* cameraObject = Engine::GameObject::Create("AR Camera");
        camera = cameraObject->AddComponent<Engine::Camera>();
        // The camera is moved but not turned, so a world point is the axis-swapped hand point plus
        // (1, 2, 3).
        cameraObject->transform().position(Vector3(1, 2, 3));
        hub = Engine::GameObject::Create("Hub")->AddComponent<HandGestureEventsHandle>();
        hub->Init(camera);
    }
    void TearDown() override {
        // The manager holds this fixture as its pre-processor, so it has to let go before the
        // fixture is destroyed.
        hands->UnregisterHandPreProcessing(this);
        hands->StopStream();
        tof->Dispose();
        VantrixHandManager::OnGestureEstimated.Clear();
        StreamPhone::TearDown();
    }
    // Ignores the record decoded from the frame and returns the one set by Deliver. The lock is
    // needed because frames are processed on the framework's thread.
    RecognizeResultProperty ParseHandData(RecognizeResultProperty) override {
        std::lock_guard lock(mutex);
        return next;
    }
    void Deliver(RecognizeResultProperty record) {
        {
            // The inner block releases the mutex before Pump. ParseHandData takes the same lock,
            // so holding it while waiting for the frame could deadlock.
            std::lock_guard lock(mutex);
            next = std::move(record);
        }
        Pump("vantrix_hand_camera2_tflite_stream");
    }
    static RecognizeResultProperty::Points Points(std::size_t count, Vector3 base) {
        std::vector<Vector3> p(count);
        // Spaces the points 0.01 apart along x, so that a wrong index shows in the result: point 6
        // lies 0.06 from the base.
        for (std::size_t i = 0; i < count; ++i) p[i] = base + Vector3(0.01f * i, 0, 0);
        return std::make_shared<const std::vector<Vector3>>(std::move(p));
    }

    std::mutex mutex;
    RecognizeResultProperty next;
    VantrixHandManager* hands = nullptr;
    std::shared_ptr<Quillbex::Stream> tof;
    Engine::Camera* camera = nullptr;
    HandGestureEventsHandle* hub = nullptr;
};

TEST_F(HubHandDataTest, AShortHandRecordCountsAsNoHandData) {
    RecognizeResultProperty full;
    full.handStatus = HandStatus::RightHand;
    full.featurePointsRight = Points(19, Vector3(0.1f, 0.2f, 0.5f));
    Deliver(full);
    ASSERT_TRUE(hands->GetHandData());
    const Vector3 tip = hub->HandTipPos();
    // (x, y, z) of the depth camera maps to (y, -x, z) under the AR camera, then up by 0.01.
    EXPECT_NEAR(tip.x, 1 + 0.2f, 1e-5);
    // The fingertip is point 6, so its x is 0.1 + 0.06 = 0.16. Negated it becomes the local y: 2 -
    // 0.16 + 0.01 = 1.85.
    EXPECT_NEAR(tip.y, 2 - (0.1f + 0.06f) + 0.01f, 1e-5);
    EXPECT_NEAR(tip.z, 3 + 0.5f, 1e-5);
    // A copy on purpose: a reference would follow the hub's array, and the comparison below would
    // then always hold.
    const std::vector<Vector3> before = hub->HandPoints();
    ASSERT_EQ(before.size(), 19u);

    struct Case {
        const char* what;
        HandStatus status;
        std::size_t right, left;
    };
    // Each case leaves the hand named by the status with fewer than 19 points. Where the other
    // hand has all 19, the hub must not fall back to it.
    const Case cases[] = {
        {"right hand, empty arrays", HandStatus::RightHand, 0, 0},
        {"right hand, 13 points", HandStatus::RightHand, 13, 19},
        {"left hand, empty left array", HandStatus::LeftHand, 19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecognizeResultProperty shortRecord;
        shortRecord.handStatus = c.status;
        shortRecord.featurePointsRight = Points(c.right, Vector3(0.3f, 0.3f, 0.3f));
        shortRecord.featurePointsLeft = Points(c.left, Vector3(0.3f, 0.3f, 0.3f));
        Deliver(shortRecord);
        // Has to come before the point queries, because it caches the status that picks the hand.
        // Without it the left-hand case would still read the 19 right-hand points and return a tip
        // that isn't zero.
        EXPECT_EQ(hub->CurHandStatus(), c.status);
        EXPECT_EQ(hub->HandTipPos(), Vector3::zero());
        EXPECT_EQ(hub->HandCenterPos(), Vector3::zero());
        EXPECT_EQ(hub->HandPoints(), before) << "the last computed points stay";
        const HandState palm = hub->CurHandNormal();
        EXPECT_EQ(palm.facing, PalmFacing::NoHand);
        EXPECT_EQ(palm.normal, Vector3::zero());
    }
}

// Frames arrive freely on the framework's thread and gesture results are announced from another
// thread while the main thread reads the hub and dispatches.
TEST_F(HubHandDataTest, FramesAndResultsArriveFromOtherThreads) {
    // A plain int is enough: the listener runs only inside player.Step(), on the main thread, and
    // the other threads merely publish results.
    int heard = 0;
    hub->AddGestureListener(GestureCallback([&](GestureResultProperty, GestureHand) { ++heard; }), GestureIndex::Punch);
    hub->StartStream();
    std::thread frames([&] {
        for (int i = 0; i < 200; ++i) {
            RecognizeResultProperty r;
            r.handStatus = i % 2 ? HandStatus::LeftHand : HandStatus::RightHand;
            // Every third frame has an empty right array, and the status alternates, so the reader
            // meets full right, full left and short right records (i = 2, 1 and 0).
            r.featurePointsRight = Points(i % 3 ? 19 : 0, Vector3(0.1f, 0, 0.4f));
            r.featurePointsLeft = Points(19, Vector3(-0.1f, 0, 0.4f));
            Deliver(r);
        }
    });
    std::thread results([&] {
        for (int i = 0; i < 200; ++i)
            hub->OnGestureResult(nullptr, GestureResultProperty{GestureHand::RightHand, GestureIndex::Punch, true, false});
    });
    for (int i = 0; i < 100; ++i) {
        hub->CurHandStatus();
        hub->HandTipPos();
        hub->CurHandNormal();
        hub->HandPoints();
        player.Step();
    }
    frames.join();
    results.join();
    // With both threads joined, a result that is still waiting is dispatched here, so at least one
    // call is certain however the threads were scheduled.
    player.Step();
    EXPECT_GE(heard, 1);
    // 100 steps in the loop and one after the joins make 101 dispatches at most, although 200
    // results were published.
    EXPECT_LE(heard, 101) << "at most one dispatch per frame";
}

}  // namespace
}  // namespace KvApp::SDK::HandEvent
