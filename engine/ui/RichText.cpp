/*
 * Turns marked-up UTF-8 into code points with a colour each. Walk decodes the text, keeps a stack
 * of open tags and hands each drawn code point to a callback: ParseInto collects them with their
 * colours, StripTags encodes them back to UTF-8. Bold, italic and size tags go on the stack only
 * to keep the nesting right, since colour tags alone change what is emitted.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cstdint>

#include "engine/ui/Utf8.h"

namespace Engine {
namespace {

enum class TagKind { Color, Bold, Italic, Size };

struct NamedColor {
    std::string_view name;
    Color color;
};

constexpr std::array<NamedColor, 16> kNames{{
    {"aqua", {0, 1, 1, 1}},       {"black", {0, 0, 0, 1}},
    {"blue", {0, 0, 1, 1}},       {"brown", {0.647f, 0.165f, 0.165f, 1}},
    {"cyan", {0, 1, 1, 1}},       {"green", {0, 0.502f, 0, 1}},
    {"grey", {0.502f, 0.502f, 0.502f, 1}}, {"gray", {0.502f, 0.502f, 0.502f, 1}},
    {"lightblue", {0.678f, 0.847f, 0.902f, 1}}, {"lime", {0, 1, 0, 1}},
    {"magenta", {1, 0, 1, 1}},    {"orange", {1, 0.647f, 0, 1}},
    {"purple", {0.502f, 0, 0.502f, 1}}, {"red", {1, 0, 0, 1}},
    {"white", {1, 1, 1, 1}},      {"yellow", {1, 1, 0, 1}},
}};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // Both ends must be the same quote character. A lone or mismatched quote stays in the value,
    // which then fails as a colour or a size.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
};

// One tag from the text between '<' and '>' (exclusive), or nothing when it is not one.
std::optional<Tag> ReadTag(std::string_view body) {
    Tag tag{TagKind::Bold, false, Color()};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    const auto eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? "" : Unquote(body.substr(eq + 1));
    if (name == "color") {
        tag.kind = TagKind::Color;
        // A closing tag carries no value: "/color" passes, "/color=red" is refused and so drawn as
        // text.
        if (tag.closing) return eq == std::string_view::npos ? std::optional(tag) : std::nullopt;
        auto c = RichText::ParseColor(value);
        if (!c) return std::nullopt;
        tag.color = *c;
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        if (tag.closing) return eq == std::string_view::npos ? std::optional(tag) : std::nullopt;
        // The number is checked for form only, one to six digits, and then dropped, as Tag has no
        // field for it.
        if (value.empty() || value.size() > 6) return std::nullopt;
        for (char c : value)
            if (c < '0' || c > '9') return std::nullopt;
        return tag;
    }
    if (eq != std::string_view::npos) return std::nullopt;
    if (name == "b") return tag.kind = TagKind::Bold, tag;
    if (name == "i") return tag.kind = TagKind::Italic, tag;
    return std::nullopt;
}

// Walks the text, calling `emit(codepoint, colour)` for what is drawn.
template <class Emit>
void Walk(std::string_view utf8, const Color& base, bool rich, Emit&& emit) {
    // Decoded into storage kept between calls on this thread.
    thread_local std::u32string cps;
    // The callback must not start another Walk on the same thread: it would decode into the
    // storage this loop is still reading.
    DecodeUtf8Into(utf8, cps);
    if (!rich) {
        for (char32_t c : cps) emit(c, base);
        return;
    }
    struct Open {
        TagKind kind;
        Color color;
    };
    std::vector<Open> stack;
    // Searches from the top down, so the innermost open colour wins even with other tags above it.
    // With color=red and then b open, the top entry is bold, yet the text is red.
    auto current = [&] {
        for (auto it = stack.rbegin(); it != stack.rend(); ++it)
            if (it->kind == TagKind::Color) return it->color;
        return base;
    };
    Color color = base;
    // Tags are plain ASCII, and no tag is longer than this: the longest is a quoted 8-digit
    // colour, or a colour name.
    constexpr std::size_t kMaxTag = 24;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == U'<') {
            std::string body;
            std::size_t j = i + 1;
            // Another '<' ends the scan, so after a stray '<' a real tag that follows still gets
            // its own attempt. The length limit bounds the work done for each '<', however many
            // the text holds.
            for (; j < cps.size() && cps[j] != U'>' && cps[j] != U'<' && body.size() <= kMaxTag;
                 ++j) {
                // The cast below would cut a larger code point down to some other character.
                // Stopping here leaves cps[j] different from '>', so the text is drawn as written.
                if (cps[j] >= 0x80) break;
                body.push_back(static_cast<char>(cps[j]));
            }
            if (j < cps.size() && cps[j] == U'>' && body.size() <= kMaxTag) {
                if (auto tag = ReadTag(body)) {
                    bool taken = false;
                    if (!tag->closing && static_cast<int>(stack.size()) < RichText::kMaxDepth) {
                        stack.push_back({tag->kind, tag->color});
                        taken = true;
                    } else if (tag->closing && !stack.empty() && stack.back().kind == tag->kind) {
                        stack.pop_back();
                        taken = true;
                    }
                    if (taken) {
                        // Worked out only when the stack changes, so drawing a plain character
                        // costs no search.
                        color = current();
                        // j is at the closing '>', and the loop's own increment steps past it.
                        i = j;
                        continue;
                    }
                }
            }
        }
        // Also reached by a '<' that starts no accepted tag: just that character is emitted, and
        // what follows it is read afresh.
        emit(cps[i], color);
    }
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view v) {
    if (v.empty()) return std::nullopt;
    // Names match exactly, so "Red" is not found, while hex digits may be in either case.
    if (v.front() != '#') {
        for (const auto& n : kNames)
            if (n.name == v) return n.color;
        return std::nullopt;
    }
    v.remove_prefix(1);
    std::array<int, 8> d{};
    // Besides fixing the accepted forms, this keeps k within the eight slots of d.
    if (v.size() != 3 && v.size() != 4 && v.size() != 6 && v.size() != 8) return std::nullopt;
    for (std::size_t k = 0; k < v.size(); ++k)
        if ((d[k] = HexDigit(v[k])) < 0) return std::nullopt;
    // A short form's digit counts as if doubled: 8 gives 8 * 17 = 136, the same as 88. In the long
    // forms a pair is high digit then low: 80 gives 8 * 16 + 0 = 128.
    auto channel = [&](int k) {
        if (v.size() <= 4) return static_cast<float>(d[k] * 17) / 255.0f;
        return static_cast<float>(d[2 * k] * 16 + d[2 * k + 1]) / 255.0f;
    };
    const bool alpha = v.size() == 4 || v.size() == 8;
    return Color(channel(0), channel(1), channel(2), alpha ? channel(3) : 1.0f);
}

StyledText RichText::Parse(std::string_view utf8, const Color& baseColor, bool rich) {
    StyledText out;
    ParseInto(utf8, baseColor, rich, out);
    return out;
}

void RichText::ParseInto(std::string_view utf8, const Color& baseColor, bool rich, StyledText& out) {
    // In UTF-8 the byte for '<' never occurs inside a longer sequence, so a byte search is enough.
    if (!rich || utf8.find('<') == std::string_view::npos) {
        // No markup: every code point in the base colour.
        DecodeUtf8Into(utf8, out.text);
        out.colors.assign(out.text.size(), baseColor);
        return;
    }
    out.text.clear();
    out.colors.clear();
    // Valid UTF-8 takes at least one byte per code point, so the byte count is room enough for
    // both.
    out.text.reserve(utf8.size());
    out.colors.reserve(utf8.size());
    Walk(utf8, baseColor, rich, [&](char32_t c, const Color& color) {
        out.text.push_back(c);
        out.colors.push_back(color);
    });
}

std::string RichText::StripTags(std::string_view utf8) {
    std::string out;
    Walk(utf8, Color::white(), true, [&](char32_t c, const Color&) { AppendUtf8(out, c); });
    return out;
}

}  // namespace Engine
