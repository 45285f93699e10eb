#pragma once

#include <string>
#include <string_view>

namespace Engine {

// UTF-8 to code points and back. Decoding never fails: a malformed or overlong sequence, a
// surrogate or a value past U+10FFFF becomes one U+FFFD per bad byte run, so outside text
// always yields something to draw.
std::u32string DecodeUtf8(std::string_view text);
// The same into `out` (cleared first), reusing its storage.
void DecodeUtf8Into(std::string_view text, std::u32string& out);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace Engine
