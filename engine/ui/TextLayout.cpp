#include "engine/ui/TextLayout.h"

#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/RichText.h"

namespace Engine {
namespace {

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

// Characters a line may break before and after without a space: CJK ideographs, kana,
// hangul and full-width forms.
bool IsCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks and joiners stay with the character before them, in its face.
bool Attaches(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x200D || c == 0x200C ||
           (c >= 0xFE00 && c <= 0xFE0F);
}

hb_buffer_t* ShapingBuffer() {
    static hb_buffer_t* b = hb_buffer_create();
    return b;
}

// A cluster: the code points of the paragraph drawn by glyphs [g0, g1).
struct Cluster {
    int g0 = 0, g1 = 0;
    float advance = 0;  // whole pixels
    char32_t ch = U' ';  // the first code point it draws
    int color = 0;       // index of that code point's colour in the styled text
};

struct Line {
    int c0 = 0, c1 = 0;  // clusters
    float width = 0;     // without trailing spaces
};

class Builder {
public:
    explicit Builder(const TextSettings& s) : s_(s) {
        scratch_.Clear();
        ppu_ = s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 1.0f;
        px_ = std::max(1.0f, std::round(s.fontSize * ppu_));
        if (s.font && !s.font->faces().empty()) {
            metrics_ = s.font->faces()[0]->Metrics(px_);
        } else {
            metrics_ = {px_ * 0.8f, -px_ * 0.2f, 0};
        }
        lineHeight_ = std::round(metrics_.lineHeight() * s.lineSpacing);
    }

    TextLayoutResult Run(std::string_view utf8) {
        StyledText& styled = scratch_.styled;
        RichText::ParseInto(utf8, s_.color, s_.richText, styled);
        // Tabs draw as spaces; other control characters but line feeds are not drawn.
        std::u32string& text = styled.text;
        std::vector<Color>& colors = styled.colors;
        std::size_t kept = 0;
        for (std::size_t k = 0; k < text.size(); ++k) {
            char32_t c = text[k];
            if (c == U'\t') {
                c = U' ';
            } else if ((c < 0x20 && c != U'\n') || c == 0x7F) {
                continue;
            }
            if (kept != k) colors[kept] = colors[k];
            text[kept++] = c;
        }
        text.resize(kept);
        colors.resize(kept);
        // Paragraphs at line feeds.
        std::size_t start = 0;
        for (std::size_t i = 0; i <= text.size(); ++i) {
            if (i < text.size() && text[i] != U'\n') continue;
            Paragraph(std::u32string_view(text).substr(start, i - start), static_cast<int>(start));
            start = i + 1;
        }
        return Place();
    }

private:
    // One paragraph's clusters; `colorBase` is where its colours start in the styled text.
    void Paragraph(std::u32string_view text, int colorBase) {
        const int firstCluster = static_cast<int>(clusters_.size());
        const int n = static_cast<int>(text.size());
        // Runs of one face, shaped with the paragraph as context.
        const std::size_t base = glyphs_.size();
        int i = 0;
        int prevFace = 0;
        while (i < n) {
            int face = FaceOf(text[i], prevFace);
            int j = i + 1;
            while (j < n && FaceOf(text[j], face) == face) ++j;
            Shape(text, i, j - i, face);
            prevFace = face;
            i = j;
        }
        // Clusters in logical order: glyphs carry the first code point they draw.
        std::size_t g = base;
        while (g < glyphs_.size()) {
            const int cl = static_cast<int>(glyphs_[g].cluster);
            std::size_t h = g;
            float adv = 0;
            while (h < glyphs_.size() && static_cast<int>(glyphs_[h].cluster) == cl) {
                adv += glyphs_[h].advance;
                ++h;
            }
            // A paragraph with glyphs has code points.
            const int cp = std::clamp(cl, 0, std::max(0, n - 1));
            Cluster c;
            c.g0 = static_cast<int>(g);
            c.g1 = static_cast<int>(h);
            c.advance = adv;
            c.ch = text[cp];
            c.color = colorBase + cp;
            clusters_.push_back(c);
            g = h;
        }
        const int last = static_cast<int>(clusters_.size());
        paragraphs_.push_back({firstCluster, last});
    }

    int FaceOf(char32_t c, int current) const {
        if (!s_.font || s_.font->faces().empty()) return -1;
        if (IsSpace(c) || Attaches(c)) return current < 0 ? 0 : current;
        return s_.font->FaceFor(c);
    }

    // Appends the glyphs of text[start, start + count) and their faces.
    void Shape(std::u32string_view text, int start, int count, int face) {
        std::vector<ShapedGlyph>& out = glyphs_;
        if (face < 0) {
            for (int k = start; k < start + count; ++k) {
                const bool space = IsSpace(text[k]);
                out.push_back({space ? 1u : 0u, static_cast<std::uint32_t>(k),
                               std::round(px_ * (space ? 0.3f : 0.6f)), 0, 0});
                glyphFaces_.push_back(-1);
            }
            return;
        }
        const std::size_t before = out.size();
        s_.font->faces()[face]->Shape(text, start, count, px_, ShapingBuffer(), out);
        glyphFaces_.resize(glyphFaces_.size() + (out.size() - before), face);
    }

    bool BreakBefore(int c) const {
        // A break opportunity between cluster c - 1 and c.
        const char32_t prev = clusters_[c - 1].ch, cur = clusters_[c].ch;
        if (IsSpace(prev) && !IsSpace(cur)) return true;
        return (IsCjk(prev) || IsCjk(cur)) && !IsSpace(cur);
    }

    // Breaks the paragraphs into lines; gives the width of the widest paragraph unbroken.
    float BreakLines(bool wrap, float maxWidth) {
        float widest = 0;
        for (const auto& [p0, p1] : paragraphs_) {
            if (p0 == p1) {
                lines_.push_back({p0, p1, 0});
                continue;
            }
            const std::size_t firstLine = lines_.size();
            int lineStart = p0;
            // Break opportunities after this cluster are the line's to cut at; the search for
            // one runs only when a line overflows.
            int floor = p0;
            float x = 0;
            for (int c = p0; c < p1; ++c) {
                const float adv = clusters_[c].advance;
                if (wrap && c > lineStart && !IsSpace(clusters_[c].ch) && x + adv > maxWidth) {
                    int cut = c;
                    for (int k = c; k > floor; --k)
                        if (BreakBefore(k)) {
                            cut = k;
                            break;
                        }
                    lines_.push_back({lineStart, cut, Width(lineStart, cut)});
                    lineStart = cut;
                    floor = c;
                    x = 0;
                    for (int k = lineStart; k < c; ++k) x += clusters_[k].advance;
                }
                x += adv;
            }
            // Advances are whole pixels, so the line's sum less its trailing spaces is exact.
            float last = x;
            for (int k = p1; k > lineStart && IsSpace(clusters_[k - 1].ch); --k)
                last -= clusters_[k - 1].advance;
            lines_.push_back({lineStart, p1, last});
            widest = std::max(widest, lines_.size() == firstLine + 1 ? lines_.back().width
                                                                     : Width(p0, p1));
        }
        return widest;
    }

    // Screen pixels to canvas units. Most texts draw at one pixel per unit, where dividing
    // would change nothing but cost as much as placing the glyph.
    float Units(float pixels) const { return ppu_ == 1.0f ? pixels : pixels / ppu_; }

    float Width(int c0, int c1) const {
        while (c1 > c0 && IsSpace(clusters_[c1 - 1].ch)) --c1;
        float w = 0;
        for (int c = c0; c < c1; ++c) w += clusters_[c].advance;
        return w;
    }

    TextLayoutResult Place() {
        TextLayoutResult out;
        out.quads.reserve(glyphs_.size());
        const Rect r{s_.rect.x * ppu_, s_.rect.y * ppu_, s_.rect.width * ppu_,
                     s_.rect.height * ppu_};
        // Preferred width: the widest paragraph on one line.
        const float widest =
            BreakLines(s_.horizontalOverflow == HorizontalWrapMode::Wrap, r.width);
        out.lineCount = static_cast<int>(lines_.size());
        out.preferredWidth = widest / ppu_;
        const float total = lineHeight_ * static_cast<float>(lines_.size());
        out.preferredHeight = total / ppu_;

        const int col = static_cast<int>(s_.alignment) % 3;
        const int row = static_cast<int>(s_.alignment) / 3;
        const float slack = r.height - total;
        const float top = std::round(r.yMax() - (row == 0 ? 0 : row == 1 ? slack * 0.5f : slack));
        GlyphAtlas& atlas = GlyphAtlas::Shared();
        const int size = static_cast<int>(px_);
        // Locals, not members: the stores into the result would otherwise make the compiler
        // read every list's storage again for each glyph.
        const Color* colors = scratch_.styled.colors.data();
        const Cluster* clusters = clusters_.data();
        const ShapedGlyph* glyphs = glyphs_.data();
        const int* faces = glyphFaces_.data();
        const std::vector<std::shared_ptr<FontFace>>* fontFaces = s_.font ? &s_.font->faces() : nullptr;
        std::vector<TextQuad>& quads = out.quads;
        for (std::size_t li = 0; li < lines_.size(); ++li) {
            const Line& line = lines_[li];
            const float lineTop = top - lineHeight_ * static_cast<float>(li);
            if (s_.verticalOverflow == VerticalWrapMode::Truncate && lineTop - lineHeight_ < r.y - 0.5f)
                break;
            const float baseline = std::round(lineTop - metrics_.ascender);
            float pen = std::round(r.x + (r.width - line.width) * (col * 0.5f));
            for (int c = line.c0; c < line.c1; ++c) {
                const Cluster& cl = clusters[c];
                const bool space = IsSpace(cl.ch);
                for (int g = cl.g0; g < cl.g1; ++g) {
                    const ShapedGlyph& pg = glyphs[g];
                    if (static_cast<int>(quads.size()) >= TextLayout::kMaxGlyphs) {
                        out.atlasGeneration = atlas.generation();
                        return out;
                    }
                    if (!space) {
                        const GlyphAtlas::Entry& e =
                            faces[g] < 0 ? atlas.Box(size)
                                         : atlas.Get((*fontFaces)[faces[g]].get(), pg.glyph, size);
                        if (e.width > 0) {
                            const float x0 = pen + pg.xOffset + e.left;
                            const float y1 = baseline + pg.yOffset + e.top;
                            quads.push_back(
                                {Rect(Units(x0), Units(y1 - e.height), Units(e.width),
                                      Units(e.height)),
                                 Rect(float(e.x), float(e.y), float(e.width), float(e.height)),
                                 colors[cl.color]});
                        }
                    }
                    pen += pg.advance;
                }
            }
        }
        out.atlasGeneration = atlas.generation();
        return out;
    }

    // Working lists kept between layouts (one layout at a time, on the main thread), so a
    // short text costs no allocations beyond its result.
    struct Scratch {
        std::vector<Cluster> clusters;
        std::vector<ShapedGlyph> glyphs;
        std::vector<int> glyphFaces;      // the face of each glyph; -1: the placeholder box
        std::vector<std::pair<int, int>> paragraphs;
        std::vector<Line> lines;
        StyledText styled;
        void Clear() {
            clusters.clear(), glyphs.clear();
            glyphFaces.clear(), paragraphs.clear(), lines.clear();
        }
    };
    static Scratch& Lists() {
        static Scratch s;
        return s;
    }

    const TextSettings& s_;
    float ppu_ = 1, px_ = 14, lineHeight_ = 16;
    FaceMetrics metrics_;
    Scratch& scratch_ = Lists();
    std::vector<Cluster>& clusters_ = scratch_.clusters;
    std::vector<ShapedGlyph>& glyphs_ = scratch_.glyphs;
    std::vector<int>& glyphFaces_ = scratch_.glyphFaces;
    std::vector<std::pair<int, int>>& paragraphs_ = scratch_.paragraphs;
    std::vector<Line>& lines_ = scratch_.lines;
};

}  // namespace

TextLayoutResult TextLayout::Layout(std::string_view text, const TextSettings& settings) {
    const std::uint64_t before = GlyphAtlas::Shared().generation();
    TextLayoutResult r = Builder(settings).Run(text);
    // The atlas started over while this text filled it: lay out again in the fresh atlas.
    if (r.atlasGeneration != before) r = Builder(settings).Run(text);
    return r;
}

}  // namespace Engine
