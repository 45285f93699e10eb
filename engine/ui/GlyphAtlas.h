#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/Texture2D.h"

namespace Engine {

class FontFace;

// The texture that UI texts draw their glyphs from: each glyph of a face at a pixel size is
// rendered once and packed in rows (white, coverage in alpha). The atlas grows by doubling up
// to kMaxSize; when even that is full it starts over empty and bumps generation(), and texts
// lay themselves out again. Main thread only.
class GlyphAtlas {
public:
    static constexpr int kStartSize = 512;
    static constexpr int kMaxSize = 4096;

    // Where a glyph sits in the atlas, in texels (y up, x/y its bottom-left corner), and how
    // its bitmap sits from the pen (left, top). An empty glyph (a space) has width 0.
    struct Entry {
        int x = 0, y = 0, width = 0, height = 0, left = 0, top = 0;
    };

    static GlyphAtlas& Shared();

    // The glyph, rendered on first use. A glyph FreeType cannot render draws as the box.
    const Entry& Get(const FontFace* face, std::uint32_t glyph, int pixelSize) {
        const Key key{face, glyph, pixelSize};
        Recent& recent = recent_[SlotOf(key)];
        if (recent.key == key) return recent.entry;
        // Starting over (in Find) empties the slots first, so what Find gives is current.
        recent = {key, Find(key)};
        return recent.entry;
    }
    // A hollow box about the size of a capital, for text without a usable font.
    const Entry& Box(int pixelSize);

    int width() const { return width_; }
    int height() const { return height_; }
    std::uint64_t generation() const { return generation_; }
    // The atlas texture with every glyph packed so far uploaded.
    std::shared_ptr<Texture2D> texture();
    // Empties the atlas (tests).
    void Clear();

private:
    struct Key {
        const FontFace* face;
        std::uint32_t glyph;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.face) ^ (std::size_t(k.glyph) * 0x9E3779B97F4A7C15ull) ^
                   (std::size_t(k.size) << 40);
        }
    };

    // The glyphs used last, one per slot by their key: texts ask for the same few glyphs
    // over and over, and this answers them without the map's hashing and probing.
    static constexpr std::size_t kRecentSlots = 256;  // small enough to stay in the L1 cache
    struct Recent {
        Key key{nullptr, 0, -1};  // no real glyph has size -1
        Entry entry;
    };
    // The map's hash, mixed once more so its top 8 bits pick the slot.
    static std::size_t SlotOf(const Key& k) {
        return static_cast<std::size_t>((std::uint64_t(KeyHash()(k)) * 0x9E3779B97F4A7C15ull) >> 56);
    }

    GlyphAtlas();
    const Entry& Find(const Key& key);
    const Entry& Insert(const Key& key, int w, int h, int left, int top,
                        const std::uint8_t* coverage, bool box);
    bool Place(int w, int h, int& x, int& y);
    bool Grow();

    std::unordered_map<Key, Entry, KeyHash> entries_;
    std::array<Recent, kRecentSlots> recent_;
    std::shared_ptr<Texture2D> texture_;
    int width_ = kStartSize, height_ = kStartSize;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool dirty_ = false;
    std::uint64_t generation_ = 0;
};

}  // namespace Engine
