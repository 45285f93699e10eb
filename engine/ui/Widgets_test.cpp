/*
 * Checks how touches, keys, code and scene files drive the widgets, and what the screen then
 * shows. The tests build a small tree under the shared canvas, feed it input or direct calls, and
 * read back widget state, recorded callbacks or pixels. Layout and drawing happen while the player
 * runs a frame, so a step comes between a change and the check of its position or pixels.
 * Listeners capture the tests' local variables by pointer or reference, so those locals have to
 * outlive the events fired at them.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/testing/WidgetTest.h"

namespace Engine {
namespace {

using Testing::WidgetTest;

// Screen 200 x 120, the canvas's centre at (100, 60): an element at (x, y) of size (w, h)
// covers screen pixels 100 + x +- w/2 by 60 + y +- h/2.
class EventRoutingTest : public WidgetTest {
protected:
    // Finds the object again by name, so no other live object may bear the same one. The listener
    // keeps the pointer, so `clicks` must outlive the button.
    Button* MakeButton(const char* name, Vector2 size, Vector2 pos, int* clicks) {
        Box(name, size, pos);
        GameObject* go = GameObject::Find(name);
        auto* b = go->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(EventRoutingTest, TheTopMostTargetTakesTheTap) {
    int below = 0, above = 0;
    MakeButton("Below", {60, 40}, {}, &below);
    MakeButton("Above", {20, 20}, {}, &above);
    // Not a raycast target: taps go through it.
    Box("Glass", {200, 120})->raycastTarget = false;
    // The centre lies inside both buttons, and the one created later is in front. At (75, 60) only
    // the larger is hit, as it spans x 70 to 130 and the smaller 90 to 110.
    Tap({100, 60});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({75, 60});  // only the lower one there
    EXPECT_EQ(below, 1);
    EXPECT_EQ(eventSystem->currentSelectedGameObject(), GameObject::Find("Below"));
    std::vector<RaycastResult> hits;
    // Glass covers the point too but is left out, and the front-most target comes first.
    eventSystem->RaycastAll({100, 60}, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.get(), GameObject::Find("Above"));
}

TEST_F(EventRoutingTest, DisabledBlockedAndDraggedAwayGetNoClick) {
    // Each case sets up a fresh button and gives the clicks that should follow. The first, with
    // nothing changed, shows that the tap itself works, so the zeros after it mean something.
    struct Case {
        const char* name;
        std::function<void(Button&)> setup;
        bool drag;
        int clicks;
    } cases[] = {
        {"plain", [](Button&) {}, false, 1},
        {"not interactable", [](Button& b) { b.interactable = false; }, false, 0},
        {"group not interactable",
         [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }, false, 0},
        {"group lets rays through",
         [](Button& b) { b.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false, 0},
        {"released outside", [](Button&) {}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        Button* b = MakeButton(c.name, {40, 20}, {}, &clicks);
        c.setup(*b);
        // The button covers 80 to 120 by 50 to 70, so the drag is pressed on it and released well
        // outside.
        if (c.drag) Drag({100, 60}, {180, 110});
        else Tap({100, 60});
        EXPECT_EQ(clicks, c.clicks);
        // Removed at once: a button left behind would lie under the next one and still point at
        // this round's `clicks`.
        Object::DestroyImmediate(&b->gameObject());
    }
}

TEST_F(EventRoutingTest, ListenersAreRemovedByNameAndCodeCanInvoke) {
    struct Counter {
        int n = 0;
        void Hit() { ++n; }
    } counter;
    int other = 0;
    Button* b = MakeButton("B", {40, 20}, {}, &other);
    b->onClick.AddListener(Delegate<void()>(&counter, &Counter::Hit));
    b->onClick.Invoke();
    // The delegate is built anew here, so removal goes by comparing object and method, not by the
    // identity of the one added. The lambda listener is untouched and counts both calls.
    b->onClick.RemoveListener(Delegate<void()>(&counter, &Counter::Hit));
    b->onClick.Invoke();
    EXPECT_EQ(counter.n, 1);
    EXPECT_EQ(other, 2);
    b->onClick.RemoveAllListeners();
    b->onClick.Invoke();
    EXPECT_EQ(other, 2);
}

TEST_F(WidgetTest, ValueChangedRulesOfToggleSliderAndDropdown) {
    auto* toggle = Box("T", {20, 20})->gameObject().AddComponent<Toggle>();
    auto* slider = Box("S", {100, 10}, {0, 30})->gameObject().AddComponent<Slider>();
    auto* dropdown = Box("D", {60, 20}, {0, -30})->gameObject().AddComponent<Dropdown>();
    dropdown->AddOptions({"a", "b", "c"});
    slider->maxValue = 10;
    std::vector<std::string> seen;
    toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(std::string("toggle ") + (v ? "on" : "off")); });
    // Logged times ten to keep one decimal as a whole number: 2.5 reads as "slider 25", and 99,
    // clamped to the maximum of 10, as "slider 100".
    slider->onValueChanged.AddListener([&](float v) { seen.push_back("slider " + std::to_string(int(v * 10))); });
    dropdown->onValueChanged.AddListener([&](int v) { seen.push_back("dropdown " + std::to_string(v)); });
    // The steps run in order on the same widgets, so each starts from the value the earlier ones
    // left. The toggle starts on and the dropdown at 0, which is why setting those very values is
    // silent.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> expect;
    } steps[] = {
        {"toggle to its own value", [&] { toggle->isOn(true); }, {}},
        {"toggle from code", [&] { toggle->isOn(false); }, {"toggle off"}},
        {"toggle without notify", [&] { toggle->SetIsOnWithoutNotify(true); }, {}},
        {"toggle tapped", [&] { Tap({100, 60}); }, {"toggle off"}},
        {"slider from code", [&] { slider->value(2.5f); }, {"slider 25"}},
        {"slider to its value", [&] { slider->value(2.5f); }, {}},
        {"slider clamped", [&] { slider->value(99); }, {"slider 100"}},
        {"slider whole numbers", [&] { slider->wholeNumbers = true; slider->value(3.4f); }, {"slider 30"}},
        {"slider without notify", [&] { slider->SetValueWithoutNotify(5); }, {}},
        {"dropdown to its value", [&] { dropdown->value(0); }, {}},
        {"dropdown from code", [&] { dropdown->value(2); }, {"dropdown 2"}},
        {"dropdown past the end", [&] { dropdown->value(7); }, {}},
        {"dropdown without notify", [&] { dropdown->SetValueWithoutNotify(1); }, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        seen.clear();
        s.act();
        EXPECT_EQ(seen, s.expect);
    }
    // The step past the end was clamped to 2, already the value, and so was silent; the last step
    // then stored 1 without notice.
    EXPECT_EQ(dropdown->value(), 1);
}

TEST_F(WidgetTest, ASliderFollowsTheFingerAndTriggersSeeTheDrag) {
    UI::Image* bg = Box("Slider", {100, 10});
    auto* slider = bg->gameObject().AddComponent<Slider>();
    // Zero size with anchors at both corners makes the area as large as the bar, which spans x 50
    // to 150. A finger at 75 thus means 0.25 and one at 140 means 0.9.
    auto* fillArea = Element<RectTransform>("Fill Area", {0, 0}, {}, &bg->transform());
    fillArea->anchorMin = {0, 0};
    fillArea->anchorMax = {1, 1};
    UI::Image* fill = Box("Fill", {0, 0}, {}, &fillArea->transform());
    slider->fillRect = fill->rectTransform();
    std::vector<std::string> calls;
    auto* trigger = bg->gameObject().AddComponent<EventTrigger>();
    trigger->On(EventTriggerType::BeginDrag).AddListener([&](PointerEventData*) { calls.push_back("begin"); });
    trigger->On(EventTriggerType::EndDrag).AddListener([&](PointerEventData*) { calls.push_back("end"); });
    trigger->On(EventTriggerType::PointerUp).AddListener([&](PointerEventData*) { calls.push_back("up"); });
    Tap({75, 60});  // a quarter along
    EXPECT_NEAR(slider->value(), 0.25f, 0.01f);
    // A tap raises no drag events; in the drag below, the release is reported between begin and
    // end.
    EXPECT_EQ(calls, (std::vector<std::string>{"up"}));
    calls.clear();
    Drag({75, 60}, {140, 60});
    EXPECT_NEAR(slider->value(), 0.9f, 0.01f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "up", "end"}));
    player.Step();
    EXPECT_NEAR(fill->rectTransform()->anchorMax.x, 0.9f, 0.01f);
}

// A dropdown with a template list of one item (a toggle with a label), as scenes build it.
class DropdownTest : public WidgetTest {
protected:
    // Puts the dropdown at screen (100, 100) and its template, 60 high, at y 30 to 90 just below.
    // The one item sits in the template's top 20 pixels and is the pattern for the entries, so
    // three options fill the height exactly. The template is switched off once built, so it
    // neither shows nor takes taps itself.
    Dropdown* MakeDropdown() {
    auto* d = Box("Dropdown", {80, 20}, {0, 40});
    auto* dd = d->gameObject().AddComponent<Dropdown>();
    auto* caption = Element<Text>("Label", {80, 20}, {}, &d->transform());
    dd->captionText = caption;
    UI::Image* tpl = Box("Template", {80, 60}, {0, -40}, &d->transform());
    UI::Image* item = Box("Item", {80, 20}, {0, 20}, &tpl->transform());
    auto* toggle = item->gameObject().AddComponent<Toggle>();
    (void)toggle;
    Element<Text>("Item Label", {80, 20}, {}, &item->transform());
    tpl->gameObject().SetActive(false);
    dd->templateRect = tpl->rectTransform();
    dd->AddOptions({"zero", "one", "two"});
    return dd;
    }
};

TEST_F(DropdownTest, ADropdownOpensItsListAndATapPicksAnEntry) {
    Dropdown* dd = MakeDropdown();
    int changes = 0;
    dd->onValueChanged.AddListener([&](int) { ++changes; });
    player.Step();
    EXPECT_EQ(dd->captionText->text, "zero");
    Tap({100, 100});  // the dropdown at (100, 100)
    ASSERT_TRUE(dd->IsExpanded());
    // The list sits at the template's place: items at y 80, 60, 40 on screen.
    GameObject* list = GameObject::Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    Tap({100, 40});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->value(), 2);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dd->captionText->text, "two");
    // Open, then tap outside: closed, nothing chosen.
    Tap({100, 100});
    ASSERT_TRUE(dd->IsExpanded());
    Tap({10, 10});
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(changes, 1);
}

TEST_F(WidgetTest, AScrollViewDragsItsContentWithinBoundsAndStops) {
    UI::Image* view = Box("Scroll View", {100, 60});
    view->gameObject().AddComponent<RectMask2D>();
    auto* sr = view->gameObject().AddComponent<ScrollRect>();
    sr->horizontal = false;
    // Content hangs from the view's top edge: anchors and pivot are both set to the top, so y 0
    // shows its start and a positive y moves it up. It is 200 high in a view of 60, which leaves
    // 140 to scroll.
    auto* content = Element<RectTransform>("Content", {100, 200}, {}, &view->transform());
    content->anchorMin = content->anchorMax = {0.5f, 1};
    content->pivot = {0.5f, 1};
    sr->content = content;
    UI::Image* entry = Box("Entry", {100, 20}, {0, -10}, &content->transform());
    entry->color = Color::red();
    entry->rectTransform()->anchorMin = entry->rectTransform()->anchorMax = {0.5f, 1};
    player.Step();
    EXPECT_FLOAT_EQ(sr->verticalNormalizedPosition(), 1);
    Drag({100, 40}, {100, 80});  // pull up by 40
    EXPECT_GT(content->anchoredPosition.y, 30);
    // Ends the glide; after a few frames to settle, the position must hold exactly.
    sr->StopMovement();
    player.RunFrames(5);
    const float y = content->anchoredPosition.y;
    player.RunFrames(5);
    EXPECT_EQ(content->anchoredPosition.y, y);
    // Pulling far down is clamped at the top.
    Drag({100, 60}, {100, 0}, 3);
    // The pull of 60 is more than was scrolled up before, so without a limit y would end below 0.
    sr->StopMovement();
    player.Step();
    EXPECT_NEAR(content->anchoredPosition.y, 0, 1e-3);
    // The entry is clipped to the view: nothing red above it.
    content->anchoredPosition = {0, 5};
    // The entry would now cover y 75 to 95, but the view ends at 90: 88 is red and 91 stays
    // background.
    player.Step();
    EXPECT_EQ(Pixel(100, 91), Color32(0, 0, 0, 255));
    EXPECT_EQ(Pixel(100, 88), Color32(255, 0, 0, 255));
}

TEST_F(WidgetTest, AnInputFieldTakesTypedTextWhileFocused) {
    UI::Image* box = Box("Input", {120, 24});
    auto* field = box->gameObject().AddComponent<InputField>();
    field->textComponent = Element<Text>("Text", {120, 24}, {}, &box->transform());
    field->contentType = InputField::ContentType::IntegerNumber;
    field->characterLimit = 4;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](std::string s) { ended.push_back(s); });
    // Stamped half a second ahead; the frames run next have to reach past that time, or the check
    // would prove nothing.
    Input::Queue(Typed(Now() + 0.5, "12a345"));
    player.RunFrames(20);
    EXPECT_EQ(field->text(), "");  // not focused: nothing taken
    Tap({100, 60});
    EXPECT_TRUE(field->isFocused());
    // The letter is refused and the limit of 4 cuts off the rest, giving "-123"; Backspace then
    // leaves "-12".
    Input::Queue(Typed(Now(), "-12a345"));
    Input::Queue(Key(Now() + 0.1, KeyCode::Backspace));
    player.RunFrames(8);
    EXPECT_EQ(field->text(), "-12");
    // The caret belongs to the drawn text only; text() stays free of it.
    EXPECT_EQ(field->textComponent->text, "-12|");
    Input::Queue(Key(Now(), KeyCode::Return));
    player.RunFrames(2);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-12"}));
}

TEST_F(WidgetTest, LayoutGroupsPlaceChildrenAndFittersSizeTheContent) {
    auto* column = Element<RectTransform>("Column", {100, 10});
    auto* group = column->gameObject().AddComponent<VerticalLayoutGroup>();
    group->padding = {5, 5, 4, 6};
    group->spacing = 2;
    group->childForceExpandHeight = false;
    // The fitter replaces the height of 10 given above with what the group asks for, growing the
    // column about its centre.
    column->gameObject().AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    std::vector<UI::Image*> rows;
    for (int i = 0; i < 3; ++i) {
        UI::Image* row = Box("Row", {10, 10}, {}, &column->transform());
        row->gameObject().AddComponent<LayoutElement>()->preferredHeight = 20;
        rows.push_back(row);
    }
    player.Step();
    // 4 + 3 x 20 + 2 x 2 + 6 = 74 high; rows 90 wide (the padding inside 100).
    EXPECT_FLOAT_EQ(column->rect().height, 74);
    Vector3 c[4];
    // Corners run bottom-left, top-left, top-right, bottom-right, so c[1] holds the top, and c[0]
    // and c[2] the two sides.
    rows[1]->rectTransform()->GetCanvasCorners(c);
    // The column's top is at 37 (centred); the second row's top 37 - 4 - 20 - 2 = 11.
    EXPECT_FLOAT_EQ(c[1].y, 11);
    EXPECT_FLOAT_EQ(c[0].x, -45);
    EXPECT_FLOAT_EQ(c[2].x, 45);
}

TEST_F(WidgetTest, GroupAlphaAndTheScalerChangeWhatIsDrawn) {
    UI::Image* img = Box("Img", {40, 20});
    img->gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
    player.Step();
    // White at half alpha over black: 255 x 0.5 rounds to 128.
    EXPECT_EQ(Pixel(100, 60), Color32(128, 128, 128, 255));
    auto* scaler = canvas->gameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {100, 60};
    // 1 matches the height alone: 120 / 60 gives a factor of 2.
    scaler->matchWidthOrHeight = 1;
    player.Step();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 2);
    // 40 x 20 units are 80 x 40 pixels now.
    EXPECT_EQ(LitBox(), (std::array<int, 4>{60, 40, 139, 79}));
}

// A component whose method a scene file binds to a button.
class Counter : public Component {
public:
    // Hit adds 1 and Add adds its argument, so a total of 6 shows that both calls arrived.
    int hits = 0;
    int last = 0;
    static void DeclareFields(FieldList<Counter>&) {}
    void Hit() { ++hits; }
    void Add(int n) { last = n; hits += n; }
};

TEST_F(WidgetTest, SceneFilesBindListenersThatRunWhileTheirTargetLives) {
    // Types and methods are registered before the load, since the scene file refers to them by
    // these names.
    ComponentRegistry::Register<Counter>("Testing::Counter");
    PersistentCallRegistry::Register<Counter>("Hit", &Counter::Hit);
    PersistentCallRegistry::Register<Counter>("Add", &Counter::Add);
    WriteAsset("Resources/Prefabs/Bound.json", R"({
        "name": "Bound",
        "components": [{"type": "Testing::Counter"}],
        "children": [{"name": "Button", "components": [
            {"type": "Image"},
            {"type": "Button", "fields": {"onClick": [
                {"target": {"ref": "Bound"}, "method": "Hit"},
                {"target": {"ref": "Bound"}, "method": "Add", "argument": 5},
                {"target": {"ref": "Bound"}, "method": "Missing"}]}}]}]
    })");
    auto tpl = Template::Load("Prefabs/Bound");
    ASSERT_NE(tpl, nullptr) << console.Text();
    GameObject* root = tpl->Instantiate(&canvas->transform());
    ASSERT_NE(root, nullptr) << console.Text();
    auto* button = root->GetComponentInChildren<Button>();
    auto* counter = root->GetComponent<Counter>();
    // The binding to an unknown method is kept and counted; it neither fails the load nor stops
    // the other two, and is reported on the console.
    ASSERT_EQ(button->onClick.GetPersistentEventCount(), 3);
    EXPECT_EQ(button->onClick.GetPersistentTarget(0), root);
    button->onClick.Invoke();
    EXPECT_EQ(counter->hits, 6);
    EXPECT_EQ(counter->last, 5);
    EXPECT_NE(console.Text().find("\"Missing\" is not a method"), std::string::npos);
    // A copy binds to its own copy of the target.
    GameObject* copy = Object::Instantiate(root, &canvas->transform());
    EXPECT_EQ(copy->GetComponentInChildren<Button>()->onClick.GetPersistentTarget(0), copy);
    // Once the target is gone the listener is dead and does nothing.
    UIEvent<> held = button->onClick;
    // `held` is a copy of the event and outlives the button, but it does not keep its target
    // alive: the target reads as null afterwards, and Invoke must pass over it.
    Object::DestroyImmediate(root);
    EXPECT_FALSE(held.HasLiveListener());
    EXPECT_EQ(held.GetPersistentTarget(0), nullptr);
    held.Invoke();
}

}  // namespace
}  // namespace Engine
