/*
 * Plays a small controller, held as JSON text, on one object and checks the outcome from outside:
 * state names, the object's local x and y turn, journalled behaviour calls, clip events and
 * console lines. Time mostly moves by direct Update calls, so expected values follow from simple
 * sums, while a few tests run player frames instead. State behaviours write to the shared test
 * journal, which has to be emptied before the calls of interest. The closing test needs no
 * animator: it feeds broken controller texts to the parser and compares the messages.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/StateBehaviourRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Shader.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UIComponents.h"

namespace Engine {
namespace {

// Journals the calls of the state it sits on.
class JournalBehaviour : public StateMachineBehaviour {
public:
    // The animator creates behaviour instances through the registry, so a test has no pointer to
    // them; writing to the shared journal is how their calls become visible. Entering Move on
    // layer 0 gives "enter Move 0".
    void OnStateEnter(Animator&, const AnimatorStateInfo& s, int layer) override {
        Testing::Journal().push_back("enter " + s.name + " " + std::to_string(layer));
    }
    void OnStateExit(Animator&, const AnimatorStateInfo& s, int layer) override {
        Testing::Journal().push_back("exit " + s.name + " " + std::to_string(layer));
    }
};

// Journals the calls its clips make.
class EventLog : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> calls;
    // An event with function OnAct and string start is kept as "OnAct(start)", so one comparison
    // covers both the name and the argument.
    void OnAnimationEvent(const AnimationEvent& e) override {
        calls.push_back(e.functionName + "(" + e.stringParameter + ")");
    }
};

// Idle holds x at 0 (a looping 1 s clip); Move runs x from 0 to 10 over 2 s and then goes
// back to Idle; Spin turns y once a second.
constexpr const char* kController = R"({
  "type": "AnimatorController",
  "parameters": [
    {"name": "showMessage", "type": "Trigger"},
    {"name": "go", "type": "Bool"},
    {"name": "speed", "type": "Float", "default": 1},
    {"name": "count", "type": "Int"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "behaviours": ["Test::Journal"],
     "clip": {"loop": true, "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 0]]}]}},
    {"name": "Move", "behaviours": ["Test::Journal"],
     "clip": {"curves": [{"property": "localPosition.x", "keys": [[0, 0], [2, 10]]}]}},
    {"name": "Spin", "speed": 2,
     "clip": {"loop": true, "curves": [{"property": "localEulerAngles.y", "keys": [[0, 0], [1, 90]]}],
              "events": [{"time": 0, "function": "OnAct", "string": "start"},
                         {"time": 0.5, "function": "OnAct", "string": "half"}]}},
    {"name": "Fade",
     "clip": {"curves": [{"path": "Panel", "property": "alpha", "keys": [[0, 1], [1, 0]]},
                         {"path": "Box", "property": "material._Glow", "keys": [[0, 0], [1, 4]]},
                         {"path": "Box", "property": "material._Color.g", "keys": [[0, 1], [1, 0.5]]}]}}
  ],
  "transitions": [
    {"from": "Any", "to": "Move", "conditions": [{"parameter": "showMessage", "mode": "If"}]},
    {"from": "Idle", "to": "Spin", "duration": 0, "conditions": [{"parameter": "go", "mode": "If"}]},
    {"from": "Idle", "to": "Move", "duration": 0, "conditions": [{"parameter": "speed", "mode": "Greater", "threshold": 2}]},
    {"from": "Idle", "to": "Move", "duration": 0, "conditions": [{"parameter": "count", "mode": "Equals", "threshold": 3}]},
    {"from": "Move", "to": "Idle", "duration": 0, "exitTime": 1}
  ]
})";

// Gives each test a new object with an animator on kController, not yet updated. The object and
// animator are plain pointers the fixture doesn't delete; the controller is held by shared pointer
// because the table test detaches it and attaches it again.
class AnimatorTest : public Testing::PlayerTest {
protected:
    // Order matters: the base set-up runs first, and Test::Journal has to be registered before
    // FromJson, which refuses a controller naming an unknown behaviour. A failed parse ends the
    // set-up there, printing the parser's reason, and the test body is then not run.
    void SetUp() override {
        PlayerTest::SetUp();
        RegisterRenderComponents();
        RegisterUIComponents();
        RegisterAnimationComponents();
        StateBehaviourRegistry::Register<JournalBehaviour>("Test::Journal");
        std::string error;
        controller = AnimatorController::FromJson(kController, "Test", error);
        ASSERT_TRUE(controller) << error;
        object = GameObject::Create("Door");
        animator = object->AddComponent<Animator>();
        animator->controller = controller;
    }
    float X() const { return object->transform().localPosition().x; }
    // During a cross-fade this is still the state being left; the target's name becomes current
    // when the fade ends.
    std::string State() const { return animator->GetCurrentAnimatorStateInfo(0).name; }

    std::shared_ptr<AnimatorController> controller;
    GameObject* object = nullptr;
    Animator* animator = nullptr;
};

// Move covers 10 units in 2 s, or 5 a second, so x is the number of Move's steps times 5/30. The
// step that takes a transition adds nothing to the new state: 0.5 s is 15 steps, of which 14 move
// x in the float row. The backwards row begins at Move's end, yet its first step brings the
// normalised time to about 0.983 before transitions are looked at, so the exit time of 1 doesn't
// send it to Idle.
TEST_F(AnimatorTest, StateAndParameterRules) {
    struct Case {
        const char* what;
        std::function<void(Animator&)> act;
        float seconds;  // then advanced by hand in 1/30 s steps
        const char* state;
        float x;
        bool inTransition;
    };
    // A transition is taken at the end of the step whose conditions hold; the new state's
    // time starts with the next step.
    const Case cases[] = {
        {"the default state plays first", [](Animator&) {}, 0.1f, "Idle", 0, false},
        {"a trigger starts a 0.2 s cross-fade", [](Animator& a) { a.SetTrigger("showMessage"); },
         1 / 30.0f, "Idle", 0, true},
        {"the cross-fade ends after 0.2 s", [](Animator& a) { a.SetTrigger("showMessage"); },
         0.25f, "Move", 7 / 30.0f * 5, false},  // taken in the first of 8 steps
        {"a reset trigger starts nothing",
         [](Animator& a) { a.SetTrigger("showMessage"); a.ResetTrigger("showMessage"); }, 0.5f,
         "Idle", 0, false},
        {"a bool condition", [](Animator& a) { a.SetBool("go", true); }, 0.1f, "Spin", 0, false},
        {"a float condition below its threshold", [](Animator& a) { a.SetFloat("speed", 2); },
         0.1f, "Idle", 0, false},
        {"a float condition above its threshold", [](Animator& a) { a.SetFloat("speed", 2.5f); },
         0.5f, "Move", 14 / 30.0f * 5, false},
        {"an int condition", [](Animator& a) { a.SetInteger("count", 3); }, 0.2f, "Move",
         5 / 30.0f * 5, false},
        {"an exit time returns to Idle", [](Animator& a) { a.Play("Move"); }, 2.1f, "Idle", 0, false},
        {"play at a normalised time", [](Animator& a) { a.Play("Move", 0, 0.5f); }, 0, "Move", 5, false},
        {"a negative speed plays backwards",
         [](Animator& a) { a.Play("Move", 0, 1.0f); a.speed(-1); }, 0.5f, "Move", 7.5f, false},
        {"playback mode takes no transition",
         [](Animator& a) { a.StartPlayback(); a.SetTrigger("showMessage"); }, 0.5f, "Idle", 0, false},
        {"an unknown state changes nothing", [](Animator& a) { a.Play("Nowhere"); }, 0.1f, "Idle", 0, false},
        {"a parameter of another type changes nothing", [](Animator& a) { a.SetFloat("go", 1); },
         0.1f, "Idle", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parameter values must not pass from one row to the next: a "go" left true would take
        // Idle to Spin in the rows after it. Detaching the controller and binding it anew brings
        // the defaults back.
        animator->controller = nullptr;
        animator->Update(0);  // unbinds
        // Speed and playback mode are set on the animator by some rows, so they are put back by
        // hand, as is the position that Move leaves behind.
        animator->speed(1);
        animator->StopPlayback();
        object->transform().localPosition({0, 0, 0});
        animator->controller = controller;
        // A zero-length update binds the controller before the row acts, so the action meets the
        // default state with no time spent.
        animator->Update(0);
        c.act(*animator);
        // The small margin keeps rounding in the summed t from adding a step: 0.1 s has to give 3
        // steps, not 4.
        for (float t = 0; t + 1e-4f < c.seconds; t += 1 / 30.0f) animator->Update(1 / 30.0f);
        // With zero seconds the loop above runs no step, so one update without time is made before
        // the pose is read.
        if (c.seconds == 0) animator->Update(0);
        EXPECT_EQ(State(), c.state);
        EXPECT_NEAR(X(), c.x, 1e-3f);
        EXPECT_EQ(animator->IsInTransition(0), c.inTransition);
    }
}

// The trigger is consumed when the transition is taken, not when the fade ends: after one 0.1 s
// step it already reads false, while Move is still only the next state.
TEST_F(AnimatorTest, ATriggerIsUsedUpByItsTransition) {
    animator->Update(0);
    animator->SetTrigger("showMessage");
    animator->Update(0.1f);
    EXPECT_FALSE(animator->GetBool("showMessage"));
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).name, "Move");
}

TEST_F(AnimatorTest, CrossFadeBlendsTheTwoPosesOverTheFixedTime) {
    animator->Update(0);
    animator->CrossFadeInFixedTime("Move");  // 0.2 s
    animator->Update(0.1f);
    // Half-way: Idle's 0 and Move's 0.5 (0.1 s into a 2 s run to 10) weigh the same.
    EXPECT_NEAR(X(), 0.25f, 1e-4f);
    EXPECT_EQ(State(), "Idle");
    // Exact comparison works here because 0.1f is precisely half of 0.2f in binary floating point.
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].weight, 0.5f);
    animator->Update(0.1f);
    EXPECT_EQ(State(), "Move");
    EXPECT_NEAR(X(), 1.0f, 1e-4f);
}

// Spin covers 1.25 s times 2, so 2.5 passes, and half a pass turns y by 45 degrees. Move then runs
// back 2.5 s from its end at 2 s, reaching -0.5 s or -0.25 normalised: the reported time goes on
// below zero while the pose stays at the first key.
TEST_F(AnimatorTest, NormalisedTimeIsNotWrappedSoCallersSeeThePassEnd) {
    animator->Play("Spin");  // 1 s clip at state speed 2
    animator->Update(1.25f);
    auto info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 2.5f, 1e-4f);
    EXPECT_NEAR(object->transform().localEulerAngles().y, 45.0f, 1e-3f);
    animator->Play("Move", 0, 1.0f);
    animator->speed(-1);
    animator->Update(2.5f);
    EXPECT_LT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_NEAR(X(), 0.0f, 1e-4f);  // held at the clip's start
}

// Three frames make 0.1 s and move x by 0.5. The disabled animator ignores the next three, but a
// direct Update still advances it by another 0.5.
TEST_F(AnimatorTest, FramesAdvanceOnlyAnEnabledAnimator) {
    animator->Play("Move");
    player.RunFrames(3);  // 0.1 s
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    animator->enabled(false);
    player.RunFrames(3);
    EXPECT_NEAR(X(), 0.5f, 1e-3f);
    animator->Update(0.1f);  // by hand, disabled or not
    EXPECT_NEAR(X(), 1.0f, 1e-3f);
}

TEST_F(AnimatorTest, StateBehavioursGetEnterAndExitOncePerVisit) {
    animator->Update(0);
    // Throws away what binding to the default state journalled, so the next check sees just the
    // calls of the fade.
    TakeJournal();
    animator->SetTrigger("showMessage");
    animator->Update(0.1f);  // fade starts: Move enters
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"enter Move 0"}));
    animator->Update(0.25f);  // fade ends: Idle exits
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"exit Idle 0"}));
    // No update follows: the exit from Move has to be journalled within Play itself. Spin lists no
    // behaviours, so its own entry adds no line.
    animator->Play("Spin");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"exit Move 0"}));
}

// The log sits on the animator's own object. Each step continues from the clip time where the last
// one stopped, so the rows depend on their order; the final one, with no time passing, shows that
// events already delivered aren't sent again.
TEST_F(AnimatorTest, ClipEventsReachReceiversOncePerPassInEitherDirection) {
    auto* log = object->AddComponent<EventLog>();
    animator->Play("Spin");  // 1 s clip at state speed 2: a pass every 0.5 s
    struct Step {
        float seconds;
        std::vector<std::string> calls;
    } steps[] = {
        {0.1f, {"OnAct(start)"}},                                   // the start time is due once
        {0.2f, {"OnAct(half)"}},                                    // clip time 0.2 -> 0.6
        {0.75f, {"OnAct(start)", "OnAct(half)", "OnAct(start)"}},   // 0.6 -> 2.1, passes 1 and 2
        {0.0f, {}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.seconds);
        log->calls.clear();
        animator->Update(s.seconds);
        EXPECT_EQ(log->calls, s.calls);
    }
    // The animator's speed multiplies the state's own 2, giving -2, so 0.4 s takes the clip back
    // by 0.8 s.
    animator->speed(-1);
    log->calls.clear();
    animator->Update(0.4f);  // 2.1 -> 1.3 backwards: the start of pass 2, the half of pass 1
    EXPECT_EQ(log->calls, (std::vector<std::string>{"OnAct(start)", "OnAct(half)"}));
}

// The children's names have to match the "path" of Fade's curves, which is looked up from the
// animator's object. Half-way through the 1 s clip alpha falls from 1 to 0.5, _Glow rises from 0
// to 2 and green falls from 1 to 0.75.
TEST_F(AnimatorTest, ClipsDriveMaterialValuesAndUiAlpha) {
    auto* panel = GameObject::Create("Panel", &object->transform());
    auto* image = panel->AddComponent<RawImage>();
    auto* box = GameObject::Create("Box", &object->transform());
    auto* renderer = box->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {std::make_shared<Material>(Shader::Find("Unlit/Color"))};
    animator->Play("Fade");
    animator->Update(0.5f);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4f);
    EXPECT_NEAR(renderer->material()->GetFloat("_Glow"), 2.0f, 1e-4f);
    EXPECT_NEAR(renderer->material()->GetColor("_Color").g, 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, MisuseIsOneLogLineEach) {
    animator->Update(0);
    // Clearing after the first update leaves the four misuses below as the only source of lines,
    // which the total of 4 relies on.
    console.Clear();
    animator->Play("Nowhere");
    animator->SetFloat("missing", 1);
    animator->SetBool("speed", true);
    animator->GetCurrentAnimatorStateInfo(1);
    EXPECT_EQ(console.Count("state \"Nowhere\" could not be found"), 1u) << console.Text();
    EXPECT_EQ(console.Count("parameter \"missing\" does not exist"), 1u);
    EXPECT_EQ(console.Count("parameter \"speed\" is a Float, not a Bool"), 1u);
    EXPECT_EQ(console.Count("layer 1 does not exist"), 1u);
    EXPECT_EQ(console.Entries().size(), 4u);
    EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, ClipCountAndCurrentClips) {
    // One clip for each of the four states, counted before the animator has been updated.
    EXPECT_EQ(animator->clipCount(), 4);
    animator->Play("Move");
    ASSERT_EQ(animator->GetCurrentAnimatorClipInfoCount(0), 1);
    // The clip's JSON gives no length; the 2 s come from its last key.
    EXPECT_EQ(animator->GetCurrentAnimatorClipInfo(0)[0].clip->length(), 2.0f);
}

// The "speed" field here belongs to the animator and multiplies Idle's own 1. Four frames of 1/30
// s at speed 2 make 8/30 of Idle's 1 s pass. The fixture's object is also called Door but runs at
// speed 1, so the expected value tells the two apart.
TEST_F(AnimatorTest, ASceneNamesItsControllerByResourcePath) {
    WriteAsset("Resources/Animations/Door.json", kController);
    WriteAsset("Scenes/Anim.json", R"({"objects": [{"name": "Door", "components": [
        {"type": "Animator", "fields": {"controller": "Animations/Door", "speed": 2}}]}]})");
    SceneManager::LoadScene("Anim");
    player.RunFrames(4);  // the load frame advances too: 4 frames at speed 2
    auto* door = GameObject::Find("Door");
    ASSERT_TRUE(door);
    auto* a = door->GetComponent<Animator>();
    ASSERT_TRUE(a && a->controller);
    EXPECT_EQ(a->GetCurrentAnimatorStateInfo(0).name, "Idle");
    EXPECT_NEAR(a->GetCurrentAnimatorStateInfo(0).normalizedTime, 8 / 30.0f, 1e-4f);
}

// Messages are compared whole, so their wording and the path to the faulty element are both fixed
// here. A fault inside an inline clip carries the state's path in front of the clip's own, as in
// "states[0].clip: curves[0].property: ...".
TEST(AnimatorControllerTest, BadAssetsAreRefusedWithWhereAndWhy) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "not valid JSON"},
        {R"({"type": "AnimatorController", "states": []})", "states: expected a non-empty array"},
        {R"({"type": "AnimatorController", "states": [{"name": "A"}], "defaultState": "B"})",
         "defaultState: no state \"B\""},
        {R"({"type": "AnimatorController", "states": [{"name": "A", "behaviours": ["Nope"]}]})",
         "states[0].behaviours: \"Nope\" is no registered state behaviour"},
        {R"({"type": "AnimatorController", "states": [{"name": "A"}],
             "transitions": [{"from": "A", "to": "A"}]})",
         "transitions[0]: needs a condition or an exit time"},
        {R"({"type": "AnimatorController", "states": [{"name": "A"}],
             "parameters": [{"name": "p", "type": "Vector"}]})",
         "parameters[0].type: \"Vector\" is not Float, Int, Bool or Trigger"},
        {R"({"type": "AnimatorController", "states": [{"name": "A",
             "clip": {"curves": [{"property": "colour", "keys": [[0, 1]]}]}}]})",
         "states[0].clip: curves[0].property: \"colour\" names no animatable value"},
        {R"({"type": "AnimatorController", "states": [{"name": "A",
             "clip": {"curves": [], "events": [{"time": 1}]}}]})",
         "states[0].clip: events[0]: expected an object with a \"function\" name"},
        {R"({"type": "AnimatorController", "states": [{"name": "A", "clip": "Animations/None"}]})",
         "states[0].clip: no resource \"Animations/None\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A new string for each case, so a message left by the previous one can't satisfy the
        // comparison.
        std::string error;
        EXPECT_FALSE(AnimatorController::FromJson(c.text, "T", error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace Engine
