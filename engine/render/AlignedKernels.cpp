#include "engine/render/AlignedKernels.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/render/PixelStore.h"

namespace Engine::Raster {
namespace {

using PixelStore::F4;
using PixelStore::I4;
using PixelStore::StoreUnitPixel;

template <TextureFormat F>
void DecodeRowAs(const std::uint8_t* p, int n, F4* out) {
    constexpr int bpp = BytesPerTexel(F);
    if constexpr (F == TextureFormat::RGBA32) {
        // Decode's p[i] * (1 / 255) on all four bytes at once.
        constexpr float k = 1.0f / 255.0f;
        for (int x = 0; x < n; ++x, p += bpp) {
#if defined(__SSE2__)
            int word;
            std::memcpy(&word, p, 4);
            const __m128i zero = _mm_setzero_si128();
            const __m128i bytes =
                _mm_unpacklo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(word), zero), zero);
            out[x] = __builtin_convertvector(reinterpret_cast<I4>(bytes), F4) * k;
#else
            const I4 bytes{p[0], p[1], p[2], p[3]};
            out[x] = __builtin_convertvector(bytes, F4) * k;
#endif
        }
    } else {
        for (int x = 0; x < n; ++x, p += bpp) {
            const Color c = TextureSampler::Decode<F>(p);
            out[x] = F4{c.r, c.g, c.b, c.a};
        }
    }
}

// Texels [from, to] of row `row` decoded to floats, as Sample decodes each texel it reads.
void DecodeRow(const TextureSampler& tex, int row, int from, int to, F4* out) {
    const int bpp = BytesPerTexel(tex.format);
    const std::uint8_t* p =
        tex.data + (static_cast<std::size_t>(row) * tex.width + from) * bpp;
    out += from;
    const int n = to - from + 1;
    switch (tex.format) {
        case TextureFormat::Alpha8: return DecodeRowAs<TextureFormat::Alpha8>(p, n, out);
        case TextureFormat::R8: return DecodeRowAs<TextureFormat::R8>(p, n, out);
        case TextureFormat::RG16: return DecodeRowAs<TextureFormat::RG16>(p, n, out);
        case TextureFormat::R16: return DecodeRowAs<TextureFormat::R16>(p, n, out);
        case TextureFormat::RGBA4444: return DecodeRowAs<TextureFormat::RGBA4444>(p, n, out);
        case TextureFormat::RGB24: return DecodeRowAs<TextureFormat::RGB24>(p, n, out);
        case TextureFormat::RGBA32: return DecodeRowAs<TextureFormat::RGBA32>(p, n, out);
        case TextureFormat::ARGB32: return DecodeRowAs<TextureFormat::ARGB32>(p, n, out);
        case TextureFormat::BGRA32: return DecodeRowAs<TextureFormat::BGRA32>(p, n, out);
    }
}

// The decoded texture rows a band needs, two at a time (a bilinear row mixes two), each
// texel decoded once however many target rows read it. Per thread, valid for one kernel call.
class DecodedRows {
public:
    // Starts a kernel call: nothing decoded yet.
    void Reset(const TextureSampler& tex) {
        tex_ = &tex;
        last_ = -1;
        for (Slot& s : slots_) s.row = -1, s.texels.resize(static_cast<std::size_t>(tex.width));
    }
    // Texels [from, to] of row `row` decoded; the row returned by the previous call stays valid.
    const F4* Get(int row, int from, int to) {
        Slot* slot = nullptr;
        for (Slot& s : slots_)
            if (s.row == row) slot = &s;
        if (slot == nullptr) {
            slot = slots_[0].row == last_ ? &slots_[1] : &slots_[0];
            DecodeRow(*tex_, row, from, to, slot->texels.data());
            slot->row = row, slot->from = from, slot->to = to;
        } else {
            if (from < slot->from) DecodeRow(*tex_, row, from, slot->from - 1, slot->texels.data());
            if (to > slot->to) DecodeRow(*tex_, row, slot->to + 1, to, slot->texels.data());
            slot->from = std::min(slot->from, from), slot->to = std::max(slot->to, to);
        }
        last_ = row;
        return slot->texels.data();
    }

private:
    struct Slot {
        int row, from, to;
        std::vector<F4> texels;
    };
    const TextureSampler* tex_ = nullptr;
    Slot slots_[2];
    int last_ = -1;
};

struct TextureScratch {
    std::vector<int> x0, x1;
    std::vector<std::uint32_t> row;  // the span's pixels before they go to the target
    std::vector<F4> wx;
    DecodedRows rows;
};

}  // namespace

void DrawAlignedTexture(const TriangleSetup& t, const RasterContext& ctx, const TextureSampler& tex) {
    const AlignedFrame frame(t);
    const int n = t.maxX - t.minX + 1;
    thread_local TextureScratch scratch;
    scratch.x0.resize(static_cast<std::size_t>(n));
    scratch.x1.resize(static_cast<std::size_t>(n));
    scratch.wx.resize(static_cast<std::size_t>(n));
    scratch.row.resize(static_cast<std::size_t>(n));
    auto* out = reinterpret_cast<std::uint8_t*>(scratch.row.data());
    int* x0 = scratch.x0.data();
    int* x1 = scratch.x1.data();
    F4* wx = scratch.wx.data();
    const bool point = tex.filter == FilterMode::Point;
    for (int i = 0; i < n; ++i) {
        const float u = tex.TileU(frame.U(i));
        if (point) {
            x0[i] = x1[i] = tex.NearestIndex(u, tex.width);
        } else {
            const TextureSampler::Tap x = tex.BilinearTap(u, tex.width);
            x0[i] = x.i0, x1[i] = x.i1;
            wx[i] = F4{1 - x.t, x.t, 1 - x.t, x.t};
        }
    }

    // The texels a span reads: between its ends' when the tables run one way (no wrap inside
    // the triangle), else the whole row.
    bool up = true, down = true;
    for (int i = 1; i < n; ++i) {
        up = up && x0[i] >= x0[i - 1] && x1[i] >= x1[i - 1];
        down = down && x0[i] <= x0[i - 1] && x1[i] <= x1[i - 1];
    }
    const bool monotonic = up || down;
    auto texels = [&](std::int64_t lo, std::int64_t hi, int& from, int& to) {
        if (!monotonic) {
            from = 0, to = tex.width - 1;
            return;
        }
        from = std::min({x0[lo], x0[hi], x1[lo], x1[hi]});
        to = std::max({x0[lo], x0[hi], x1[lo], x1[hi]});
    };
    DecodedRows& rows = scratch.rows;
    rows.Reset(tex);
    std::uint64_t shaded = 0;
    for (int y = t.firstRow; y <= t.lastRow; ++y) {
        std::int64_t lo, hi;
        if (!RowSpan(t, y, lo, hi)) continue;
        std::uint8_t* dst =
            ctx.target.color + (static_cast<std::size_t>(y) * ctx.target.width + t.minX) * 4;
        const float v = tex.TileV(frame.V(y));
        int from, to;
        texels(lo, hi, from, to);
        // Decoded texels lie in [0, 1], and so does a bilinear mix of them (weights that sum
        // to 1 give at most a few ulp above it): stored without ToByte's clamp.
        if (point) {
            const F4* r = rows.Get(tex.NearestIndex(v, tex.height), from, to);
            for (std::int64_t i = lo; i <= hi; ++i) StoreUnitPixel(out + 4 * i, r[x0[i]]);
        } else {
            const TextureSampler::Tap ty = tex.BilinearTap(v, tex.height);
            const F4* a = rows.Get(ty.i0, from, to);
            const F4* b = rows.Get(ty.i1, from, to);
            const F4 wy{1 - ty.t, 1 - ty.t, ty.t, ty.t};
            for (std::int64_t i = lo; i <= hi; ++i) {
                // w00, w10, w01, w11 as Sample forms them, then its sum in its order.
                const F4 w = wx[i] * wy;
                const F4 c = a[x0[i]] * w[0] + a[x1[i]] * w[1] + b[x0[i]] * w[2] + b[x1[i]] * w[3];
                StoreUnitPixel(out + 4 * i, c);
            }
        }
        PixelStore::StreamPixels(dst + 4 * lo, scratch.row.data() + lo,
                                 static_cast<std::size_t>(hi - lo + 1));
        frame.WriteDepth(ctx, y, lo, hi);
        shaded += static_cast<std::uint64_t>(hi - lo + 1);
    }
    PixelStore::StreamFence();
    if (ctx.fragmentCounter != nullptr) *ctx.fragmentCounter += shaded;
}

}  // namespace Engine::Raster
