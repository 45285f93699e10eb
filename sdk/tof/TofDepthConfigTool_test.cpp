/*
 * Exercises the depth-configuration dropdown in a scene built in code: a stream manager, a
 * dropdown with a hand-made list template, the tool that fills it and, on request, a bound
 * listener. The tests pick entries by setting the dropdown's value and read the outcome from the
 * manager, the tool's currentIndex, the console text or the listener's record. A pick starts the
 * stream over several frames, so the tests run the player before they look at it. The text test
 * needs no scene, as EntryText is static.
 */
#include "sdk/tof/TofDepthConfigTool.h"

#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "sdk/testing/ViewerPhone.h"
#include "sdk/tof/VantrixTofManager.h"
#include "sdk/tof/colorfulDropdown.h"

namespace Vantrix::V0::Tof {
namespace {

// A component the editor binds to OnDepthSelected.
class DepthListener : public Engine::Component {
public:
    std::vector<std::int32_t> chosen;  // uids, kNoStreamUid for none
    void Chosen(std::shared_ptr<CameraConfigurationProperty> c, bool) {
        // A null record means the no-stream entry. Mapping it to kNoStreamUid keeps it apart from
        // uid 0, which is a real configuration here.
        chosen.push_back(c ? c->uid : TofDepthConfigTool::kNoStreamUid);
    }
};

class TofDepthConfigToolTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        // The base fixture comes first, because the canvas used below as the dropdown's parent
        // belongs to it.
        ViewerPhone::SetUp();
        tof = Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();
        Engine::GameObject* go = Engine::GameObject::Create("Dropdown", &canvas->transform());
        go->AddComponent<Engine::RectTransform>()->sizeDelta = {400, 80};
        go->AddComponent<Engine::UI::Image>();
        dropdown = go->AddComponent<colorfulDropdown>();
        // The list template: one item, a toggle with a label.
        Engine::GameObject* tpl = Engine::GameObject::Create("Template", &go->transform());
        tpl->AddComponent<Engine::RectTransform>()->sizeDelta = {400, 400};
        Engine::GameObject* item = Engine::GameObject::Create("Item", &tpl->transform());
        item->AddComponent<Engine::RectTransform>()->sizeDelta = {400, 60};
        item->AddComponent<Engine::Toggle>();
        Engine::GameObject* label = Engine::GameObject::Create("Item Label", &item->transform());
        label->AddComponent<Engine::RectTransform>();
        label->AddComponent<Engine::Text>();
        // The template is only a pattern for the list, so it stays inactive; templateRect still
        // reaches it.
        tpl->SetActive(false);
        dropdown->templateRect = tpl->GetComponent<Engine::RectTransform>();
    }

    TofDepthConfigTool* MakeTool(bool withListener = false) {
        Engine::GameObject* go = Engine::GameObject::Create("DepthConfigTool");
        // The object stays inactive while it is wired, so that the tool does not start without its
        // dropdown and listener. Activating it and stepping one frame then fills the list.
        go->SetActive(false);
        auto* t = go->AddComponent<TofDepthConfigTool>();
        t->depthConfiguratinsDropDown = dropdown;
        if (withListener) {
            Engine::PersistentCallRegistry::Register<DepthListener>("Chosen", &DepthListener::Chosen);
            listener = Engine::GameObject::Create("Listener")->AddComponent<DepthListener>();
            // The binding names its method by text, so "Chosen" has to match the name registered
            // above.
            t->OnDepthSelected.AddPersistentListener({Engine::Ref<Engine::Object>(listener), "Chosen", nullptr});
        }
        go->SetActive(true);
        player.Step();
        return t;
    }

    // Reads the records behind the entries, so it needs a filled list: call it after MakeTool.
    std::vector<std::int32_t> Uids(const TofDepthConfigTool& t) {
        std::vector<std::int32_t> out;
        for (const auto& c : *t.Configurations()) out.push_back(c->uid);
        return out;
    }

    // -1 stands for no current configuration; none of the listed uids 0 to 4 has that value.
    std::int32_t RunningUid() {
        auto c = tof->GetProperty<Camera2ConfigurationProperty>();
        return c ? c->uid : -1;
    }

    VantrixTofManager* tof = nullptr;
    colorfulDropdown* dropdown = nullptr;
    DepthListener* listener = nullptr;
};

TEST(TofDepthConfigToolTextTest, EntriesReadCameraLensNameAndSize) {
    CameraConfigurationProperty c;
    c.cameraId = "2";
    c.lensFacing = 1;
    c.name = "tof_320x240_30fps";
    c.width = 320;
    c.height = 240;
    EXPECT_EQ(TofDepthConfigTool::EntryText(c), "2 Back tof_320x240_30fps 320x240");
    c.lensFacing = 9;  // not a member: its number
    c.cameraId.reset();
    // A missing camera id becomes an empty text but keeps its separating space, hence the blank
    // before the 9.
    EXPECT_EQ(TofDepthConfigTool::EntryText(c), " 9 tof_320x240_30fps 320x240");
}

TEST_F(TofDepthConfigToolTest, TheDefaultComesFirstAfterTheEmptyEntry) {
    TofDepthConfigTool* tool = MakeTool();
    // The phone's default is uid 1; the framework lists 0 to 4.
    EXPECT_EQ(Uids(*tool), (std::vector<std::int32_t>{TofDepthConfigTool::kNoStreamUid, 1, 0, 2, 3, 4}));
    // Five configurations and the empty entry.
    ASSERT_EQ(dropdown->options().size(), 6u);
    EXPECT_EQ(dropdown->options()[0].text, "");
    EXPECT_EQ(dropdown->options()[1].text, TofDepthConfigTool::EntryText(*(*tool->Configurations())[1]));
    EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(TofDepthConfigToolTest, PickingAnEntryRestartsTheStreamAndAStopReturnsToTheEmptyEntry) {
    TofDepthConfigTool* tool = MakeTool();
    // Entry 0 is the empty one and entry 1 the default, uid 1, so entry 2 is the first of the
    // others.
    dropdown->value(2);  // uid 0
    player.RunUntil([&] { return tof->IsStreamActive(); }, 30);
    ASSERT_TRUE(tof->IsStreamActive()) << console.Text();
    EXPECT_EQ(RunningUid(), 0);
    EXPECT_EQ(tool->currentIndex, 2);
    EXPECT_NE(console.Text().find("ToF mode tof_640x480_30fps has been selected."), std::string::npos)
        << console.Text();
    // The entry already current, or one past the list: nothing.
    tool->DropdownSelectChanged(2);
    tool->DropdownSelectChanged(99);
    EXPECT_EQ(tool->currentIndex, 2);
    // The stream stopped from elsewhere: back to the empty entry, nothing restarted.
    tof->StopStream(false);
    // The frames also give a restart time to show, had the return to entry 0 caused one.
    player.RunFrames(3);
    EXPECT_EQ(dropdown->value(), 0);
    EXPECT_EQ(tool->currentIndex, 0);
    EXPECT_FALSE(tof->IsStreamActive());
}

TEST_F(TofDepthConfigToolTest, ABoundListenerWhoseTargetLivesIsToldInsteadOfTheStream) {
    TofDepthConfigTool* tool = MakeTool(true);
    dropdown->value(3);  // uid 2
    dropdown->value(0);
    // Frames pass before the check, so that a stream start set off by a pick would be noticed.
    player.RunFrames(10);
    EXPECT_EQ(listener->chosen, (std::vector<std::int32_t>{2, TofDepthConfigTool::kNoStreamUid}));
    EXPECT_FALSE(tof->IsStreamActive());
    // With the target gone the tool drives the stream again.
    Engine::Object::DestroyImmediate(listener);
    // The event still holds the binding, but a binding with a dead target no longer counts as a
    // listener.
    dropdown->value(1);
    player.RunUntil([&] { return tof->IsStreamActive(); }, 30);
    EXPECT_EQ(RunningUid(), 1);
    (void)tool;
}

TEST_F(TofDepthConfigToolTest, ColouredEntriesTakeTheLastMatchingColour) {
    MakeTool();
    // Entry 2 is given twice, red and then green, to show that the later pair wins; entry 3 has no
    // pair and stays white.
    dropdown->m_cinds = {{2, Engine::Color::red()}, {1, Engine::Color::blue()}, {2, Engine::Color::green()}};
    Engine::PointerEventData e;
    dropdown->OnPointerClick(e);
    ASSERT_TRUE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->dropdownInd, 6);
    std::vector<Engine::Color> colors;
    for (Engine::Toggle* t : Engine::GameObject::Find("Dropdown List")->GetComponentsInChildren<Engine::Toggle>())
        colors.push_back(t->GetComponentInChildren<Engine::Text>()->color);
    ASSERT_EQ(colors.size(), 6u);
    EXPECT_EQ(colors[1], Engine::Color::blue());
    EXPECT_EQ(colors[2], Engine::Color::green());
    EXPECT_EQ(colors[3], Engine::Color::white());
    dropdown->Hide();
    dropdown->OnPointerClick(e);  // counting starts afresh
    // Without a fresh count the second opening would end at 12.
    EXPECT_EQ(dropdown->dropdownInd, 6);
}

}  // namespace
}  // namespace Vantrix::V0::Tof
