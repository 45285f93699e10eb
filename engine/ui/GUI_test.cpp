#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/ui/GUI.h"
#include "engine/ui/testing/WidgetTest.h"

namespace Engine {
namespace {

// Draws a box with a texture, a rich-text label and a button each frame, counting presses.
class Overlay : public Component, public IImmediateGUI {
public:
    int presses = 0;
    std::shared_ptr<Texture> picture;
    void OnEnable() override { GUI::AddClient(this); }
    void OnDisable() override { GUI::RemoveClient(this); }
    void OnGUI() override {
        GUI::Box(Rect(10, 10, 30, 20), picture);
        GUIStyle s;
        s.fontSize = 16;
        GUI::Label(Rect(50, 10, 140, 24), "<color=#00FF00>GO</color>", s);
        if (GUI::Button(Rect(100, 70, 80, 40), "Press")) ++presses;
    }
};

using GuiTest = Testing::WidgetTest;

TEST_F(GuiTest, ImmediateGuiDrawsInGuiSpaceAndButtonsTakeTaps) {
    auto red = std::make_shared<Texture2D>(1, 1);
    red->SetPixel(0, 0, Color::red());
    red->Apply();
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    overlay->picture = red;
    player.Step();
    // GUI y runs down: the box's rows 10..30 from the top are rows 90..109 of a 120 high screen.
    EXPECT_EQ(Pixel(20, 100), Color32(255, 0, 0, 255));
    int green = 0;
    for (int y = 86; y < 110; ++y)
        for (int x = 50; x < 100; ++x) green += Pixel(x, y) == Color32(0, 255, 0, 255);
    EXPECT_GT(green, 10);
    // The button spans 100..180 by rows 10..50 from the bottom.
    Tap({140, 30});
    EXPECT_EQ(overlay->presses, 1);
    Tap({20, 30});
    EXPECT_EQ(overlay->presses, 1);
    overlay->enabled(false);
    Tap({140, 30});
    EXPECT_EQ(overlay->presses, 1);
}

}  // namespace
}  // namespace Engine
