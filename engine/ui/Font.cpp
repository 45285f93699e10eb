/*
 * Loads fonts by path through two caches: LoadFace shares faces between fonts, and Load shares the
 * finished fonts. FindFaceFor then picks the face that draws a character and remembers the choice.
 */
#include "engine/ui/Font.h"

#include <map>
#include <set>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"

namespace Engine {
namespace {

// One face per path, shared between the fonts that use it; null when it cannot be read
// (said once).
std::shared_ptr<FontFace> LoadFace(const std::string& path) {
    static std::map<std::string, std::shared_ptr<FontFace>> faces;
    static std::set<std::string> failed;
    if (auto it = faces.find(path); it != faces.end()) return it->second;
    // A path that failed once is not read again, so a file that appears later is not picked up.
    if (failed.count(path)) return nullptr;
    std::string error;
    std::shared_ptr<FontFace> face;
    if (auto bytes = Resources::LoadFile(path)) {
        face = FontFace::FromBytes(std::move(*bytes), path, error);
    } else {
        error = "no such font among the resources";
    }
    if (!face) {
        failed.insert(path);
        Console::LogError("Font \"" + path + "\": " + error + "; texts in it draw boxes");
        return nullptr;
    }
    faces[path] = face;
    return face;
}

}  // namespace

std::shared_ptr<Font> Font::Load(std::string_view pathView) {
    static std::map<std::string, std::shared_ptr<Font>> fonts;
    const std::string path(pathView);
    if (auto it = fonts.find(path); it != fonts.end()) return it->second;
    std::shared_ptr<FontFace> own = LoadFace(path);
    if (!own) return nullptr;
    auto font = std::make_shared<Font>();
    font->name_ = path;
    font->faces_.push_back(own);
    // The fallback font does not list its own face twice. If the fallback cannot be loaded, the
    // font works with its own face alone.
    if (path != kFallbackPath)
        if (auto cjk = LoadFace(kFallbackPath)) font->faces_.push_back(cjk);
    fonts[path] = font;
    return font;
}

std::shared_ptr<Font> Font::Default() { return Load(kDefaultPath); }

int Font::FindFaceFor(char32_t c) const {
    const auto ask = [this](char32_t cp) {
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (faces_[i]->HasGlyph(cp)) return static_cast<int>(i);
        return 0;
    };
    // Characters beyond the table, such as U+1F600, are looked up each time. The table holds 65536
    // one-byte entries and is allocated on the first lookup that needs it.
    if (c >= kCachedPlane) return ask(c);
    if (faceOf_.empty()) faceOf_.assign(kCachedPlane, -1);
    std::int8_t& known = faceOf_[c];
    // "No face has it" is stored as 0 too, so missing characters are also searched only once.
    if (known < 0) known = static_cast<std::int8_t>(ask(c));
    return known;
}

}  // namespace Engine
