#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/TextureTypes.h"

namespace Engine {

// A read-only view of a texture's rendered texels, handed to shaders for one draw. It does not
// own the texels: it is valid while the texture lives and is not reinitialised, which holds
// for the draw it was made for. Without texels (no texture bound) every read gives
// `fallback`. Row 0 is the bottom row; uv (0, 0) is the bottom-left corner of the picture.
struct TextureSampler {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    // Tiling applied by Sample and LoadRaw*: uv * (x, y) + (z, w).
    Vector4 st{1.0f, 1.0f, 0.0f, 0.0f};
    Color fallback = Color::white();

    bool valid() const { return data != nullptr && width > 0 && height > 0; }

    // The filtered colour at uv after tiling.
    [[gnu::always_inline]] Color Sample(Vector2 uv) const {
        if (!valid()) return fallback;
        switch (format) {
            case TextureFormat::Alpha8: return SampleAs<TextureFormat::Alpha8>(uv);
            case TextureFormat::R8: return SampleAs<TextureFormat::R8>(uv);
            case TextureFormat::RG16: return SampleAs<TextureFormat::RG16>(uv);
            case TextureFormat::R16: return SampleAs<TextureFormat::R16>(uv);
            case TextureFormat::RGBA4444: return SampleAs<TextureFormat::RGBA4444>(uv);
            case TextureFormat::RGB24: return SampleAs<TextureFormat::RGB24>(uv);
            case TextureFormat::RGBA32: return SampleAs<TextureFormat::RGBA32>(uv);
            case TextureFormat::ARGB32: return SampleAs<TextureFormat::ARGB32>(uv);
            case TextureFormat::BGRA32: return SampleAs<TextureFormat::BGRA32>(uv);
        }
        return fallback;
    }

    // The nearest texel's bytes as a little-endian 16-bit value (for 2-byte formats: the raw
    // sample; for others the first two bytes). 0 without texels. Ignores the filter mode.
    [[gnu::always_inline]] std::uint16_t LoadRaw16(Vector2 uv) const {
        if (!valid()) return 0;
        const std::uint8_t* p = Texel(NearestX(uv), NearestY(uv));
        return BytesPerTexel(format) >= 2 ? static_cast<std::uint16_t>(p[0] | (p[1] << 8))
                                          : p[0];
    }
    // The nearest texel's first byte; 0 without texels. Ignores the filter mode.
    [[gnu::always_inline]] std::uint8_t LoadRaw8(Vector2 uv) const {
        if (!valid()) return 0;
        return *Texel(NearestX(uv), NearestY(uv));
    }

    // The texel at column x, row y (both in range), decoded to a colour.
    Color Load(int x, int y) const {
        switch (format) {
            case TextureFormat::Alpha8: return Decode<TextureFormat::Alpha8>(Texel(x, y));
            case TextureFormat::R8: return Decode<TextureFormat::R8>(Texel(x, y));
            case TextureFormat::RG16: return Decode<TextureFormat::RG16>(Texel(x, y));
            case TextureFormat::R16: return Decode<TextureFormat::R16>(Texel(x, y));
            case TextureFormat::RGBA4444: return Decode<TextureFormat::RGBA4444>(Texel(x, y));
            case TextureFormat::RGB24: return Decode<TextureFormat::RGB24>(Texel(x, y));
            case TextureFormat::RGBA32: return Decode<TextureFormat::RGBA32>(Texel(x, y));
            case TextureFormat::ARGB32: return Decode<TextureFormat::ARGB32>(Texel(x, y));
            case TextureFormat::BGRA32: return Decode<TextureFormat::BGRA32>(Texel(x, y));
        }
        return fallback;
    }

    template <TextureFormat F>
    [[gnu::always_inline]] static Color Decode(const std::uint8_t* p) {
        constexpr float k = 1.0f / 255.0f;
        if constexpr (F == TextureFormat::Alpha8) return {0, 0, 0, p[0] * k};
        if constexpr (F == TextureFormat::R8) return {p[0] * k, 0, 0, 1};
        if constexpr (F == TextureFormat::RG16) return {p[0] * k, p[1] * k, 0, 1};
        if constexpr (F == TextureFormat::R16) return {(p[0] | (p[1] << 8)) / 65535.0f, 0, 0, 1};
        if constexpr (F == TextureFormat::RGBA4444) {
            unsigned v = p[0] | (p[1] << 8);
            constexpr float n = 1.0f / 15.0f;
            return {(v >> 12) * n, ((v >> 8) & 15u) * n, ((v >> 4) & 15u) * n, (v & 15u) * n};
        }
        if constexpr (F == TextureFormat::RGB24) return {p[0] * k, p[1] * k, p[2] * k, 1};
        if constexpr (F == TextureFormat::RGBA32) return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
        if constexpr (F == TextureFormat::ARGB32) return {p[1] * k, p[2] * k, p[3] * k, p[0] * k};
        if constexpr (F == TextureFormat::BGRA32) return {p[2] * k, p[1] * k, p[0] * k, p[3] * k};
        return {};
    }

    // The lookups split by axis, for kernels that walk whole rows (AlignedKernels); Sample and
    // LoadRaw* are made of them, so both give the same texels and weights.
    float TileU(float u) const { return u * st.x + st.z; }
    float TileV(float v) const { return v * st.y + st.w; }
    // The texel index along an axis of n texels under a tiled coordinate, wrapped.
    [[gnu::always_inline]] int NearestIndex(float tiled, int n) const {
        return WrapIndex(Floor(tiled * n), n);
    }
    // The two texels that bilinear filtering mixes along an axis (wrapped) and the second one's
    // weight.
    struct Tap {
        int i0, i1;
        float t;
    };
    [[gnu::always_inline]] Tap BilinearTap(float tiled, int n) const {
        const float f = tiled * n - 0.5f;
        const int i = Floor(f);
        return {WrapIndex(i, n), WrapIndex(i + 1, n), f - i};
    }

private:
    // floor() without a library call (the baseline x86-64 target has no rounding instruction).
    static int Floor(float v) {
        int i = static_cast<int>(v);
        return v < static_cast<float>(i) ? i - 1 : i;
    }

    template <TextureFormat F>
    [[gnu::always_inline]] Color SampleAs(Vector2 uv) const {
        constexpr int bpp = BytesPerTexel(F);
        const float u = TileU(uv.x), v = TileV(uv.y);
        if (filter == FilterMode::Point) {
            return Decode<F>(data + (static_cast<std::size_t>(NearestIndex(v, height)) * width +
                                     NearestIndex(u, width)) *
                                        bpp);
        }
        const Tap x = BilinearTap(u, width), y = BilinearTap(v, height);
        const float tx = x.t, ty = y.t;
        const int xa = x.i0, xb = x.i1;
        const std::uint8_t* rowA = data + static_cast<std::size_t>(y.i0) * width * bpp;
        const std::uint8_t* rowB = data + static_cast<std::size_t>(y.i1) * width * bpp;
        const Color c00 = Decode<F>(rowA + xa * bpp), c10 = Decode<F>(rowA + xb * bpp);
        const Color c01 = Decode<F>(rowB + xa * bpp), c11 = Decode<F>(rowB + xb * bpp);
        const float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty,
                    w11 = tx * ty;
        return {c00.r * w00 + c10.r * w10 + c01.r * w01 + c11.r * w11,
                c00.g * w00 + c10.g * w10 + c01.g * w01 + c11.g * w11,
                c00.b * w00 + c10.b * w10 + c01.b * w01 + c11.b * w11,
                c00.a * w00 + c10.a * w10 + c01.a * w01 + c11.a * w11};
    }

    const std::uint8_t* Texel(int x, int y) const {
        return data + (static_cast<std::size_t>(y) * width + x) * BytesPerTexel(format);
    }
    int NearestX(Vector2 uv) const { return NearestIndex(TileU(uv.x), width); }
    int NearestY(Vector2 uv) const { return NearestIndex(TileV(uv.y), height); }
    int WrapIndex(int i, int n) const {
        if (i >= 0 && i < n) return i;
        switch (wrap) {
            case TextureWrapMode::Clamp: return i < 0 ? 0 : n - 1;
            case TextureWrapMode::Mirror: {
                int period = 2 * n;
                int m = i % period;
                if (m < 0) m += period;
                return m < n ? m : period - 1 - m;
            }
            case TextureWrapMode::Repeat: break;
        }
        int m = i % n;
        return m < 0 ? m + n : m;
    }
};

}  // namespace Engine
