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
    Color Sample(Vector2 uv) const {
        if (!valid()) return fallback;
        float u = uv.x * st.x + st.z, v = uv.y * st.y + st.w;
        if (filter == FilterMode::Point) {
            return Load(WrapIndex(Mathf::FloorToInt(u * width), width),
                        WrapIndex(Mathf::FloorToInt(v * height), height));
        }
        float fx = u * width - 0.5f, fy = v * height - 0.5f;
        int x0 = Mathf::FloorToInt(fx), y0 = Mathf::FloorToInt(fy);
        float tx = fx - x0, ty = fy - y0;
        int xa = WrapIndex(x0, width), xb = WrapIndex(x0 + 1, width);
        int ya = WrapIndex(y0, height), yb = WrapIndex(y0 + 1, height);
        Color c00 = Load(xa, ya), c10 = Load(xb, ya), c01 = Load(xa, yb), c11 = Load(xb, yb);
        return Color::LerpUnclamped(Color::LerpUnclamped(c00, c10, tx),
                                    Color::LerpUnclamped(c01, c11, tx), ty);
    }

    // The nearest texel's bytes as a little-endian 16-bit value (for 2-byte formats: the raw
    // sample; for others the first two bytes). 0 without texels. Ignores the filter mode.
    std::uint16_t LoadRaw16(Vector2 uv) const {
        if (!valid()) return 0;
        const std::uint8_t* p = Texel(NearestX(uv), NearestY(uv));
        return BytesPerTexel(format) >= 2 ? static_cast<std::uint16_t>(p[0] | (p[1] << 8))
                                          : p[0];
    }
    // The nearest texel's first byte; 0 without texels. Ignores the filter mode.
    std::uint8_t LoadRaw8(Vector2 uv) const {
        if (!valid()) return 0;
        return *Texel(NearestX(uv), NearestY(uv));
    }

    // The texel at column x, row y (both in range), decoded to a colour.
    Color Load(int x, int y) const {
        const std::uint8_t* p = Texel(x, y);
        constexpr float k = 1.0f / 255.0f;
        switch (format) {
            case TextureFormat::Alpha8: return {0, 0, 0, p[0] * k};
            case TextureFormat::R8: return {p[0] * k, 0, 0, 1};
            case TextureFormat::RG16: return {p[0] * k, p[1] * k, 0, 1};
            case TextureFormat::R16: return {(p[0] | (p[1] << 8)) / 65535.0f, 0, 0, 1};
            case TextureFormat::RGBA4444: {
                unsigned v = p[0] | (p[1] << 8);
                constexpr float n = 1.0f / 15.0f;
                return {(v >> 12) * n, ((v >> 8) & 15u) * n, ((v >> 4) & 15u) * n, (v & 15u) * n};
            }
            case TextureFormat::RGB24: return {p[0] * k, p[1] * k, p[2] * k, 1};
            case TextureFormat::RGBA32: return {p[0] * k, p[1] * k, p[2] * k, p[3] * k};
            case TextureFormat::ARGB32: return {p[1] * k, p[2] * k, p[3] * k, p[0] * k};
            case TextureFormat::BGRA32: return {p[2] * k, p[1] * k, p[0] * k, p[3] * k};
        }
        return fallback;
    }

private:
    const std::uint8_t* Texel(int x, int y) const {
        return data + (static_cast<std::size_t>(y) * width + x) * BytesPerTexel(format);
    }
    int NearestX(Vector2 uv) const {
        return WrapIndex(Mathf::FloorToInt((uv.x * st.x + st.z) * width), width);
    }
    int NearestY(Vector2 uv) const {
        return WrapIndex(Mathf::FloorToInt((uv.y * st.y + st.w) * height), height);
    }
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
