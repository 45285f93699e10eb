/*
 * Checks when components receive their lifecycle calls: over normal frames, on enabling and
 * disabling, on destruction, on exceptions, and on pause and quit. Most tests attach Recorder
 * components, step the player by hand and compare the journal with an exact sequence. TakeJournal
 * also empties the journal, so each comparison covers just what happened since the previous one.
 * The last two tests cover use from other threads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::Recorder;

class LifecycleTest : public Testing::PlayerTest {};

TEST_F(LifecycleTest, CallsFollowTheFrameOrderWithStartBeforeTheFirstUpdate) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<Recorder>();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Awake", "A.OnEnable"));  // inside AddComponent
    // Start waits for the first frame and runs once, before Update; the second step below shows it
    // missing.
    player.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("A.Start", "A.Update", "A.LateUpdate", "A.OnEndOfFrame"));
    player.Step();
    EXPECT_THAT(TakeJournal(), ElementsAre("A.Update", "A.LateUpdate", "A.OnEndOfFrame"));
}

TEST_F(LifecycleTest, DisablingAndInactiveObjectsFollowTheEnabledState) {
    struct Step {
        const char* what;
        std::function<void(GameObject&, Recorder&)> act;
        std::vector<std::string> calls;  // during the action and the following frame
    };
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", &parent->transform());
    Recorder* r = child->AddComponent<Recorder>();
    // Uses up Awake, OnEnable and Start, so that the table begins with a component that has
    // already started.
    player.Step();
    TakeJournal();
    // The steps build on each other, so their order matters. The component runs only while both
    // its own flag and the parent's are on: after "disabled while inactive", reactivating the
    // parent makes no calls until the component is enabled too.
    Step steps[] = {
        {"disable", [](GameObject&, Recorder& c) { c.enabled(false); }, {"C.OnDisable"}},
        {"enable again: no second Start",
         [](GameObject&, Recorder& c) { c.enabled(true); },
         {"C.OnEnable", "C.Update", "C.LateUpdate", "C.OnEndOfFrame"}},
        {"parent inactive", [](GameObject& p, Recorder&) { p.SetActive(false); }, {"C.OnDisable"}},
        {"disabled while inactive: nothing",
         [](GameObject&, Recorder& c) { c.enabled(false); },
         {}},
        {"parent active, still disabled", [](GameObject& p, Recorder&) { p.SetActive(true); }, {}},
        {"enable",
         [](GameObject&, Recorder& c) { c.enabled(true); },
         {"C.OnEnable", "C.Update", "C.LateUpdate", "C.OnEndOfFrame"}},
    };
    for (auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(*parent, *r);
        // The frame after each action shows whether updates really stopped or resumed, beyond the
        // immediate OnEnable or OnDisable.
        player.Step();
        EXPECT_EQ(TakeJournal(), step.calls);
    }
}

TEST_F(LifecycleTest, ComponentsOnInactiveObjectsWaitForAwakeAndStartLate) {
    GameObject* sleeper = GameObject::Create("S");
    sleeper->SetActive(false);
    Recorder* r = sleeper->AddComponent<Recorder>();
    GameObject* n = GameObject::Create("N");
    n->SetActive(false);
    Ref<Recorder> never = n->AddComponent<Recorder>();
    // Frames pass while both objects are inactive, so Awake and Start stay due instead of being
    // lost.
    player.RunFrames(2);
    TakeJournal();
    // Never awake: destroying it makes no calls.
    Object::DestroyImmediate(&never->gameObject());
    EXPECT_TRUE(TakeJournal().empty());
    EXPECT_FALSE(never);
    // Awake and OnEnable run inside SetActive, as they would inside AddComponent on an active
    // object. Start still waits for the next frame.
    sleeper->SetActive(true);
    EXPECT_THAT(TakeJournal(), ElementsAre("S.Awake", "S.OnEnable"));
    player.Step();
    EXPECT_THAT(TakeJournal(),
                ElementsAre("S.Start", "S.Update", "S.LateUpdate", "S.OnEndOfFrame"));
    (void)r;
}

TEST_F(LifecycleTest, DestroysDuringAWalkCorruptNothing) {
    GameObject* killer = GameObject::Create("K");
    GameObject* victim = GameObject::Create("V");
    GameObject* late = GameObject::Create("L");
    Recorder* k = killer->AddComponent<Recorder>();
    Ref<Recorder> v = victim->AddComponent<Recorder>();
    Ref<Recorder> l = late->AddComponent<Recorder>();
    player.Step();
    TakeJournal();
    Ref<Recorder> added;
    // The callback changes the set of components while the player is walking it for Update. It
    // removes one at once, marks two for later, one of them the component now running, and adds a
    // new one.
    k->onUpdate = [&](Recorder& self) {
        Object::DestroyImmediate(v.get());                            // at once: no Update for V
        Object::Destroy(&late->transform().gameObject());             // end of frame: L still runs
        Object::Destroy(&self.gameObject());                          // deferred too
        added = GameObject::Create("New")->AddComponent<Recorder>();  // Update from next frame
        self.onUpdate = nullptr;
    };
    player.Step();
    // V's OnDisable and OnDestroy and New's Awake and OnEnable fall inside K's Update. L and K
    // still finish the frame, then are destroyed in the order of the Destroy calls, L before K.
    EXPECT_THAT(
        TakeJournal(),
        ElementsAre("K.Update", "V.OnDisable", "V.OnDestroy", "New.Awake", "New.OnEnable",
                    "L.Update", "K.LateUpdate", "L.LateUpdate", "K.OnEndOfFrame", "L.OnEndOfFrame",
                    "L.OnDisable", "L.OnDestroy", "K.OnDisable", "K.OnDestroy"));
    EXPECT_FALSE(v);
    EXPECT_FALSE(l);
    // Only V's component was destroyed, not its object, so `victim` is still valid and merely has
    // no Recorder left.
    EXPECT_EQ(victim->GetComponent<Recorder>(), nullptr);
    player.Step();
    // New was added in the middle of the previous frame's Update, so its Start and first Update
    // come in this one.
    EXPECT_THAT(TakeJournal(),
                ElementsAre("New.Start", "New.Update", "New.LateUpdate", "New.OnEndOfFrame"));
    EXPECT_TRUE(added);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> target = GameObject::Create("T");
    // The delay counts game time, which moves only when the player steps. After 14 frames about
    // 0.467 s have passed, so the target must still be alive.
    Object::Destroy(target.get(), 0.5f);
    // At 30 frames per second, 0.5 s is reached at the end of frame 15.
    player.RunFrames(14);
    EXPECT_TRUE(target);
    player.Step();
    EXPECT_FALSE(target);
    EXPECT_EQ(GameObject::Find("T"), nullptr);
}

TEST_F(LifecycleTest, DestroyingAnObjectTakesItsChildrenAndEveryRefTurnsDead) {
    GameObject* root = GameObject::Create("R");
    GameObject* child = GameObject::Create("C", &root->transform());
    // The four refs cover an object, a component, a Transform and a base-class view, so each kind
    // is seen to turn dead when only the root is destroyed.
    Ref<GameObject> childRef = child;
    Ref<Recorder> childComponent = child->AddComponent<Recorder>();
    Ref<Transform> rootTransform = &root->transform();
    Ref<Component> asBase = childComponent;  // upcast keeps the same object
    TakeJournal();
    Object::DestroyImmediate(root);
    // Only the child carries a Recorder, so these entries prove that destroying the root reached
    // its child.
    EXPECT_THAT(TakeJournal(), ElementsAre("C.OnDisable", "C.OnDestroy"));
    for (bool alive : {bool(childRef), bool(childComponent), bool(rootTransform), bool(asBase)})
        EXPECT_FALSE(alive);
    EXPECT_EQ(Object::FindObjectOfType<Recorder>(), nullptr);
    // Destroying again, or a dead object, does nothing.
    Object::Destroy(childRef.get());
    Object::DestroyImmediate(childComponent.get());
    player.Step();
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(LifecycleTest, AnExceptionIsLoggedAndTheFrameGoesOn) {
    // The callback throws in the middle of Bad's Update, after the Recorder has written its
    // journal entry.
    GameObject::Create("Bad")->AddComponent<Recorder>()->onUpdate = [](Recorder&) {
        throw std::runtime_error("sensor unplugged");
    };
    GameObject::Create("Good")->AddComponent<Recorder>();
    TakeJournal();
    player.Step();
    // Each phase runs for both objects before the next phase begins. The exception ends only Bad's
    // own Update: Good still updates, and Bad still gets LateUpdate and OnEndOfFrame in the same
    // frame.
    EXPECT_THAT(TakeJournal(), ElementsAre("Bad.Start", "Good.Start", "Bad.Update", "Good.Update",
                                           "Bad.LateUpdate", "Good.LateUpdate", "Bad.OnEndOfFrame",
                                           "Good.OnEndOfFrame"));
    // The log entry names the phase, the component type and the object, along with the exception's
    // text.
    EXPECT_TRUE(console.ContainsError(
        "Exception in Update of Engine::Testing::Recorder on \"Bad\": sensor unplugged"));
}

TEST_F(LifecycleTest, PauseFocusAndQuitReachActiveObjectsEnabledOrNot) {
    GameObject::Create("On")->AddComponent<Recorder>();
    // Disabled right after being added, so it has had Awake but gets no frame calls. The pause,
    // focus and quit messages must reach it all the same.
    GameObject::Create("Off")->AddComponent<Recorder>()->enabled(false);
    GameObject::Create("Asleep")->SetActive(false);
    GameObject::Find("On");
    player.Step();
    TakeJournal();
    player.Pause();
    // Focus is lost before the pause. Resume mirrors this: the pause ends first, then focus
    // returns.
    EXPECT_THAT(TakeJournal(), ElementsAre("On.Focus(false)", "Off.Focus(false)", "On.Pause(true)",
                                           "Off.Pause(true)"));
    EXPECT_FALSE(player.Step());  // no frames in the background
    EXPECT_TRUE(TakeJournal().empty());
    player.Resume();
    EXPECT_THAT(TakeJournal(), ElementsAre("On.Pause(false)", "Off.Pause(false)", "On.Focus(true)",
                                           "Off.Focus(true)"));
    player.Quit();
    // Both components hear Quit before either is torn down. Off was already disabled, so it gets
    // OnDestroy without an OnDisable.
    EXPECT_THAT(TakeJournal(), ElementsAre("On.Quit", "Off.Quit", "On.OnDisable", "On.OnDestroy",
                                           "Off.OnDestroy"));
    EXPECT_FALSE(player.running());
}

TEST_F(LifecycleTest, ARefMayBeTestedFromAnotherThread) {
    Ref<GameObject> ref = GameObject::Create("Watched");
    // Each flag starts with the value that would fail the test, so a thread that never wrote its
    // result cannot pass unnoticed.
    bool aliveBefore = false, aliveAfter = true;
    // Joining at once means the other thread has finished before the main thread destroys
    // anything, so the ref is never read during a change.
    std::thread([&] { aliveBefore = bool(ref); }).join();
    Object::DestroyImmediate(ref.get());
    // A new object may take over the place of the destroyed one. The old ref must still read as
    // dead and not come alive for the newcomer.
    GameObject::Create("Reuses the slot");
    std::thread([&] { aliveAfter = bool(ref); }).join();
    EXPECT_TRUE(aliveBefore);
    EXPECT_FALSE(aliveAfter);
}

TEST_F(LifecycleTest, MainThreadOnlyCallsRefuseOtherThreads) {
    GameObject* a = GameObject::Create("A");
    // The call is refused and logged instead of being queued for the main thread, so the object is
    // still found afterwards.
    std::thread([&] { Object::DestroyImmediate(a); }).join();
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_TRUE(
        console.ContainsError("Object::DestroyImmediate can only be called from the main thread"));
}

}  // namespace
}  // namespace Engine
