// Every widget in its states on one small screen, compared with a committed reference picture
// (engine/ui/testdata/widget_states.png) within a small per-pixel tolerance. After a deliberate
// change of the look, KVAR_UPDATE_REFERENCE=1 writes the reference anew; look at it before
// committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/ImageIO.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/testing/WidgetTest.h"

namespace Engine {
namespace {

// Builds coloured boxes, centred labels and captioned buttons in one call each. Unless anchors are
// changed, positions are offsets from the parent's centre with y up: on this 320 x 480 screen a
// top-level (75, 150) lies at pixel (235, 390). The touch points in the test follow from the
// layout in this way.
class WidgetStatesTest : public Testing::WidgetTest {
protected:
    // UIPlayerTest::SetUp sizes the screen from these, so they have to be set before it runs, in
    // the constructor.
    WidgetStatesTest() { width = 320, height = 480; }

    UI::Image* Panel(const char* name, Vector2 size, Vector2 pos, Color c, Transform* parent = nullptr) {
        UI::Image* img = Box(name, size, pos, parent);
        img->color = c;
        return img;
    }
    Text* Label(const char* name, const std::string& s, Vector2 size, Vector2 pos, int fontSize,
                Transform* parent = nullptr) {
        Text* t = Element<Text>(name, size, pos, parent);
        t->text = s;
        t->fontSize = fontSize;
        t->alignment = TextAnchor::MiddleCenter;
        t->raycastTarget = false;
        return t;
    }
    Button* MakeButton(const char* name, Vector2 pos, const char* caption) {
        UI::Image* bg = Panel(name, {140, 36}, pos, Color(0.2f, 0.45f, 0.9f, 1));
        Label("Label", caption, {140, 36}, {}, 16, &bg->transform());
        return bg->gameObject().AddComponent<Button>();
    }
};

TEST_F(WidgetStatesTest, EveryWidgetInItsStatesLooksAsItsReference) {
    // Tweens are reached through static calls, so any left over from elsewhere are dropped before
    // this test installs its own player.
    Tweens::KillAll();
    Tweens::Install(player);
    Panel("Background", {320, 480}, {}, Color(0.08f, 0.09f, 0.12f, 1))->raycastTarget = false;
    Label("Latin", "Depth <color=#FFD700>ToF</color> camera", {300, 30}, {0, 220}, 20);
    Label("CJK", "深度相机 · 界面", {300, 30}, {0, 190}, 20);
    MakeButton("Normal", {-75, 150}, "Normal");
    Button* pressed = MakeButton("Pressed", {75, 150}, "Pressed");
    MakeButton("Disabled", {-75, 105}, "Disabled")->interactable = false;
    // Toggles: one tapped on, one left off.
    for (int i = 0; i < 2; ++i) {
        UI::Image* box = Panel(i ? "Toggle Off" : "Toggle On", {30, 30}, {50.0f + 50 * i, 105},
                               Color(0.85f, 0.87f, 0.9f, 1));
        UI::Image* check = Panel("Check", {20, 20}, {}, Color(0.2f, 0.75f, 0.35f, 1), &box->transform());
        check->raycastTarget = false;
        auto* t = box->gameObject().AddComponent<Toggle>();
        // A new toggle starts on, so both are switched off here and the single tap later turns
        // just the first one on.
        t->SetIsOnWithoutNotify(false);
        t->graphic = check;
    }
    // A slider to be dragged.
    UI::Image* bar = Panel("Slider", {260, 16}, {0, 60}, Color(0.3f, 0.32f, 0.38f, 1));
    // With a zero size and anchors at the bar's corners the area takes the bar's full size. The
    // fill inside has no width of its own: the slider moves its right anchor, so a value of 0.5
    // fills half the bar.
    auto* fillArea = Element<RectTransform>("Fill Area", {0, 0}, {}, &bar->transform());
    fillArea->anchorMin = {0, 0};
    fillArea->anchorMax = {1, 1};
    UI::Image* fill = Panel("Fill", {0, 0}, {}, Color(0.25f, 0.6f, 1, 1), &fillArea->transform());
    fill->raycastTarget = false;
    fill->rectTransform()->anchorMin = {0, 0};
    fill->rectTransform()->anchorMax = {0, 1};
    auto* slider = bar->gameObject().AddComponent<Slider>();
    slider->fillRect = fill->rectTransform();
    // A dropdown to be opened.
    UI::Image* dd = Panel("Dropdown", {260, 30}, {0, 20}, Color(0.22f, 0.24f, 0.3f, 1));
    auto* dropdown = dd->gameObject().AddComponent<Dropdown>();
    dropdown->captionText = Label("Caption", "", {240, 30}, {}, 16, &dd->transform());
    UI::Image* tpl = Panel("Template", {260, 90}, {0, -60}, Color(0.15f, 0.16f, 0.2f, 1), &dd->transform());
    UI::Image* item = Panel("Item", {260, 30}, {0, 30}, Color(0.26f, 0.28f, 0.35f, 1), &tpl->transform());
    item->gameObject().AddComponent<Toggle>();
    Label("Item Label", "", {240, 30}, {}, 16, &item->transform());
    tpl->gameObject().SetActive(false);
    dropdown->templateRect = tpl->rectTransform();
    dropdown->AddOptions({"Near", "Far", "近距离"});
    // A scroll view to be scrolled, a bar to fade half-way.
    UI::Image* view = Panel("Scroll", {260, 120}, {0, -150}, Color(0.11f, 0.12f, 0.16f, 1));
    view->gameObject().AddComponent<RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content stays where the finger leaves it, so the picture does not depend
    // on a glide dying down.
    scroll->inertia = false;
    auto* content = Element<RectTransform>("Content", {260, 400}, {}, &view->transform());
    content->anchorMin = content->anchorMax = content->pivot = {0.5f, 1};
    scroll->content = content;
    for (int i = 0; i < 8; ++i) {
        UI::Image* row = Panel("Row", {240, 40}, {0, -25.0f - 50 * i},
                               Color(0.2f + 0.08f * (i % 3), 0.2f, 0.3f, 1), &content->transform());
        // Offsets now count from the content's top edge: row 0 covers 5 to 45 below it and row 7
        // covers 355 to 395, inside the 400.
        row->rectTransform()->anchorMin = row->rectTransform()->anchorMax = {0.5f, 1};
        row->raycastTarget = false;
        Label("Text", "Entry " + std::to_string(i + 1), {240, 40}, {}, 16, &row->transform());
    }
    UI::Image* fade = Panel("Fade", {200, 12}, {0, -225}, Color::white());
    player.Step();

    Tap({210, 345});                 // the first toggle on
    Drag({60, 300}, {220, 300}, 4);  // the slider to about 0.77
    Drag({160, 60}, {160, 110}, 5);  // the list up by 50
    // A linear ease lets the alpha fall evenly with time. Each later Step also moves it on, so
    // adding or dropping a frame below changes the picture.
    Tweens::Fade(*fade, 0, 1.0f)->SetEase(Ease::Linear);
    player.RunFrames(15);            // half-way
    // No release is queued, so the button is still held when the picture is taken. The list opens
    // after the press because a tap outside an open list closes it.
    Input::Queue(At(Now() + Time::frameStep(), InputEvent::Kind::TouchDown, {235, 390}));
    player.Step();  // the second button held down
    dropdown->Show();
    player.Step();
    ASSERT_TRUE(pressed->isPointerDown());
    // The bar covers x 30 to 290, so the finger ends (220 - 30) / 260, about 0.73, along it.
    EXPECT_GT(slider->value(), 0.6f);
    ASSERT_TRUE(dropdown->IsExpanded());

    RenderTexture& fb = Screen::frameBuffer();
    const RenderTarget t = fb.Target();
    const std::span<const std::uint8_t> pixels(t.color, std::size_t(t.width) * t.height * 4);
    const auto reference = std::filesystem::path(KVAR_SOURCE_DIR) / "engine/ui/testdata/widget_states.png";
    // In this mode the test ends as skipped, not passed, since nothing was compared.
    if (const char* update = std::getenv("KVAR_UPDATE_REFERENCE"); update && *update == '1') {
        ASSERT_TRUE(ImageIO::WritePng(reference, pixels, t.width, t.height, true));
        GTEST_SKIP() << "wrote " << reference;
    }
    auto expected = ImageIO::ReadPng(reference);
    ASSERT_TRUE(expected) << console.Text();
    // The loop indexes both pictures by the frame's size, so a smaller reference would be read
    // past its end.
    ASSERT_EQ(expected->width, t.width);
    ASSERT_EQ(expected->height, t.height);
    // Counts pixels, not channels: the break stops at the first of red, green and blue that is
    // more than 24 away, and alpha is ignored. At 320 x 480 up to 768 pixels may be off.
    int off = 0;
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            const std::uint8_t* a = t.color + (std::size_t(y) * t.width + x) * 4;
            // The frame's rows run bottom up and the file's top down, so frame row 0 is compared
            // with file row 479.
            const std::uint8_t* b = expected->rgba.data() + (std::size_t(t.height - 1 - y) * t.width + x) * 4;
            for (int k = 0; k < 3; ++k)
                if (std::abs(int(a[k]) - int(b[k])) > 24) {
                    ++off;
                    break;
                }
        }
    // Anti-aliased glyph edges may move by a shade across machines; shapes may not.
    EXPECT_LE(off, t.width * t.height / 200) << off << " pixels differ from " << reference;
    Tweens::KillAll();
}

}  // namespace
}  // namespace Engine
