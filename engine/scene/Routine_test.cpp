/*
 * Checks when routines resume, how they end and who is told, by running small coroutines on a
 * booted player and comparing a log. Host's callbacks record the current part of the frame in
 * gPhase, and Note stamps each entry with the frame number and that phase. Cleanup objects inside
 * the coroutines log when a frame's locals are destroyed. Both globals are shared by all the
 * tests, so they are reset before each one.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/runtime/Time.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;

std::string gPhase;
std::vector<std::string> gLog;

// Gives for example "3:update": frame 3, with Update as the last Host callback to have run.
std::string Now() { return std::to_string(Time::frameCount()) + ":" + gPhase; }
void Note(const std::string& what) { gLog.push_back(what + " " + Now()); }

// Marks which part of the frame ran last, so a resumed routine can tell where it is.
class Host : public Component {
protected:
    void Update() override { gPhase = "update"; }
    void LateUpdate() override { gPhase = "late"; }
    void OnEndOfFrame() override { gPhase = "eof"; }
};

// Placed in a coroutine body, it shows when the frame is unwound or destroyed. It logs nothing if
// the body never began.
struct Cleanup {
    std::string name;
    ~Cleanup() { gLog.push_back(name + " cleanup"); }
};

// The wait is taken by value, so it lives in the coroutine frame and not in a caller's temporary
// that is gone by the time the routine resumes.
template <class W>
Routine AwaitOnce(W wait) {
    Note("begin");
    co_await std::move(wait);
    Note("end");
}

Routine Forever(std::string name) {
    Cleanup guard{name};
    for (;;) co_await WaitForNextFrame{};
}

Routine Child(int frames) {
    co_await WaitForFrames{frames};
    Note("child done");
}

// Awaits the same child in two ways: directly as a Routine, or through the handle of a routine
// started on the host.
Routine Parent(Host* host, bool direct) {
    if (direct)
        co_await Child(2);
    else
        co_await host->StartCoroutine(Child(2));
    Note("parent resumed");
}

Routine AwaitHandle(Coroutine* other) {
    co_await *other;
    Note("waiter resumed");
}

Routine ThrowAfterAFrame() {
    Cleanup guard{"thrower"};
    co_await WaitForNextFrame{};
    throw std::runtime_error("boom");
}

Routine DestroyOwner(Host* host) {
    Cleanup guard{"self-destroyer"};
    Object::DestroyImmediate(host);
    Note("still running");
    co_await WaitForNextFrame{};
    Note("never");
}

// Takes a pointer because the handle is assigned only after StartCoroutine returns; the first wait
// makes sure it is set before it is read.
Routine StopSelf(Host* host, Coroutine* self) {
    co_await WaitForNextFrame{};
    host->StopCoroutine(*self);
    Note("runs to the next wait");
    co_await WaitForNextFrame{};
    Note("never");
}

class RoutineTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        gLog.clear();
        gPhase = "boot";
        object = GameObject::Create("H");
        host = object->AddComponent<Host>();
    }
    void TearDown() override {
        // The base goes first, so clean-up entries written while it tears down are cleared as
        // well.
        PlayerTest::TearDown();
        gLog.clear();
    }
    GameObject* object = nullptr;
    Host* host = nullptr;
};

TEST_F(RoutineTest, EachWaitResumesAtItsPointOfTheFrame) {
    struct Case {
        const char* what;
        float timeScale;
        std::function<Routine()> make;
        const char* end;
    };
    // The end strings pin both frame and phase. "1:late" means the end-of-frame resume comes after
    // LateUpdate but before Host's OnEndOfFrame sets "eof". At half speed 0.1 scaled seconds take
    // 6 frames instead of 3, while real seconds still take 3. Waits already satisfied end at
    // "0:boot", inside StartCoroutine.
    const Case cases[] = {
        {"next frame", 1, [] { return AwaitOnce(WaitForNextFrame{}); }, "end 1:update"},
        {"three frames", 1, [] { return AwaitOnce(WaitForFrames{3}); }, "end 3:update"},
        {"zero frames", 1, [] { return AwaitOnce(WaitForFrames{0}); }, "end 0:boot"},
        {"end of frame", 1, [] { return AwaitOnce(WaitForEndOfFrame{}); }, "end 1:late"},
        {"seconds", 1, [] { return AwaitOnce(WaitForSeconds{0.1f}); }, "end 3:update"},
        {"seconds at half speed", 0.5f, [] { return AwaitOnce(WaitForSeconds{0.1f}); },
         "end 6:update"},
        {"real seconds at half speed", 0.5f, [] { return AwaitOnce(WaitForSecondsRealtime{0.1f}); },
         "end 3:update"},
        {"until", 1, [] { return AwaitOnce(WaitUntil{[] { return Time::frameCount() >= 4; }}); },
         "end 4:update"},
        {"until, already true", 1, [] { return AwaitOnce(WaitUntil{[] { return true; }}); },
         "end 0:boot"},
        {"while", 1, [] { return AwaitOnce(WaitWhile{[] { return Time::frameCount() < 2; }}); },
         "end 2:update"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh boot for each case puts the frame count back to 0, which the expected strings
        // rely on.
        player.Quit();
        ASSERT_TRUE(player.Boot());
        gLog.clear();
        gPhase = "boot";
        Time::timeScale(c.timeScale);
        Host* h = GameObject::Create("H")->AddComponent<Host>();
        h->StartCoroutine(c.make());
        ASSERT_FALSE(gLog.empty());  // the first step ran inside the call
        EXPECT_EQ(gLog.front(), "begin 0:boot");
        // Runs past the latest expected end, frame 6, so a routine that resumed twice would add an
        // entry and fail the match.
        player.RunFrames(8);
        EXPECT_THAT(gLog, ElementsAre("begin 0:boot", c.end));
    }
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    for (bool direct : {true, false}) {
        SCOPED_TRACE(direct ? "co_await Routine" : "co_await StartCoroutine");
        gLog.clear();
        int start = Time::frameCount();
        Coroutine parent = host->StartCoroutine(Parent(host, direct));
        player.RunFrames(3);
        // The child and its parent share one stamp: finishing the child steps the parent at once,
        // without waiting for another frame.
        std::string at = std::to_string(start + 2) + ":update";
        EXPECT_THAT(gLog, ElementsAre("child done " + at, "parent resumed " + at));
        EXPECT_FALSE(parent.IsRunning());
    }
}

TEST_F(RoutineTest, StopByHandleRunsCleanUpAndWakesWaitersNextFrame) {
    Coroutine forever = host->StartCoroutine(Forever("forever"));
    Coroutine waiter = host->StartCoroutine(AwaitHandle(&forever));
    player.RunFrames(2);
    EXPECT_TRUE(forever.IsRunning());
    EXPECT_TRUE(gLog.empty());
    host->StopCoroutine(forever);
    EXPECT_THAT(gLog, ElementsAre("forever cleanup"));  // at once
    EXPECT_FALSE(forever.IsRunning());
    EXPECT_TRUE(waiter.IsRunning());
    // Stopping only marked the waiter Ready. Two frames have run, so this step is frame 3 and its
    // update pass resumes it.
    player.Step();
    EXPECT_THAT(gLog, ElementsAre("forever cleanup", "waiter resumed 3:update"));
    host->StopCoroutine(forever);  // already ended: nothing happens
}

TEST_F(RoutineTest, TheOwnersEndStopsItsRoutines) {
    struct Case {
        const char* what;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"destroyed now", [this] { Object::DestroyImmediate(host); }},
        {"object destroyed now", [this] { Object::DestroyImmediate(object); }},
        {"object deactivated", [this] { object->SetActive(false); }},
        {"destroyed at end of frame",
         [this] {
             Object::Destroy(host);
             player.Step();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new owner because the one before was destroyed or deactivated; the
        // lambdas read these members through this and so see the new ones.
        object = GameObject::Create("H");
        host = object->AddComponent<Host>();
        gLog.clear();
        Coroutine r = host->StartCoroutine(Forever("owned"));
        player.Step();
        c.end();
        EXPECT_THAT(gLog, ElementsAre("owned cleanup"));
        EXPECT_FALSE(r.IsRunning());
        // One more frame shows that the clean-up does not run a second time.
        player.Step();
        EXPECT_THAT(gLog, ElementsAre("owned cleanup"));
    }
}

TEST_F(RoutineTest, AnExceptionEndsOnlyItsRoutine) {
    Coroutine thrower = host->StartCoroutine(ThrowAfterAFrame());
    Coroutine waiter = host->StartCoroutine(AwaitHandle(&thrower));
    Coroutine other = host->StartCoroutine(Forever("other"));
    player.RunFrames(2);
    EXPECT_FALSE(thrower.IsRunning());
    EXPECT_TRUE(other.IsRunning());
    // Unwinding the throwing body logs its clean-up first; the failed routine then counts as
    // completed, so its waiter resumes in the same frame 1.
    EXPECT_THAT(gLog, ElementsAre("thrower cleanup", "waiter resumed 1:update"));
    EXPECT_FALSE(waiter.IsRunning());
    EXPECT_TRUE(console.ContainsError(
        "Exception in coroutine of Engine::(anonymous namespace)::Host on \"H\": boom"));
}

TEST_F(RoutineTest, ARoutineThatEndsItsOwnerRunsToItsNextWait) {
    Coroutine r = host->StartCoroutine(DestroyOwner(host));
    // The owner goes while the routine is on the stack, so the stop is deferred: the body runs on
    // to its co_await, and only then is the frame destroyed. All of this happens within
    // StartCoroutine.
    EXPECT_THAT(gLog, ElementsAre("still running 0:boot", "self-destroyer cleanup"));
    EXPECT_FALSE(r.IsRunning());

    Host* second = GameObject::Create("S")->AddComponent<Host>();
    gLog.clear();
    Coroutine self;
    self = second->StartCoroutine(StopSelf(second, &self));
    player.RunFrames(3);
    EXPECT_THAT(gLog, ElementsAre("runs to the next wait 1:update"));
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, AnInactiveObjectCannotStartRoutines) {
    object->SetActive(false);
    Coroutine r = host->StartCoroutine(Forever("refused"));
    EXPECT_FALSE(r.IsRunning());
    EXPECT_THAT(gLog, ElementsAre());  // the body never began, so no clean-up either
    EXPECT_TRUE(console.ContainsError(
        "Coroutine couldn't be started because the game object \"H\" is inactive."));
}

}  // namespace
}  // namespace Engine
