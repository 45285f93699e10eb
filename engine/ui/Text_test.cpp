/*
 * Checks the text path from bytes to pixels: UTF-8 decoding, colour markup, line layout, and Text
 * components drawn on a canvas. The layout tests call TextLayout directly with settings from the
 * fixture, so they need no scene. The component tests create elements, step the player and then
 * read the cached layout, the frame buffer and the console. Bounds on glyph sizes are loose where
 * rasterising or rounding may shift them by a pixel or so.
 */
#include <gtest/gtest.h>

#include "engine/scene/Template.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Utf8.h"
#include "engine/ui/testing/UIPlayerTest.h"

namespace Engine {
namespace {

// A broken sequence gives one U+FFFD however many bytes it spans, and a byte that cannot continue
// it is decoded afresh, so the A after a lone lead byte survives. The literal "a\x80" "b" is split
// because b would otherwise be read as another hex digit.
TEST(Utf8Test, DecodesAndReplacesWhatIsBroken) {
    struct Case {
        const char* name;
        std::string in;
        std::u32string out;
    } cases[] = {
        {"ascii", "Ab", U"Ab"},
        {"two three four bytes", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80", U"\u00E9\u4E2D\U0001F600"},
        {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
        {"overlong", "\xC0\x80", U"\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"cut short at the end", "x\xE4\xB8", U"x\uFFFD"},
        {"lead then ascii", "\xE4" "A", U"\uFFFDA"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.in), c.out);
    }
    EXPECT_EQ(EncodeUtf8(U"\u00E9\u4E2D\U0001F600"), "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80");
}

// There is one colour per code point of the remaining text. A tag that is not understood keeps its
// characters: "<color=bogus>" has 13, so with the x there are 14 base colours. A closing tag that
// matches nothing open stays as well, while an opening tag left unclosed is still removed.
TEST(RichTextTest, ColourTagsAndWhatStaysLiteral) {
    const Color base = Color::white(), red = Color::red();
    struct Case {
        const char* in;
        bool rich;
        std::u32string text;
        std::vector<Color> colors;
    } cases[] = {
        {"a<color=#FF0000>b</color>c", true, U"abc", {base, red, base}},
        {"<color=\"#ff000080\">x</color>", true, U"x", {Color(1, 0, 0, 128 / 255.0f)}},
        {"<color=red>x<color=#00F>y</color>z</color>", true, U"xyz", {red, Color::blue(), red}},
        {"<b>b</b><i>i</i><size=20>s</size>", true, U"bis", {base, base, base}},
        {"<color=bogus>x", true, U"<color=bogus>x", std::vector<Color>(14, base)},
        {"</color>x", true, U"</color>x", std::vector<Color>(9, base)},
        {"<b>x</i>", true, U"x</i>", std::vector<Color>(5, base)},
        {"<color=red>x", true, U"x", {red}},
        {"a<color=red>b", false, U"a<color=red>b", std::vector<Color>(13, base)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        const StyledText s = RichText::Parse(c.in, base, c.rich);
        EXPECT_EQ(s.text, c.text);
        EXPECT_EQ(s.colors, c.colors);
    }
    EXPECT_EQ(RichText::StripTags("<color=#0f0>OK</color> <b>now</b>"), "OK now");
}

TEST(RichTextTest, NestingDeeperThanTheLimitStaysLiteral) {
    std::string deep;
    // One tag more than the limit: the first kMaxDepth are taken as markup, and only the last is
    // left in the text.
    for (int i = 0; i < RichText::kMaxDepth + 1; ++i) deep += "<b>";
    const StyledText s = RichText::Parse(deep + "x", Color::white(), true);
    EXPECT_EQ(s.text, U"<b>x");
}

class TextTest : public Testing::UIPlayerTest {
protected:
    void SetUp() override {
        UIPlayerTest::SetUp();
        font = Font::Default();
    }
    // pixelsPerUnit stays at its default of 1, so positions in these tests are both canvas units
    // and screen pixels, and glyphs are rasterised at size 20.
    TextSettings Settings(float width, float height = 200) {
        TextSettings s;
        s.font = font.get();
        s.fontSize = 20;
        s.rect = Rect(0, 0, width, height);
        return s;
    }
    std::shared_ptr<Font> font;
};

TEST_F(TextTest, LatinAndCjkComeFromTheirFacesNotBoxes) {
    ASSERT_NE(font, nullptr) << console.Text();
    // The face indices checked below, 0 and 1, rely on there being exactly these two faces.
    ASSERT_EQ(font->faces().size(), 2u);
    EXPECT_EQ(font->FaceFor(U'A'), 0);
    EXPECT_EQ(font->FaceFor(U'\u4E2D'), 1);  // 中: only the CJK face has it
    // Taken by value, so the comparison does not depend on the atlas entry staying in place while
    // the layouts below add glyphs. The size 20 matches the fixture's font size.
    const auto box = GlyphAtlas::Shared().Box(20);
    for (const char* s : {"Hi", "\xE4\xB8\xAD\xE6\x96\x87"}) {
        SCOPED_TRACE(s);
        const TextLayoutResult r = TextLayout::Layout(s, Settings(500));
        ASSERT_EQ(r.quads.size(), 2u);
        for (const TextQuad& q : r.quads)
            EXPECT_FALSE(q.texels.x == box.x && q.texels.y == box.y) << "drew the box";
    }
    // A CJK glyph is about one em wide, a Latin "i" much narrower.
    const auto cjk = TextLayout::Layout("\xE4\xB8\xAD", Settings(500)).quads.at(0);
    const auto i = TextLayout::Layout("i", Settings(500)).quads.at(0);
    // The em is 20 pixels here, so the bounds leave room for the blank margins around each glyph.
    EXPECT_GT(cjk.position.width, 14);
    EXPECT_LT(i.position.width, 6);
}

// An empty text still counts as one line, as does the empty paragraph between two line feeds. The
// long word has no break opportunity, so it is cut at the character that overflows. Six CJK glyphs
// of about 20 pixels fit two to a line of 45, which gives three lines.
TEST_F(TextTest, WrapsAtSpacesAndCjkAndReportsPreferredSizes) {
    // Rounded as the layout rounds it. A fractional height would drift from the expected total as
    // lines are added.
    const float line = std::round(font->faces()[0]->Metrics(20).lineHeight());
    struct Case {
        const char* text;
        float width;
        HorizontalWrapMode wrap;
        int lines;
    } cases[] = {
        {"one two three four", 1000, HorizontalWrapMode::Wrap, 1},
        {"one two three four", 80, HorizontalWrapMode::Wrap, 3},
        {"one two three four", 80, HorizontalWrapMode::Overflow, 1},
        {"one\ntwo\n\nthree", 1000, HorizontalWrapMode::Wrap, 4},
        {"Supercalifragilistic", 60, HorizontalWrapMode::Wrap, 4},
        {"\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87\xE4\xB8\xAD\xE6\x96\x87", 45,
         HorizontalWrapMode::Wrap, 3},
        {"", 100, HorizontalWrapMode::Wrap, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextSettings s = Settings(c.width);
        s.horizontalOverflow = c.wrap;
        const TextLayoutResult r = TextLayout::Layout(c.text, s);
        EXPECT_EQ(r.lineCount, c.lines);
        EXPECT_FLOAT_EQ(r.preferredHeight, line * c.lines);
        if (c.wrap == HorizontalWrapMode::Wrap) {
            // Lines are fitted by glyph advances, but a quad covers the glyph's bitmap, which may
            // reach slightly past its advance.
            for (const TextQuad& q : r.quads) EXPECT_LE(q.position.xMax(), c.width + 2);
        }
    }
    // Preferred width is the unwrapped line, whatever the rectangle.
    EXPECT_FLOAT_EQ(TextLayout::Layout("one two", Settings(10)).preferredWidth,
                    TextLayout::Layout("one two", Settings(1000)).preferredWidth);
}

TEST_F(TextTest, AlignmentPlacesTheLinesInTheRectangle) {
    auto extent = [&](TextAnchor a) {
        TextSettings s = Settings(300, 100);
        s.alignment = a;
        // Only the first glyph is compared, which is enough to show where the line starts and how
        // high it sits. The y axis points up, so the upper row is near 100 and the lower one near
        // 0.
        Rect box = TextLayout::Layout("Mm", s).quads.at(0).position;
        return box;
    };
    const Rect ul = extent(TextAnchor::UpperLeft), mc = extent(TextAnchor::MiddleCenter),
               lr = extent(TextAnchor::LowerRight);
    EXPECT_LT(ul.x, 5);
    EXPECT_GT(ul.yMax(), 80);
    // Centring moves the start by half the free width, and the tolerance covers rounding the pen
    // to a whole pixel.
    EXPECT_NEAR(mc.x, ul.x + (300 - TextLayout::Layout("Mm", Settings(300)).preferredWidth) / 2, 1.5);
    EXPECT_LT(mc.yMax(), ul.yMax() - 20);
    EXPECT_GT(lr.x, 250);
    EXPECT_LT(lr.y, 10);
}

TEST_F(TextTest, TruncateDropsLinesThatDoNotFit) {
    // The height of 30 has room for one line of size 20 but not two. With a line height of 23,
    // say, the second line would end at -16, below the rectangle.
    TextSettings s = Settings(1000, 30);
    const auto truncated = TextLayout::Layout("a\nb\nc", s);
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const auto overflowing = TextLayout::Layout("a\nb\nc", s);
    EXPECT_EQ(truncated.quads.size(), 1u);
    EXPECT_EQ(overflowing.quads.size(), 3u);
    // Lines that are not drawn still count towards the preferred height, so a layout group can
    // learn how much room the text needs.
    EXPECT_EQ(truncated.preferredHeight, overflowing.preferredHeight);
}

// A text longer than the glyph limit is cut there, and its layout still says which atlas it
// was made in: otherwise every text over the limit counted as stale and was laid out again
// each time it was asked for.
TEST_F(TextTest, ATextOverTheGlyphLimitIsCutAndStillMatchesTheAtlas) {
    TextSettings s = Settings(1000, 200);
    // The text wraps into many lines at this width, and truncating by height would stop it before
    // the glyph limit is reached.
    s.verticalOverflow = VerticalWrapMode::Overflow;
    const TextLayoutResult r = TextLayout::Layout(std::string(TextLayout::kMaxGlyphs + 50, 'x'), s);
    EXPECT_EQ(r.quads.size(), static_cast<std::size_t>(TextLayout::kMaxGlyphs));
    EXPECT_EQ(r.atlasGeneration, GlyphAtlas::Shared().generation());

    auto* t = Element<Text>("Long", {1000, 200});
    t->verticalOverflow = VerticalWrapMode::Overflow;
    t->text = std::string(TextLayout::kMaxGlyphs + 50, 'x');
    // The address serves as a sign of a new layout: a fresh result brings its own quad storage, so
    // an equal pointer means the cache answered.
    const TextQuad* first = &t->layout().quads.front();
    EXPECT_EQ(&t->layout().quads.front(), first) << "laid out again though nothing changed";
}

TEST_F(TextTest, DrawsColouredGlyphsOnScreen) {
    auto* t = Element<Text>("Label", {180, 40});
    t->text = "<color=#FF0000>WW</color>WW";
    t->fontSize = 24;
    t->alignment = TextAnchor::MiddleCenter;
    player.Step();
    // Four quads, since the tags themselves are not drawn.
    ASSERT_EQ(t->layout().quads.size(), 4u);
    int red = 0, white = 0;
    RenderTexture& fb = Screen::frameBuffer();
    for (int y = 0; y < fb.height(); ++y)
        for (int x = 0; x < fb.width(); ++x) {
            const Color32 p = fb.GetPixel32(x, y);
            // Only fully covered pixels match these exact colours. Blended edge pixels count for
            // neither, so 40 is a low floor.
            red += p == Color32(255, 0, 0, 255);
            white += p == Color32(255, 255, 255, 255);
        }
    EXPECT_GT(red, 40);
    EXPECT_GT(white, 40);
    // The text is centred on the screen's centre (100, 60).
    const auto box = LitBox();
    EXPECT_NEAR((box[0] + box[2]) / 2.0, 100, 3);
    // The vertical tolerance is wider because the line is centred by its full height, including
    // room for descenders that W does not fill.
    EXPECT_NEAR((box[1] + box[3]) / 2.0, 60, 5);
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

TEST_F(TextTest, GlyphsRenderAtTheCanvasScale) {
    auto* t = Element<Text>("Label", {100, 40});
    t->text = "M";
    player.Step();
    // Kept as a number, since the next layout replaces the quads. At one pixel per unit it is also
    // the glyph's width in canvas units, which the last check relies on.
    const float w1 = t->layout().quads.at(0).texels.width;
    // This changes pixelsPerUnit from 1 to 2, so the cached settings no longer match and the glyph
    // is laid out from a 28-pixel bitmap instead of a 14-pixel one.
    canvas->scaleFactor = 2;
    player.Step();
    // Twice the pixels in the atlas, the same size in canvas units.
    EXPECT_NEAR(t->layout().quads.at(0).texels.width, 2 * w1, 2);
    EXPECT_NEAR(t->layout().quads.at(0).position.width, w1, 1);
}

TEST_F(TextTest, AMissingFontLogsOnceAndDrawsBoxes) {
    auto* a = Element<Text>("A", {180, 40});
    auto* b = Element<Text>("B", {180, 40}, {0, -40});
    a->font = b->font = "Fonts/NoSuchFont";
    a->text = b->text = "ab";
    // Two texts share the missing path and two steps are run, so the single entry expected below
    // covers repeats across components as well as across frames.
    player.Step();
    player.Step();
    EXPECT_EQ(console.Entries().size(), 1u) << console.Text();
    EXPECT_NE(console.Text().find("Font \"Fonts/NoSuchFont\""), std::string::npos);
    // 14 is the default font size, unscaled on this canvas.
    const auto box = GlyphAtlas::Shared().Box(14);
    ASSERT_EQ(a->layout().quads.size(), 2u);
    EXPECT_EQ(a->layout().quads[0].texels.width, box.width);
    EXPECT_NE(LitBox()[2], -1);  // something is drawn
}

// The alignment is given by name in the file, so this also covers reading the enum from JSON.
TEST_F(TextTest, ATextIsAComponentOfSceneFiles) {
    WriteAsset("Resources/Prefabs/Label.json", R"({
        "name": "Label",
        "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [150, 30]}},
            {"type": "Text", "fields": {"text": "Hello", "fontSize": 18, "alignment": "MiddleCenter",
                                        "color": [0, 1, 0, 1]}}
        ]
    })");
    auto tpl = Template::Load("Prefabs/Label");
    ASSERT_NE(tpl, nullptr) << console.Text();
    // Parented to the canvas so that the text is drawn by it; the size comes from the file's
    // sizeDelta.
    GameObject* go = tpl->Instantiate(&canvas->transform());
    ASSERT_NE(go, nullptr);
    player.Step();
    auto* t = go->GetComponent<Text>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->layout().quads.size(), 5u);
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
    EXPECT_NE(LitBox()[2], -1);
}

}  // namespace
}  // namespace Engine
