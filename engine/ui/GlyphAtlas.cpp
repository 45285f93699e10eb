/*
 * Packs glyph bitmaps into one texture in shelves, filling a row from left to right and then
 * opening another above it. A glyph not seen before goes from Find through Rasterize to Insert,
 * which asks Place for room, then tries Grow, and finally Clear. Grow keeps stored texel positions
 * valid, while Clear drops them all. Both replace the texture object, and new texels reach the GPU
 * only through texture().
 */
#include "engine/ui/GlyphAtlas.h"

#include <algorithm>
#include <vector>

#include "engine/ui/FontFace.h"

namespace Engine {
namespace {

// Gap to the right of and above each glyph, so filtering at its edge does not blend in a
// neighbour.
constexpr int kPad = 1;

}  // namespace

GlyphAtlas& GlyphAtlas::Shared() {
    static GlyphAtlas atlas;
    return atlas;
}

GlyphAtlas::GlyphAtlas() { Clear(); }

void GlyphAtlas::Clear() {
    entries_.clear();
    // Must be emptied together with the map, or Get would keep answering with positions in the old
    // texture.
    recent_.fill(Recent{});
    width_ = height_ = kStartSize;
    texture_ = std::make_shared<Texture2D>(width_, height_);
    texture_->name("UI Glyph Atlas");
    texture_->wrapMode(TextureWrapMode::Clamp);
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    dirty_ = true;
    ++generation_;
}

std::shared_ptr<Texture2D> GlyphAtlas::texture() {
    if (dirty_) {
        texture_->Apply();
        dirty_ = false;
    }
    return texture_;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + kPad > width_ || h + kPad > height_) return false;
    // The row is closed for good once a glyph does not fit: at width 512 with shelfX_ 500, a 20
    // wide glyph needs 521 and opens a new row.
    if (shelfX_ + w + kPad > width_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + kPad > height_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfHeight_ = std::max(shelfHeight_, h + kPad);
    return true;
}

bool GlyphAtlas::Grow() {
    if (width_ >= kMaxSize && height_ >= kMaxSize) return false;
    // Taller first: packed rows keep their places, the new room starts a new row.
    const int nw = height_ > width_ ? width_ * 2 : width_;
    // Sizes go 512x512, 512x1024, 1024x1024 and so on up to 4096x4096.
    const int nh = height_ > width_ ? height_ : height_ * 2;
    auto bigger = std::make_shared<Texture2D>(nw, nh);
    bigger->name(texture_->name());
    bigger->wrapMode(TextureWrapMode::Clamp);
    auto src = texture_->GetRawTextureData();
    auto dst = bigger->GetRawTextureData();
    // Copied row by row because the stride changes when the width doubles.
    for (int y = 0; y < height_; ++y)
        std::copy_n(src.begin() + std::size_t(y) * width_ * 4, std::size_t(width_) * 4,
                    dst.begin() + std::size_t(y) * nw * 4);
    if (nw != width_) {
        // A wider atlas has room to the right of every row: start a fresh row below.
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    width_ = nw;
    height_ = nh;
    texture_ = std::move(bigger);
    dirty_ = true;
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::Insert(const Key& key, int w, int h, int left, int top,
                                            const std::uint8_t* coverage, bool box) {
    Entry e{0, 0, w, h, left, top};
    if (w > 0 && h > 0) {
        int x = 0, y = 0;
        // One doubling may not be enough: a 600 wide glyph fails at 512x512 and 512x1024 and fits
        // at 1024x1024.
        while (!Place(w, h, x, y)) {
            if (!Grow()) {
                Clear();
                if (!Place(w, h, x, y)) return entries_[key] = Entry{};
                break;
            }
        }
        // Rows are stored bottom-up: the bitmap's top row goes to the highest texel row.
        auto texels = texture_->GetRawTextureData();
        for (int r = 0; r < h; ++r) {
            std::uint8_t* row = texels.data() + (std::size_t(y + h - 1 - r) * width_ + x) * 4;
            for (int c = 0; c < w; ++c) {
                std::uint8_t a = 0;
                if (box) {
                    // The outline is an eighth of the width, at least one texel: 3 for a 24 wide
                    // box.
                    const int t = std::max(1, w / 8);
                    a = (r < t || r >= h - t || c < t || c >= w - t) ? 255 : 0;
                } else {
                    a = coverage[std::size_t(r) * w + c];
                }
                row[c * 4 + 0] = row[c * 4 + 1] = row[c * 4 + 2] = 255;
                row[c * 4 + 3] = a;
            }
        }
        e.x = x;
        e.y = y;
        dirty_ = true;
    }
    return entries_[key] = e;
}

const GlyphAtlas::Entry& GlyphAtlas::Find(const Key& key) {
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    GlyphBitmap bmp;
    if (!key.face || !key.face->Rasterize(key.glyph, key.size, bmp)) {
        // Stored under the glyph's own key as well, so a failed render is not tried again; such
        // glyphs of one size share the same texels.
        const Entry box = Box(key.size);
        return entries_[key] = box;
    }
    return Insert(key, bmp.width, bmp.height, bmp.left, bmp.top, bmp.coverage.data(), false);
}

const GlyphAtlas::Entry& GlyphAtlas::Box(int px) {
    const Key key{nullptr, 0, px};
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    // Size 20 gives a box 10 wide and 14 high. The minimum of 3 leaves a hole inside a one-texel
    // outline.
    const int h = std::max(3, px * 7 / 10), w = std::max(3, px / 2);
    return Insert(key, w, h, std::max(1, px / 16), h, nullptr, true);
}

}  // namespace Engine
