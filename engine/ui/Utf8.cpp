/*
 * Turns UTF-8 bytes into code points and back. Decoding takes one lead byte at a time, gathers its
 * continuation bytes and writes either the value or one U+FFFD; encoding appends one to four bytes
 * per code point. DecodeUtf8 and EncodeUtf8 are thin layers over DecodeUtf8Into and AppendUtf8.
 */
#include "engine/ui/Utf8.h"

namespace Engine {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    DecodeUtf8Into(s, out);
    return out;
}

void DecodeUtf8Into(std::string_view s, std::u32string& out) {
    // Never more code points than bytes: written in place, then cut to length.
    out.resize(s.size());
    char32_t* o = out.data();
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        int extra = 0;
        char32_t c = 0, min = 0;
        if (b < 0x80) {
            *o++ = b;
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1, c = b & 0x1F, min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, c = b & 0x0F, min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, c = b & 0x07, min = 0x10000;
        } else {
            *o++ = U'\uFFFD';
            ++i;
            continue;
        }
        // j stops at the first byte that is not a continuation, so a cut-off sequence does not
        // swallow what follows: E2 82 41 gives one U+FFFD and then 'A'. Whole, E2 82 AC builds
        // 0x2, 0x82, 0x20AC.
        std::size_t j = i + 1;
        for (int k = 0; k < extra; ++k, ++j) {
            if (j >= n || (p[j] & 0xC0) != 0x80) break;
            c = (c << 6) | (p[j] & 0x3F);
        }
        // `min` catches overlong forms: C0 80 has the right length, but its value 0 is below 0x80.
        if (j - i != static_cast<std::size_t>(extra) + 1 || c < min || c > 0x10FFFF ||
            (c >= 0xD800 && c <= 0xDFFF)) {
            *o++ = U'\uFFFD';
            // Skip the lead and the continuation bytes that belonged to it.
            i = j > i + 1 ? j : i + 1;
            continue;
        }
        *o++ = c;
        i = j;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    // AppendUtf8 does no range check of its own, so values past the last code point are replaced
    // before they reach it.
    for (char32_t c : text) AppendUtf8(out, c > 0x10FFFF ? U'\uFFFD' : c);
    return out;
}

}  // namespace Engine
