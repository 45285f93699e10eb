/*
 * Keeps a texture's texels in two byte buffers: cpu_, which the pixel calls read and write, and
 * gpu_, which Sampler() hands to rendering. Writes land in cpu_ and stay invisible to rendering
 * until Apply() copies them over; Reinitialize and the PNG loaders call Apply themselves. Reading
 * reuses the sampler's decoding by pointing a Sampler() at cpu_, and writing goes through
 * EncodeTexel, so the byte layout of a format is written in one place for most calls. Throughout,
 * cpu_ holds width * height * bytes per texel bytes, with the bottom row first.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/runtime/MainThread.h"

namespace Engine {
namespace {

// Clamps before the cast, since a float outside the range of the integer type has no defined
// conversion. Adding 0.5 rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 0.2 gives
// 51.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); }
unsigned ToNibble(float v) { return static_cast<unsigned>(Mathf::Clamp01(v) * 15.0f + 0.5f); }

std::string SizeText(int w, int h) { return std::to_string(w) + "x" + std::to_string(h); }

// Fill changes only the CPU texels, so Apply has to follow it or rendering would sample zeros.
std::shared_ptr<Texture2D> MakeSolid(const Color& c, const char* name) {
    auto t = std::make_shared<Texture2D>(4, 4, TextureFormat::RGBA32);
    t->Fill(c);
    t->Apply();
    t->name(name);
    return t;
}

}  // namespace

// The rendered copy is set directly and not through Apply, so updateCount() starts at 0 and
// construction makes no main-thread check. The two unnamed flags have no effect.
Texture2D::Texture2D(int width, int height, TextureFormat format, bool, bool) : format_(format) {
    filterMode_ = FilterMode::Bilinear;
    wrapMode_ = TextureWrapMode::Repeat;
    if (!ValidSize(width, height, "Texture2D")) width = height = 0;
    width_ = width;
    height_ = height;
    cpu_.assign(TexelCount() * BytesPerTexel(format_), 0);
    gpu_ = cpu_;
}

bool Texture2D::ValidSize(int width, int height, const char* what) const {
    // Zero is a valid size: LoadFromResources starts from a 0 x 0 texture. The upper limit applies
    // to each side separately.
    if (width >= 0 && height >= 0 && width <= kMaxSize && height <= kMaxSize) return true;
    Console::LogError(std::string(what) + ": invalid texture size " + SizeText(width, height));
    return false;
}

bool Texture2D::LoadRawTextureData(std::span<const std::uint8_t> data) {
    if (!MainThread::Check("Texture2D.LoadRawTextureData")) return false;
    // Compared before anything is copied, so a wrong length can't leave the texture half written
    // or run past the end of cpu_.
    if (data.size() != cpu_.size()) {
        Console::LogError("Texture2D.LoadRawTextureData: " + std::to_string(data.size()) +
                          " bytes given, a " + SizeText(width_, height_) + " " +
                          std::string(TextureFormatName(format_)) + " texture needs " +
                          std::to_string(cpu_.size()) + "; texture '" + name_ + "' unchanged");
        return false;
    }
    std::copy(data.begin(), data.end(), cpu_.begin());
    return true;
}

void Texture2D::Apply(bool, bool) {
    if (!MainThread::Check("Texture2D.Apply")) return;
    // The sizes differ after Reinitialize or SetFromImage has changed cpu_; on a plain upload the
    // buffer is reused without allocating.
    if (gpu_.size() != cpu_.size()) gpu_.resize(cpu_.size());
    std::copy(cpu_.begin(), cpu_.end(), gpu_.begin());
    ++updateCount_;
}

bool Texture2D::Reinitialize(int width, int height) {
    return Reinitialize(width, height, format_, false);
}

// Both checks come before the first assignment, so a refused call leaves size, format and texels
// as they were. Size and format must then be set before cpu_ is sized, because TexelCount() and
// BytesPerTexel read them.
bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool) {
    if (!MainThread::Check("Texture2D.Reinitialize")) return false;
    if (!ValidSize(width, height, "Texture2D.Reinitialize")) return false;
    width_ = width;
    height_ = height;
    format_ = format;
    cpu_.assign(TexelCount() * BytesPerTexel(format_), 0);
    Apply();
    return true;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Without this the upper clamp bound would be -1 and the load would address a texel that
    // doesn't exist.
    if (width_ == 0 || height_ == 0) return Color::clear();
    TextureSampler s = Sampler();
    // Sampler() points at the rendered copy; swapping the pointer makes the same decoding read
    // texels that have not been uploaded yet.
    s.data = cpu_.data();
    return s.Load(Mathf::Clamp(x, 0, width_ - 1), Mathf::Clamp(y, 0, height_ - 1));
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    TextureSampler s = Sampler();
    s.data = cpu_.data();
    // Changes this local sampler only. The texture's own filter mode is untouched, and its wrap
    // mode still decides what u and v outside 0..1 read.
    s.filter = FilterMode::Bilinear;
    return s.Sample({u, v});
}

// Writes one texel at p in this texture's format, exactly BytesPerTexel(format_) bytes, so the
// caller must make sure that many are there. Channels the format has no room for are dropped:
// Alpha8 keeps only alpha, RGB24 loses it.
void Texture2D::EncodeTexel(std::uint8_t* p, const Color& c) const {
    switch (format_) {
        case TextureFormat::Alpha8: p[0] = ToByte(c.a); break;
        case TextureFormat::R8: p[0] = ToByte(c.r); break;
        case TextureFormat::RG16:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            break;
        // Sixteen bits, low byte first: 0.5 becomes 32768 = 0x8000, stored as 0x00, 0x80.
        case TextureFormat::R16: {
            auto v = static_cast<unsigned>(Mathf::Clamp01(c.r) * 65535.0f + 0.5f);
            p[0] = static_cast<std::uint8_t>(v & 0xFF);
            p[1] = static_cast<std::uint8_t>(v >> 8);
            break;
        }
        // Red takes the top nibble and alpha the lowest, then the low byte is stored first: (0.2,
        // 0.4, 0.6, 0.8) gives nibbles 3, 6, 9, 12, so 0x369C, stored as 0x9C, 0x36.
        case TextureFormat::RGBA4444: {
            unsigned v = (ToNibble(c.r) << 12) | (ToNibble(c.g) << 8) | (ToNibble(c.b) << 4) |
                         ToNibble(c.a);
            p[0] = static_cast<std::uint8_t>(v & 0xFF);
            p[1] = static_cast<std::uint8_t>(v >> 8);
            break;
        }
        case TextureFormat::RGB24:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            break;
        case TextureFormat::RGBA32:
            p[0] = ToByte(c.r);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.b);
            p[3] = ToByte(c.a);
            break;
        case TextureFormat::ARGB32:
            p[0] = ToByte(c.a);
            p[1] = ToByte(c.r);
            p[2] = ToByte(c.g);
            p[3] = ToByte(c.b);
            break;
        case TextureFormat::BGRA32:
            p[0] = ToByte(c.b);
            p[1] = ToByte(c.g);
            p[2] = ToByte(c.r);
            p[3] = ToByte(c.a);
            break;
    }
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        Console::LogError("Texture2D.SetPixel: (" + std::to_string(x) + ", " + std::to_string(y) +
                          ") is outside the " + SizeText(width_, height_) + " texture");
        return;
    }
    // Row first, then column, then bytes: (2, 1) in a 3-wide RGB24 texture starts at byte (1 * 3 +
    // 2) * 3 = 15.
    EncodeTexel(&cpu_[(static_cast<std::size_t>(y) * width_ + x) * BytesPerTexel(format_)], color);
}

std::vector<Color> Texture2D::GetPixels() const {
    std::vector<Color> out(TexelCount());
    TextureSampler s = Sampler();
    s.data = cpu_.data();
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) out[static_cast<std::size_t>(y) * width_ + x] = s.Load(x, y);
    return out;
}

std::vector<Color32> Texture2D::GetPixels32() const {
    std::vector<Color> c = GetPixels();
    return {c.begin(), c.end()};
}

void Texture2D::SetPixels(std::span<const Color> colors) {
    // The whole count is checked first, so the loop below can index cpu_ freely and a refused call
    // writes nothing.
    if (colors.size() != TexelCount()) {
        Console::LogError("Texture2D.SetPixels: " + std::to_string(colors.size()) +
                          " colours given, the " + SizeText(width_, height_) + " texture needs " +
                          std::to_string(TexelCount()));
        return;
    }
    const int bpp = BytesPerTexel(format_);
    for (std::size_t i = 0; i < colors.size(); ++i) EncodeTexel(&cpu_[i * bpp], colors[i]);
}

void Texture2D::SetPixels32(std::span<const Color32> colors) {
    std::vector<Color> c(colors.begin(), colors.end());
    SetPixels(c);
}

void Texture2D::Fill(const Color& color) {
    const int bpp = BytesPerTexel(format_);
    // An empty texture has no first texel to encode into.
    if (cpu_.empty()) return;
    EncodeTexel(cpu_.data(), color);
    // The colour is encoded once and its bytes are repeated, which works for every format because
    // a texel's bytes don't depend on its position.
    for (std::size_t i = bpp; i < cpu_.size(); i += bpp)
        std::copy(cpu_.begin(), cpu_.begin() + bpp, cpu_.begin() + static_cast<long>(i));
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY) {
    RenderTexture* rt = RenderTexture::active();
    if (rt == nullptr) rt = &Screen::frameBuffer();
    // A target that has not been created is left alone, and so are this texture's texels.
    if (!rt->IsCreated()) return;
    const int sx0 = Mathf::RoundToInt(source.x), sy0 = Mathf::RoundToInt(source.y);
    const int sw = Mathf::RoundToInt(source.width), sh = Mathf::RoundToInt(source.height);
    const int bpp = BytesPerTexel(format_);
    // The columns both pictures hold, so that a row is one copy in the texture's own layout.
    const int i0 = std::max({0, -sx0, -destX});
    const int i1 = std::min({sw, rt->width() - sx0, width_ - destX});
    const std::span<const std::uint8_t> src = rt->colorBuffer();
    for (int j = 0; j < sh; ++j) {
        int sy = sy0 + j, dy = destY + j;
        if (sy < 0 || sy >= rt->height() || dy < 0 || dy >= height_) continue;
        if (format_ == TextureFormat::RGBA32) {
            // When the pictures don't overlap, i1 - i0 is zero or negative, and a negative count
            // cast to size_t would become huge.
            if (i1 > i0)
                std::memcpy(&cpu_[(static_cast<std::size_t>(dy) * width_ + destX + i0) * 4],
                            &src[(static_cast<std::size_t>(sy) * rt->width() + sx0 + i0) * 4],
                            static_cast<std::size_t>(i1 - i0) * 4);
            continue;
        }
        if (format_ == TextureFormat::ARGB32) {
            for (int i = i0; i < i1; ++i) {
                const std::uint8_t* q = &src[(static_cast<std::size_t>(sy) * rt->width() + sx0 + i) * 4];
                std::uint8_t* p = &cpu_[(static_cast<std::size_t>(dy) * width_ + destX + i) * 4];
                // Same bytes in another order: the source holds r, g, b, a and the texture wants
                // a, r, g, b.
                p[0] = q[3], p[1] = q[0], p[2] = q[1], p[3] = q[2];
            }
            continue;
        }
        // The remaining formats need a conversion for each pixel, so this loop tests both columns
        // itself instead of using i0 and i1.
        for (int i = 0; i < sw; ++i) {
            int sx = sx0 + i, dx = destX + i;
            if (sx < 0 || sx >= rt->width() || dx < 0 || dx >= width_) continue;
            Color32 c = rt->GetPixel32(sx, sy);
            std::uint8_t* p = &cpu_[(static_cast<std::size_t>(dy) * width_ + dx) * bpp];
            EncodeTexel(p, c);
        }
    }
}

std::vector<std::uint8_t> Texture2D::EncodeToPNG() const {
    if (format_ == TextureFormat::RGBA32)
        return ImageIO::EncodePng(cpu_, width_, height_, /*bottomUp=*/true);
    std::vector<Color32> px = GetPixels32();
    // The encoder takes plain bytes, so this view relies on Color32 being four bytes in r, g, b, a
    // order.
    std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(px.data()),
                                        px.size() * 4);
    return ImageIO::EncodePng(bytes, width_, height_, /*bottomUp=*/true);
}

bool Texture2D::LoadImage(std::span<const std::uint8_t> png) {
    auto image = ImageIO::DecodePng(png);
    // Decoding finishes before any member is touched, which is what keeps the texture unchanged on
    // bad data.
    if (!image) return false;
    SetFromImage(*image);
    return true;
}

// Takes over the picture's size whatever the texture was before. image.rgba must hold width *
// height * 4 bytes, since cpu_ gets its length from it while the row copies go by width and
// height. Apply then resizes the rendered copy to match.
void Texture2D::SetFromImage(const Image& image) {
    width_ = image.width;
    height_ = image.height;
    format_ = TextureFormat::RGBA32;
    cpu_.resize(image.rgba.size());
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)  // file rows run top first, texture rows bottom first
        std::copy_n(&image.rgba[static_cast<std::size_t>(height_ - 1 - y) * row], row,
                    &cpu_[static_cast<std::size_t>(y) * row]);
    Apply();
}

std::shared_ptr<Texture2D> Texture2D::LoadFromResources(std::string_view path) {
    // Through the resource files (a loaded content archive's too), not a host path.
    auto bytes = Resources::LoadFile(path);
    if (!bytes) {
        Console::LogError("Texture2D: no texture resource '" + std::string(path) + "'");
        return nullptr;
    }
    auto image = ImageIO::DecodePng(*bytes);
    if (!image) return nullptr;
    auto t = std::make_shared<Texture2D>(0, 0);
    t->SetFromImage(*image);
    std::string name(path);
    // Keeps what follows the last slash: "Textures/white" becomes "white". Without a slash,
    // find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is the name.
    t->name(name.substr(name.find_last_of('/') + 1));
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::whiteTexture() {
    // Built on the first call and kept until the program ends. Every caller gets the same texture,
    // so a change made through one is seen by all.
    static const std::shared_ptr<Texture2D> t = MakeSolid(Color::white(), "white");
    return t;
}

const std::shared_ptr<Texture2D>& Texture2D::blackTexture() {
    static const std::shared_ptr<Texture2D> t = MakeSolid(Color::black(), "black");
    return t;
}

// The sampler points into gpu_ and copies no texels, so it must not outlive the texture or be kept
// across a call that resizes that buffer, such as Reinitialize or LoadImage. Filter and wrap mode
// are copied: later changes need a new sampler.
TextureSampler Texture2D::Sampler() const {
    TextureSampler s;
    s.data = gpu_.empty() ? nullptr : gpu_.data();
    s.width = width_;
    s.height = height_;
    s.format = format_;
    s.filter = filterMode_;
    s.wrap = wrapMode_;
    return s;
}

}  // namespace Engine
