#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/FontFace.h"

namespace Engine {

// A font as UI texts name it: a face from the app's resources plus the faces it falls back to
// for characters it lacks (the bundled CJK face, as a phone's system fonts would). Fonts are
// loaded once per path and shared. Main thread only.
class Font {
public:
    static constexpr const char* kDefaultPath = "Fonts/DejaVuSans";
    static constexpr const char* kFallbackPath = "Fonts/WenQuanYiMicroHei";

    // The font at a resource path ("Fonts/DejaVuSans"), falling back to the CJK face. A
    // missing or unreadable file logs one error per path ("Font \"...\": ...") and gives null;
    // texts then draw placeholder boxes.
    static std::shared_ptr<Font> Load(std::string_view path);
    // The UI's built-in font (Load(kDefaultPath)).
    static std::shared_ptr<Font> Default();

    const std::string& name() const { return name_; }
    // The faces in fallback order: the font's own first.
    const std::vector<std::shared_ptr<FontFace>>& faces() const { return faces_; }
    // The first face with a glyph for the code point; the font's own (which draws its
    // missing-glyph box) when none has one.
    int FaceFor(char32_t c) const {
        if (c < kCachedPlane && !faceOf_.empty() && faceOf_[c] >= 0) return faceOf_[c];
        return FindFaceFor(c);
    }

private:
    // Which face draws each code point of the basic plane, found on first use: every text
    // asks for each of its characters, and asking the faces' character maps each time costs
    // about a fifth of the shaping. -1: not asked yet.
    static constexpr char32_t kCachedPlane = 0x10000;
    int FindFaceFor(char32_t c) const;
    std::string name_;
    std::vector<std::shared_ptr<FontFace>> faces_;
    mutable std::vector<std::int8_t> faceOf_;
};

}  // namespace Engine
