/*
 * Drives VantrixManager on a simulated phone and checks the core stream's start, the camera
 * permission wait, pause and return, the property caches and the sub-managers. The stream opens on
 * the first frame step or the first Stream() call, so tests set the manager's fields between
 * MakeManager and that point. Results come from the manager's getters, the console lines and
 * standIn, which counts framework calls and can refuse the open or give a fixed reply. Cache ages
 * come from the seconds passed to player.Step, not from real waiting.
 */
#include "sdk/core/VantrixManager.h"

#include <gtest/gtest.h>

#include "engine/android/Permission.h"
#include "engine/core/DeviceFiles.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "sdk/testing/SimulatedPhone.h"

namespace Vantrix::V0 {
namespace {

using Platform::Android::PermissionScript;

class CoreManagerTest : public Testing::SimulatedPhone {
protected:
    // A pause of 0 keeps the permission wait from sleeping; the default 3000 checks would
    // otherwise take about 30 s. Setting it here is early enough because adding the component does
    // not start the wait.
    VantrixManager* MakeManager() {
        auto* go = Engine::GameObject::Create("VantrixManager");
        auto* m = go->AddComponent<VantrixManager>();
        m->permissionCheckPauseMs = 0;
        return m;
    }
    // Replaces the camera entry and installs the whole config again, so call it before the manager
    // opens its stream. The count matters to GrantedAfterRequest; the refusing scripts leave it at
    // 0.
    void SetCameraPermission(PermissionScript script, int checksUntilGranted = 0) {
        androidConfig.permissions[std::string(Engine::Android::Permission::Camera)] = {
            script, checksUntilGranted};
        InstallAndroid(androidConfig);
    }
};

TEST_F(CoreManagerTest, FirstFrameRunsTheOpeningChainAndWritesCapabilityAndScreen) {
    VantrixManager* m = MakeManager();
    player.Step();
    ASSERT_TRUE(m->Stream());
    EXPECT_TRUE(console.Contains("We have permissions"));
    EXPECT_TRUE(console.Contains("Model name is KV-P1"));
    EXPECT_EQ(m->GetConfigSource(), ConfigSource::Default);
    std::string cache = Engine::Application::temporaryCachePath() + "/Vantrix";
    // Compared as one string, so the order of the four folders counts, not just their presence.
    EXPECT_EQ(standIn->FileSearchPath(),
              "/data/data/" + Engine::Application::identifier() + "/lib:" +
                  Engine::Application::nativeLibraryDir() + ":" + cache + ":" +
                  Engine::Application::persistentDataPath() + "/recordings");
    EXPECT_TRUE(Engine::DeviceFiles::Exists(cache + "/quillbex.xml"));

    // The framework holds what the manager wrote: the device profile and the screen code.
    auto capability = m->GetProperty<DeviceCapabilityProperty>();
    EXPECT_EQ(capability->modelGroupName, "gx1");
    EXPECT_NE(capability->deviceAttributesString->find("gx1_v1.0.0"), std::string::npos);
    EXPECT_EQ(m->CameraStartOrder(), CameraStartOrder::DepthToColor);
    EXPECT_TRUE(console.Contains("Camera start order is DepthToColor"));
    // 270 goes with portrait, which has screen code 1 in the orientation event test;
    // LandscapeRight, code 4, gives 180 there.
    EXPECT_EQ(m->GetScreenOrientation(), 270) << "the portrait screen was pushed";
}

// Requests fall on failed checks 101 and 202. The countdown of 150 starts with the first request,
// so the wait ends at about check 251: past the second request and short of a third at 303.
TEST_F(CoreManagerTest, PermissionIsAskedOnEveryHundredAndFirstFailedCheck) {
    SetCameraPermission(PermissionScript::GrantedAfterRequest, 150);
    VantrixManager* m = MakeManager();
    ASSERT_TRUE(m->Stream());
    EXPECT_EQ(android->RequestCount(Engine::Android::Permission::Camera), 2)
        << "asked on the 101st failed check and again 101 checks later";
    EXPECT_EQ(console.Count("Ask again"), 2u);
    EXPECT_TRUE(console.Contains("We have permissions"));
}

// Stream() returns while the dialog's pause and return are still to come, so they reach the
// manager after both streams are marked as started. Taken for a real pause, they would clear both
// flags and set WasPaused.
TEST_F(CoreManagerTest, ThePermissionDialogsTripToTheBackgroundIsNoPause) {
    SetCameraPermission(PermissionScript::GrantedAfterRequest, 5);
    VantrixManager* m = MakeManager();
    ASSERT_TRUE(m->Stream());
    ASSERT_EQ(android->RequestCount(Engine::Android::Permission::Camera), 1);
    m->TofStarted(true);
    m->ColorStarted(true);
    player.Step();  // the dialog's pause and return arrive now
    EXPECT_FALSE(m->WasPaused());
    EXPECT_TRUE(m->TofStarted()) << "the dialog's pause is not treated as one";
    // Both flags are still set, so this pause meets the condition for WasPaused. It also shows
    // that the manager ignores the dialog's trip alone and not the pauses after it.
    player.Pause();  // the next pause is a real one
    EXPECT_TRUE(m->WasPaused());
    player.Resume();
}

// Both kinds of refusal end alike: Stream() gives null once permissionMaxChecks is used up, and
// stays null. The limit has to be set before the first Stream() call, which runs the whole wait.
TEST_F(CoreManagerTest, RefusedPermissionEndsTheWaitAsAStreamOpenFailure) {
    for (auto script : {PermissionScript::Refused, PermissionScript::RefusedForGood}) {
        SCOPED_TRACE(static_cast<int>(script));
        SetCameraPermission(script);
        VantrixManager* m = MakeManager();
        m->permissionMaxChecks = 350;
        console.Clear();
        EXPECT_EQ(m->Stream(), nullptr);
        EXPECT_EQ(console.Count("the camera permission was not granted after 350 checks"), 1u);
        // Said where a user sees it, whatever the SDK's log level.
        EXPECT_EQ(
            console.Count("[VantrixManager] the camera permission (android.permission.CAMERA) "
                          "is missing: the SDK asks for it and waits up to 0 s (350 checks)"),
            1u);
        // The seconds in the text are checks times pause, here 350 times 0 ms.
        EXPECT_EQ(console.Count("[VantrixManager] the camera permission was not granted after 0 s "
                                "(350 checks): the SDK runs without its core stream"),
                  1u);
        EXPECT_EQ(m->Stream(), nullptr);
        player.Step();
        // The two matches are the two different messages checked above, both from the first call.
        // A retry by the second Stream() or by the frame step would raise the count.
        EXPECT_EQ(console.Count("not granted after"), 2u) << "no second try";
        // This round's manager goes before the next round makes its own, so the two never run side
        // by side.
        Engine::Object::DestroyImmediate(&m->gameObject());
    }
}

// The hook passes the dialog's trip on to the player as a pause and a return. The wait itself runs
// inside Stream(); the clean-up that the trip causes falls in the frame steps after it.
TEST_F(CoreManagerTest, APermissionWaitGivesOneTripToTheBackgroundAndOneCleanUp) {
    SetCameraPermission(PermissionScript::Refused);
    std::vector<bool> trips;
    android->SetPauseHook([&](bool paused) {
        trips.push_back(paused);
        paused ? player.Pause() : player.Resume();
    });
    VantrixManager* m = MakeManager();
    // The whole default wait, about 30 s at the default pause between checks (not slept here):
    // a request on every 101st check.
    ASSERT_EQ(m->permissionMaxChecks, 3000u);
    EXPECT_EQ(m->Stream(), nullptr);
    // 3000 / 101 is 29.7: the 29th request falls on check 2929, and a 30th would need check 3030.
    EXPECT_EQ(android->RequestCount(Engine::Android::Permission::Camera), 29);
    EXPECT_EQ(android->DialogCount(), 1) << "requests while the dialog shows are ignored";
    // Cleared after the wait, so the clean-up count below covers the five steps alone.
    console.Clear();
    const std::string xml = Engine::Application::temporaryCachePath() + "/Vantrix/quillbex.xml";
    for (int i = 0; i < 5; ++i) player.Step();
    EXPECT_EQ(trips, (std::vector<bool>{true, false})) << "one trip to the background and back";
    EXPECT_EQ(console.Count("[VantrixManager] cleanup start"), 1u);
    EXPECT_TRUE(Engine::DeviceFiles::Exists(xml)) << "copied again after the clean-up";
    EXPECT_FALSE(android->DialogShowing());
}

// A failed open is final for this manager: five frame steps and a further Stream() call leave a
// single log line.
TEST_F(CoreManagerTest, StreamOpenFailureIsLoggedOnceAndNeverRetried) {
    Quillbex::Testing::StandIn::Fault fault;
    fault.message = "no core stream here";
    standIn->RefuseOpen("vantrix_stream", &fault);
    VantrixManager* m = MakeManager();
    for (int i = 0; i < 5; ++i) player.Step();
    EXPECT_EQ(m->Stream(), nullptr);
    EXPECT_EQ(console.Count("no core stream here"), 1u);
    // Reading a property without a stream still gives a record with default values, not null, so
    // the result can be dereferenced.
    EXPECT_EQ(m->GetProperty<DeviceCapabilityProperty>()->modelGroupName, "")
        << "reads give a fresh record";
}

// WasPaused is set only if both streams ran at the moment of the pause; the second case shows that
// one is not enough. The started flags and the cache folder are cleared in all three cases.
TEST_F(CoreManagerTest, PauseAndReturn) {
    struct Case {
        bool tof, color, wasPaused;
    } cases[] = {{true, true, true}, {true, false, false}, {false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.tof) + std::to_string(c.color));
        VantrixManager* m = MakeManager();
        player.Step();
        std::string cache = Engine::Application::temporaryCachePath() + "/Vantrix";
        ASSERT_TRUE(Engine::DeviceFiles::Exists(cache + "/quillbex.xml"));
        m->TofStarted(c.tof);
        m->ColorStarted(c.color);
        player.Pause();
        EXPECT_EQ(m->WasPaused(), c.wasPaused);
        EXPECT_FALSE(m->TofStarted());
        EXPECT_FALSE(m->ColorStarted());
        EXPECT_TRUE(Engine::DeviceFiles::ListFiles(cache).empty()) << "cache folder cleaned";
        player.Resume();
        EXPECT_TRUE(Engine::DeviceFiles::Exists(cache + "/quillbex.xml")) << "copied again";
        player.Step();
        // Returning does not clear the mark by itself. In the first case it stays through the
        // return and through ToF starting alone, and drops once colour has started too; in the
        // other cases it is false throughout.
        EXPECT_EQ(m->WasPaused(), c.wasPaused) << "set until both streams run again";
        m->TofStarted(true);
        player.Step();
        EXPECT_EQ(m->WasPaused(), c.wasPaused);
        m->ColorStarted(true);
        player.Step();
        EXPECT_FALSE(m->WasPaused());
        Engine::Object::DestroyImmediate(&m->gameObject());
    }
}

// The event waits until the framework answers with the new code, while GetScreenOrientation
// follows the pushed value at once. A fixed stale reply holds the two apart, and removing it lets
// the event through.
TEST_F(CoreManagerTest, OrientationEventsComeOnlyWithTheFrameworksEcho) {
    std::vector<std::pair<int, int>> screen;
    auto handler = [&](std::int32_t before, std::int32_t now) { screen.emplace_back(before, now); };
    VantrixManager::OnScreenOrientationUpdated.Add(handler);
    VantrixManager* m = MakeManager();
    player.Step();
    ASSERT_EQ(screen.size(), 1u);
    EXPECT_EQ(screen[0], std::make_pair(0, 1)) << "previous code is the record's before the push";

    // The framework keeps answering the old codes: no event however long we wait.
    msgpack::sbuffer stale;
    msgpack::packer<msgpack::sbuffer> pk(stale);
    // The reply is a MessagePack map from field name to value. Screen code 1 repeats the portrait
    // code already reported, so the manager sees no change.
    pk.pack_map(2);
    pk.pack(std::string("deviceOrientation"));
    pk.pack(0);
    pk.pack(std::string("screenOrientation"));
    pk.pack(1);
    std::vector<std::uint8_t> bytes(stale.data(), stale.data() + stale.size());
    standIn->SetReply("kVantrixDeviceOrientationsKey", &bytes);
    Engine::Screen::orientation(Engine::ScreenOrientation::LandscapeRight);
    for (int i = 0; i < 10; ++i) player.Step();
    EXPECT_EQ(screen.size(), 1u);
    EXPECT_EQ(m->GetScreenOrientation(), 180) << "the rotation follows what was pushed";

    standIn->SetReply("kVantrixDeviceOrientationsKey", nullptr);
    player.Step(0.1);  // past the cache interval: the next read sees the echo
    ASSERT_EQ(screen.size(), 2u);
    EXPECT_EQ(screen[1], std::make_pair(1, 4));
    // The event is static and outlives the manager. Dispose drops its handlers, so the lambda,
    // which refers to this test's local list, cannot be called after the list is gone.
    m->Dispose();
    EXPECT_EQ(VantrixManager::OnScreenOrientationUpdated.Count(), 0u);
}

// Age counts from the last refresh, and a read refreshes only past 66 ms. Traced: at 66 ms the
// cache still serves; 1 ms later the age is 67 ms and the framework is read; 1.03 s later it is
// read again; 10 ms after that it is not. The 1.03 s row would fail if only the 30 ms beyond the
// full second were compared.
TEST_F(CoreManagerTest, OrientationCacheInterval) {
    VantrixManager* m = MakeManager();
    m->enabled(false);  // only this test's reads touch the cache
    ASSERT_TRUE(m->Stream());
    auto reads = [&] { return standIn->Calls("quillbex_stream_get_serialized_property"); };
    struct Step {
        double advance;  // seconds before the read
        bool refreshes;
    } steps[] = {{0.0, true}, {0.066, false}, {0.001, true}, {1.03, true}, {0.01, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.advance);
        if (s.advance > 0) player.Step(s.advance);
        auto before = reads();
        m->GetProperty<DeviceOrientationsProperty>();
        EXPECT_EQ(reads() - before, s.refreshes ? 1u : 0u);
    }
}

TEST_F(CoreManagerTest, WithoutConnectionOnlyTheUncachedReadsAndWritesStayAway) {
    VantrixManager* m = MakeManager();
    m->enabled(false);  // only this test's calls
    // The stream still opens with this flag off, so the checks below show the effect of the flag
    // and not of a missing stream.
    m->connectionExists = false;
    auto reads = [&] { return standIn->Calls("quillbex_stream_get_serialized_property"); };
    auto writes = [&] { return standIn->Calls("quillbex_stream_set_serialized_property"); };
    ASSERT_TRUE(m->Stream());
    // Taken after Stream(), so calls made while opening do not count.
    const auto r0 = reads(), w0 = writes();

    auto capability = std::make_shared<DeviceCapabilityProperty>();
    // Comparing the pointers shows that the very record passed in comes back.
    EXPECT_EQ(m->GetProperty(capability), capability) << "the caller's record, unread";
    m->SetProperty(std::make_shared<DeviceOrientationsProperty>());
    EXPECT_EQ(reads(), r0);
    EXPECT_EQ(writes(), w0);

    // The caches still come from the framework.
    m->GetProperty<DeviceOrientationsProperty>();
    EXPECT_EQ(reads(), r0 + 1) << "the orientation cache";
    m->GetProperty<CameraPoseProperty>();
    EXPECT_EQ(reads(), r0 + 2) << "the camera pose (Default mode reads it every time)";

    auto pose = std::make_shared<CameraPoseProperty>();
    pose->Position({1, 2, 3});
    m->SetProperty(pose);
    EXPECT_EQ(writes(), w0) << "a pose only becomes the cache";
}

// The platform set before the manager is made decides the run mode, so each half sets its own
// platform and makes its own manager.
TEST_F(CoreManagerTest, CameraPoseCacheInMultiNodeAndTrackingInDefault) {
    Engine::Application::SetPlatform(Engine::RuntimePlatform::WindowsEditor);
    VantrixManager* m = MakeManager();
    player.Step();
    ASSERT_EQ(m->RuntimeSettings()->runMode, RunMode::MultiNode);
    auto reads = [&] { return standIn->Calls("quillbex_stream_get_serialized_property"); };
    // Pointer equality tells a cached record from a fresh one: after 50 ms the same record
    // returns, after 50 + 20 = 70 ms a new one.
    auto first = m->GetProperty<CameraPoseProperty>();
    auto before = reads();
    player.Step(0.05);
    EXPECT_EQ(m->GetProperty<CameraPoseProperty>(), first) << "within 66 ms: the cache";
    EXPECT_EQ(reads(), before);
    player.Step(0.02);
    EXPECT_NE(m->GetProperty<CameraPoseProperty>(), first);
    EXPECT_EQ(reads(), before + 1);
    Engine::Object::DestroyImmediate(&m->gameObject());

    Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
    m = MakeManager();
    auto* tracker = Engine::GameObject::Create("Tracker");
    m->cameraPoseTracker = &tracker->transform();
    m->autoTrackCameraPose = true;
    // Lets the writes of the opening and of the first tracked pose happen before w0 is taken.
    player.Step();
    auto writes = [&] { return standIn->Calls("quillbex_stream_set_serialized_property"); };
    tracker->transform().position({0.001f, 0, 0});
    auto w0 = writes();
    player.Step();
    EXPECT_EQ(writes(), w0 + 1) << "a millimetre is pushed";
    // The change from the position just pushed is 5e-6, so the threshold for a push lies between
    // that and 1e-3.
    tracker->transform().position({0.001f + 5e-6f, 0, 0});
    player.Step();
    EXPECT_EQ(writes(), w0 + 1) << "5 micrometres are not";
    auto pose = std::make_shared<CameraPoseProperty>();
    // SetProperty keeps the record itself, not a copy, and tracking later writes into it. A caller
    // that holds on to the record sees its position change.
    m->SetProperty(pose);
    tracker->transform().position({1, 2, 3});
    player.Step();
    EXPECT_FLOAT_EQ(pose->Position().y, 2.0f) << "the caller's record became the cache";
}

// Logs each call as object name and action into a shared list, so the order across several
// sub-managers can be compared at once.
class CountingManager : public Engine::Component, public IStreamStoppable {
public:
    std::vector<std::string>* log = nullptr;
    void PauseStream() override { log->push_back(name() + ".Pause"); }
    void UnpauseStream() override { log->push_back(name() + ".Unpause"); }
    void Dispose() override { log->push_back(name() + ".Dispose"); }
};

TEST_F(CoreManagerTest, SubManagersInOrderAndNeverAfterTheyAreGone) {
    std::vector<std::string> log;
    VantrixManager* m = MakeManager();
    m->StopStreams();  // none registered: nothing happens
    auto make = [&](const char* name) {
        auto* c = Engine::GameObject::Create(name)->AddComponent<CountingManager>();
        c->log = &log;
        return c;
    };
    auto* a = make("A");
    auto* b = make("B");
    m->AddSubManager(a);
    m->AddSubManager(b);
    // It is not registered and its log is null, so a call on it would dereference null. Removing
    // it must leave A and B in place.
    CountingManager never;
    m->RemoveSubManager(&never);
    m->StopStreams();
    m->StartStreams();
    EXPECT_EQ(log, (std::vector<std::string>{"A.Pause", "B.Pause", "A.Unpause", "B.Unpause"}));
    log.clear();
    // A goes without being removed from the manager, which has to skip it from then on, since a
    // call through the old pointer would reach a destroyed object. Dispose comes from the
    // manager's own destruction: B logs it, while A, destroyed alone, does not.
    Engine::Object::DestroyImmediate(&a->gameObject());
    m->StopStreams();
    Engine::Object::DestroyImmediate(&m->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"B.Pause", "B.Dispose"}));
    EXPECT_TRUE(console.Contains("Vantrix.OnDestroy()"));
}

}  // namespace
}  // namespace Vantrix::V0
