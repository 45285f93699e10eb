// The UI's text and screens against plain work on the same pixels and strings, side by side:
//   text_layout_vs_harfbuzz   laying out 1,000 short strings against HarfBuzz shaping them alone
//   text_draw_vs_freetype     a paragraph laid out and drawn into a 1080 x 400 picture against
//                             FreeType rendering and blending the same glyphs by hand
//   ui_screen_vs_blit         a full 1080 x 2340 UI screen (a scroll list of 30 entries with an
//                             icon and two lines of text each) against copying one RGBA picture
#include <benchmark/benchmark.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIComponents.h"

namespace {

using namespace Engine;

// Builds 1,000 distinct strings. The word pairs repeat after 64 entries, and the trailing number
// tells the repeats apart: i = 10 gives words[2], words[1] and 10, so "Recording mode 10". Both
// layout benchmarks call this before their timed loops, so they work on the same input.
std::vector<std::string> ShortStrings() {
    std::vector<std::string> out;
    const char* words[] = {"Depth", "mode", "Recording", "clip", "ToF", "camera", "frame", "range"};
    for (int i = 0; i < 1000; ++i)
        out.push_back(std::string(words[i % 8]) + " " + words[(i / 8) % 8] + " " + std::to_string(i));
    return out;
}

// Shared by TextDraw and FreeTypeDraw. It has to stay plain ASCII, because FreeTypeDraw takes it
// one byte at a time as character codes.
const std::string kParagraph =
    "The depth camera measures how far every point of the room is, thirty times a second. "
    "Tap a mode to switch ranges; the picture follows at once, and the recording keeps both "
    "the depth and the colour of every frame for later.";

void TextLayout1000(benchmark::State& state) {
    // The settings receive only a bare pointer to the font, so this local handle has to stay in
    // scope for the whole loop.
    auto font = Font::Default();
    const auto strings = ShortStrings();
    TextSettings s;
    s.font = font.get();
    s.fontSize = 36;
    s.rect = Rect(0, 0, 1000, 60);
    // One iteration covers the whole set of strings, so the reported time is for 1,000 layouts.
    // HarfBuzzShape1000 counts the same way, which keeps the two comparable.
    for (auto _ : state)
        for (const std::string& t : strings) benchmark::DoNotOptimize(TextLayout::Layout(t, s));
}
BENCHMARK(TextLayout1000)->Unit(benchmark::kMillisecond);

// HarfBuzz alone: the same strings shaped with the same face at the same size.
void HarfBuzzShape1000(benchmark::State& state) {
    auto bytes = Resources::LoadFile(Font::kDefaultPath);
    // In read-only mode HarfBuzz reads the caller's memory without copying it, and with no destroy
    // callback it never frees it. So bytes must outlive the blob, which it does as a local
    // released after the destroy calls below.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(bytes->data()),
                                     static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY,
                                     nullptr, nullptr);
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    // The scale is in 1/64 pixel: 36 * 64 = 2304 units per em, which matches the font size of 36
    // in TextLayout1000.
    hb_font_set_scale(font, 36 * 64, 36 * 64);
    hb_buffer_t* buf = hb_buffer_create();
    const auto strings = ShortStrings();
    for (auto _ : state) {
        for (const std::string& t : strings) {
            // After shaping, the buffer holds glyphs and the segment properties of the last
            // string. Both must be cleared before new text goes in, while the buffer itself is
            // reused.
            hb_buffer_clear_contents(buf);
            hb_buffer_add_utf8(buf, t.data(), static_cast<int>(t.size()), 0, -1);
            // Script, direction and language are guessed from the text, so this has to come after
            // the text is added and before shaping.
            hb_buffer_guess_segment_properties(buf);
            hb_shape(font, buf, nullptr, 0);
            unsigned n = 0;
            benchmark::DoNotOptimize(hb_buffer_get_glyph_positions(buf, &n));
        }
    }
    hb_buffer_destroy(buf);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
}
BENCHMARK(HarfBuzzShape1000)->Unit(benchmark::kMillisecond);

// A 1080 x 400 overlay screen with one text element: layout (fresh text each time) and draw.
class TextScreen {
public:
    // The native size is set before the player boots, and the component types are registered
    // before the first AddComponent. The benchmark library may call a benchmark function several
    // times to settle its iteration count, and each call builds and tears down one of these.
    TextScreen(int w, int h) {
        Screen::Reset();
        Screen::SetNativeResolution(w, h, 400);
        player.Boot();
        RegisterRenderComponents();
        RegisterUIComponents();
        SceneRenderer::Install(player);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }
    // The screen size is static state that outlives this object, so it is reset here once the
    // player has quit. The next benchmark then starts without this one's size.
    ~TextScreen() {
        player.Quit();
        Screen::Reset();
    }
    Player player;
    Canvas* canvas = nullptr;
};

void TextDraw(benchmark::State& state) {
    TextScreen screen(1080, 400);
    GameObject* go = GameObject::Create("Paragraph", &screen.canvas->transform());
    // The width of 1040 equals the line width in FreeTypeDraw, where the pen runs from 20 to 1080
    // - 20.
    go->AddComponent<RectTransform>()->sizeDelta = {1040, 380};
    auto* text = go->AddComponent<Text>();
    text->fontSize = 36;
    int i = 0;
    for (auto _ : state) {
        // The last digit cycles from 0 to 9, so two consecutive steps never carry the same text
        // while its length stays the same.
        text->text = kParagraph + " " + std::to_string(i++ % 10);  // laid out afresh
        screen.player.Step();
    }
}
BENCHMARK(TextDraw)->Unit(benchmark::kMillisecond);

// FreeType by hand: each glyph of the paragraph rendered and blended into an RGBA picture,
// lines broken at the same width by the glyph advances.
void FreeTypeDraw(benchmark::State& state) {
    FT_Library lib;
    FT_Init_FreeType(&lib);
    auto bytes = Resources::LoadFile(Font::kDefaultPath);
    FT_Face face;
    // FreeType reads the font from this memory for as long as the face exists and makes no copy,
    // so bytes must stay alive until FT_Done_Face.
    FT_New_Memory_Face(lib, bytes->data(), static_cast<FT_Long>(bytes->size()), 0, &face);
    // A width of 0 means the same as the height, so glyphs are 36 pixels per em both ways.
    FT_Set_Pixel_Sizes(face, 0, 36);
    const int w = 1080, h = 400;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    for (auto _ : state) {
        // The blend below reads the pixels already there, so without this clearing each iteration
        // would draw over the text of the one before. The clearing counts as part of the timed
        // work.
        std::fill(rgba.begin(), rgba.end(), 0);
        // The pen stands on the baseline, not at the top of the line: the first baseline is at y =
        // 50 and later ones follow 42 pixels apart.
        int penX = 20, penY = 50;
        for (char c : kParagraph) {
            // A non-zero result is an error, and such a character is skipped without moving the
            // pen. The loaded glyph lives in the face's single slot, so g describes it only until
            // the next load.
            if (FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER)) continue;
            const FT_GlyphSlot g = face->glyph;
            // Advances are in 1/64 pixel, hence the shift by 6. The break is decided per glyph and
            // may fall inside a word: with penX at 1045 and an advance of 18, 1063 exceeds 1060,
            // so the glyph moves to x = 20 and one line down.
            if (penX + (g->advance.x >> 6) > w - 20) penX = 20, penY += 42;
            for (unsigned r = 0; r < g->bitmap.rows; ++r)
                for (unsigned col = 0; col < g->bitmap.width; ++col) {
                    const int x = penX + g->bitmap_left + static_cast<int>(col);
                    // bitmap_top counts upwards from the baseline to the top row while y grows
                    // downwards, so it is subtracted.
                    const int y = penY - g->bitmap_top + static_cast<int>(r);
                    if (x < 0 || y < 0 || x >= w || y >= h) continue;
                    // Rows in the bitmap are pitch bytes apart, which can be more than its width.
                    const std::uint8_t a = g->bitmap.buffer[r * g->bitmap.pitch + col];
                    std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
                    // Blends white over the pixel by the coverage a. With a = 128, a black channel
                    // becomes 128, and a second glyph with the same coverage on top raises it to
                    // 191.
                    for (int k = 0; k < 3; ++k) p[k] = static_cast<std::uint8_t>((255 * a + p[k] * (255 - a)) / 255);
                    p[3] = 255;
                }
            penX += static_cast<int>(g->advance.x >> 6);
        }
        benchmark::DoNotOptimize(rgba.data());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
}
BENCHMARK(FreeTypeDraw)->Unit(benchmark::kMillisecond);

void UIScreen(benchmark::State& state) {
    TextScreen screen(1080, 2340);
    Transform* root = &screen.canvas->transform();
    // Creates a child with the given size and offset and leaves the anchors at their defaults.
    // Callers that need other anchors set them on the returned transform.
    auto element = [](const char* name, Transform* parent, Vector2 size, Vector2 pos = {}) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = pos;
        return rt;
    };
    auto* view = element("Scroll View", root, {1080, 2340});
    view->gameObject().AddComponent<UI::Image>()->color = Color(0.1f, 0.1f, 0.12f, 1);
    view->gameObject().AddComponent<RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    auto* content = element("Content", &view->transform(), {0, 0});
    // Both anchors lie on the view's top edge and span its width, and the pivot is at the top, so
    // the list keeps its top in place and grows downwards as its height changes.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    auto* group = content->gameObject().AddComponent<VerticalLayoutGroup>();
    group->childForceExpandHeight = false;
    group->spacing = 8;
    // The height comes from the rows: 30 * 140 + 29 * 8 = 4432, more than the view's 2340, so part
    // of the list lies outside the view.
    content->gameObject().AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    for (int i = 0; i < 30; ++i) {
        auto* row = element("Row", &content->transform(), {0, 140});
        row->gameObject().AddComponent<UI::Image>()->color = Color(0.2f, 0.2f, 0.25f, 1);
        row->gameObject().AddComponent<LayoutElement>()->preferredHeight = 140;
        auto* icon = element("Icon", &row->transform(), {110, 110}, {75, 0});
        icon->anchorMin = icon->anchorMax = {0, 0.5f};
        icon->gameObject().AddComponent<UI::Image>()->color = Color(0.9f, 0.4f, 0.3f, 1);
        // With anchors at the row's corners the size is relative to the row: 170 narrower and
        // shifted right by 75. With centred pivots the text runs from 160 to 10 short of the right
        // edge, clear of the icon, which spans 20 to 130.
        auto* lines = element("Lines", &row->transform(), {-170, 120}, {75, 0});
        lines->anchorMin = {0, 0};
        lines->anchorMax = {1, 1};
        auto* t = lines->gameObject().AddComponent<Text>();
        t->fontSize = 36;
        t->alignment = TextAnchor::MiddleLeft;
        t->text = "Recording " + std::to_string(i + 1) + "\n<color=#9AA4B5>Depth clip, 3.5 m, 20 s</color>";
    }
    // The first frame, with the initial layout of all rows, is left out of the timing. The loop
    // then steps a screen on which nothing is changed, unlike TextDraw.
    screen.player.Step();
    for (auto _ : state) screen.player.Step();
}
BENCHMARK(UIScreen)->Unit(benchmark::kMillisecond);

void BlitScreen(benchmark::State& state) {
    // 1080 * 2340 * 4 = 10,108,800 bytes per copy.
    const std::size_t bytes = std::size_t(1080) * 2340 * 4;
    std::vector<std::uint8_t> src(bytes, 7), dst(bytes);
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BlitScreen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter, 5);
    // The names must match the registered function names exactly. A ratio of zero or less prints
    // no line, and a missed goal is only visible in the output: the exit code stays 0.
    const auto print = [&](const char* name, const char* ours, const char* ref, double goal) {
        const double r = reporter.Ratio(ours, ref);
        if (r > 0) std::printf("RATIO %s %.3f goal <= %g\n", name, r, goal);
    };
    print("text_layout_vs_harfbuzz", "TextLayout1000", "HarfBuzzShape1000", 1.5);
    print("text_draw_vs_freetype", "TextDraw", "FreeTypeDraw", 1.5);
    print("ui_screen_vs_blit", "UIScreen", "BlitScreen", 20);
    benchmark::Shutdown();
    return 0;
}
