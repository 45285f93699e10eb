/*
 * Synthesises tiling brightness textures and a cloud map from hashed lattice noise, and turns
 * surface descriptions into indexed materials. Add is the way in: it settles the infrared value,
 * asks TextureFor for a texture slot and appends the material. TextureFor renders a kind through
 * Pattern on its first request and reuses the slot later, so materials of one kind share a
 * texture. The noise keeps no state, so equal inputs give equal textures.
 */
#include "platform/device/MaterialBank.h"

#include <algorithm>
#include <cmath>

#include "platform/device/NoiseHash.h"

namespace kvar::device {

namespace {

constexpr int N = MaterialBank::kTextureSize;

// Periodic value noise on a `cells`-wide lattice over the tile, 0..1.
float ValueNoise(float u, float v, int cells, uint32_t salt) {
    const float x = u * cells, y = v * cells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    // Wrapping the indices makes the far edge reuse the near edge's values, so the tile has no
    // seam: with 4 cells, index 4 becomes 0, and -1 becomes 3 thanks to the added cell count.
    auto lattice = [&](int i, int j) {
        i = ((i % cells) + cells) % cells;
        j = ((j % cells) + cells) % cells;
        return noise::Uniform(noise::Mix32(static_cast<uint32_t>(i * 7919 + j * 104729) ^ salt));
    };
    // Smoothstep weights have zero slope at the lattice points, which softens the grid; a fraction
    // of 0.25 gives 0.0625 * 2.5 = 0.156.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = lattice(x0, y0), b = lattice(x0 + 1, y0);
    const float c = lattice(x0, y0 + 1), d = lattice(x0 + 1, y0 + 1);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Sums octaves of halving amplitude and doubling frequency, then divides by the total weight to
// stay in 0..1: three octaves weigh 0.5, 0.25 and 0.125, so norm is 0.875. Needs at least one
// octave, as norm would otherwise be zero.
float Fbm(float u, float v, int baseCells, int octaves, uint32_t salt) {
    float sum = 0, amp = 0.5f, norm = 0;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * ValueNoise(u, v, cells, salt + o * 1013);
        norm += amp;
        amp *= 0.5f;
        cells *= 2;
    }
    return sum / norm;
}

// Brightness factor of texture `kind` at tile coordinates (u, v) in [0, 1).
float Pattern(TextureKind kind, float u, float v) {
    switch (kind) {
        case TextureKind::Wood: {
            // Four planks along u, grain along the plank, seams between planks.
            const float plank = v * 4;
            const int index = static_cast<int>(plank);
            const float across = plank - index;
            const float tone = 0.86f + 0.16f * noise::Uniform(noise::Mix32(index * 31 + 7));
            const float grain =
                0.9f + 0.12f * std::sin((u * 3 + Fbm(u, v, 4, 3, 11) * 2.5f) * 6.2832f * 6);
            // A plank is 64 texels wide, so these limits darken its two outermost texels on either
            // side.
            const float seam = across < 0.025f || across > 0.975f ? 0.55f : 1.0f;
            return tone * grain * seam;
        }
        case TextureKind::Plaster:
            return 0.95f + 0.09f * Fbm(u, v, 8, 4, 23);
        case TextureKind::Carpet:
            return 0.82f + 0.28f * Fbm(u, v, 32, 3, 37);
        case TextureKind::Checker:
            return ((static_cast<int>(u * 2) + static_cast<int>(v * 2)) & 1) ? 0.62f : 1.04f;
        case TextureKind::Tiles: {
            const float tu = u * 4, tv = v * 4;
            const float fu = tu - std::floor(tu), fv = tv - std::floor(tv);
            if (fu < 0.04f || fv < 0.04f) return 0.6f;
            // Columns and rows run 0..3, so the factor 5 gives each tile its own id.
            const uint32_t id = static_cast<uint32_t>(tu) * 5 + static_cast<uint32_t>(tv);
            return 0.93f + 0.1f * noise::Uniform(noise::Mix32(id + 99));
        }
        case TextureKind::Fabric: {
            const float wu = std::sin(u * 6.2832f * 48), wv = std::sin(v * 6.2832f * 48);
            return 0.9f + 0.07f * wu * wv + 0.06f * Fbm(u, v, 16, 2, 53);
        }
        case TextureKind::Stripes:
            return (static_cast<int>(u * 8) & 1) ? 0.78f : 1.03f;
        case TextureKind::None:
            break;
    }
    return 1.0f;
}

float Luminance(Rgb c) { return (0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b) / 255.0f; }

}  // namespace

MaterialBank::MaterialBank() {
    textureOfKind_.fill(-1);
    clouds_.resize(static_cast<size_t>(kCloudSize) * kCloudSize);
    for (int y = 0; y < kCloudSize; ++y) {
        for (int x = 0; x < kCloudSize; ++x) {
            const float u = (x + 0.5f) / kCloudSize, v = (y + 0.5f) / kCloudSize;
            clouds_[static_cast<size_t>(y) * kCloudSize + x] = Fbm(u, v, 4, 6, 71);
        }
    }
}

int MaterialBank::TextureFor(TextureKind kind) {
    if (kind == TextureKind::None) return -1;
    int& slot = textureOfKind_[static_cast<int>(kind)];
    if (slot < 0) {
        std::vector<uint8_t> t(static_cast<size_t>(N) * N);
        for (int y = 0; y < N; ++y) {
            for (int x = 0; x < N; ++x) {
                const float v = Pattern(kind, (x + 0.5f) / N, (y + 0.5f) / N);
                // The added half rounds to the nearest step: 1.04 becomes 133.62 and is stored as
                // 133. The clamp keeps the cast within a byte.
                t[static_cast<size_t>(y) * N + x] =
                    static_cast<uint8_t>(std::clamp(v * 128.0f + 0.5f, 0.0f, 255.0f));
            }
        }
        slot = static_cast<int>(textures_.size());
        textures_.push_back(std::move(t));
    }
    return slot;
}

uint16_t MaterialBank::Add(const Surface& s) {
    Material m;
    m.r = s.color.r;
    m.g = s.color.g;
    m.b = s.color.b;
    // A negative reflectivity means unset and is estimated from luminance: black gets 0.25, white
    // 0.80.
    m.ir = static_cast<float>(s.irReflectivity >= 0 ? s.irReflectivity
                                                    : 0.25 + 0.55 * Luminance(s.color));
    m.texture = TextureFor(s.texture);
    m.tilesPerMetre = static_cast<float>(1.0 / s.scale);
    materials_.push_back(m);
    return static_cast<uint16_t>(materials_.size() - 1);
}

uint16_t MaterialBank::AddPlain(Rgb color, double irReflectivity) {
    Surface s;
    s.color = color;
    s.irReflectivity = irReflectivity;
    return Add(s);
}

}  // namespace kvar::device
