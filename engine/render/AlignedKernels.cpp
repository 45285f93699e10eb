#include "engine/render/AlignedKernels.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/render/PixelStore.h"

namespace Engine::Raster {

namespace {
std::atomic<bool> wideRowsAllowed{true};
}  // namespace

bool WideRowsAvailable() {
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

bool WideRows() { return WideRowsAvailable() && wideRowsAllowed.load(std::memory_order_relaxed); }

void AllowWideRows(bool allow) { wideRowsAllowed.store(allow, std::memory_order_relaxed); }

namespace {

using PixelStore::F4;
using PixelStore::I4;
using PixelStore::UnitToBytes;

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

#if defined(__x86_64__)
// DecodeRowAs<RGBA32> two texels at a time.
[[gnu::target("avx2")]] void DecodeRgba32Avx2(const std::uint8_t* p, int n, F4* out) {
    const __m256 k = _mm256_set1_ps(1.0f / 255.0f);
    int x = 0;
    for (; x + 1 < n; x += 2, p += 8) {
        const __m256i bytes =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
        _mm256_storeu_ps(reinterpret_cast<float*>(out + x),
                         _mm256_mul_ps(_mm256_cvtepi32_ps(bytes), k));
    }
    DecodeRowAs<TextureFormat::RGBA32>(p, n - x, out + x);
}
#endif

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
        case TextureFormat::RGBA32:
#if defined(__x86_64__)
            if (WideRows()) return DecodeRgba32Avx2(p, n, out);
#endif
            return DecodeRowAs<TextureFormat::RGBA32>(p, n, out);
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
        // Along a triangle's slanted edge the range moves by a texel or two every target row;
        // decoding kSlack texels more at each end spares a call for each of those rows.
        constexpr int kSlack = 16;
        Slot* slot = nullptr;
        for (Slot& s : slots_)
            if (s.row == row) slot = &s;
        if (slot == nullptr) {
            slot = slots_[0].row == last_ ? &slots_[1] : &slots_[0];
            slot->row = row;
            slot->from = std::max(0, from - kSlack);
            slot->to = std::min(tex_->width - 1, to + kSlack);
            DecodeRow(*tex_, row, slot->from, slot->to, slot->texels.data());
        } else {
            if (from < slot->from) {
                const int f = std::max(0, from - kSlack);
                DecodeRow(*tex_, row, f, slot->from - 1, slot->texels.data());
                slot->from = f;
            }
            if (to > slot->to) {
                const int e = std::min(tex_->width - 1, to + kSlack);
                DecodeRow(*tex_, row, slot->to + 1, e, slot->texels.data());
                slot->to = e;
            }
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

// One target row of the bilinear kernel: the two decoded texture rows it mixes, the column
// tables and the row's weights (1 - ty and ty, in all four lanes).
struct BilinearRow {
    const F4* a;
    const F4* b;
    const int* x0;
    const int* x1;
    const F4* wx;  // 1 - tx and tx of column i, in all four lanes, at 2 * i and 2 * i + 1
    F4 wy0, wy1;
};

using BilinearSpanFn = void (*)(const BilinearRow&, std::uint8_t* out, std::int64_t lo,
                                std::int64_t hi);

// Pixels lo..hi of the row, as RGBA bytes at out + 4 * i. Decoded texels lie in [0, 1], and so
// does a bilinear mix of them (weights that sum to 1 give at most a few ulp above it): stored
// without ToByte's clamp.
void BilinearSpan(const BilinearRow& r, std::uint8_t* out, std::int64_t lo, std::int64_t hi) {
    PixelStore::StoreSpan(out, lo, hi, [&](std::int64_t i) {
        // w00, w10, w01, w11 as Sample forms them (in every lane), then its sum in its order.
        const F4 wx0 = r.wx[2 * i], wx1 = r.wx[2 * i + 1];
        const F4 c = r.a[r.x0[i]] * (wx0 * r.wy0) + r.a[r.x1[i]] * (wx1 * r.wy0) +
                     r.b[r.x0[i]] * (wx0 * r.wy1) + r.b[r.x1[i]] * (wx1 * r.wy1);
        return UnitToBytes(c);
    });
}

#if defined(__x86_64__)
// One pixel's four products of BilinearSpan: column j's two texels of row a (which lie side by
// side, x1 = x0 + 1) times their weights in the low and high half of *pa, those of row b in
// *pb.
[[gnu::target("avx2"), gnu::always_inline]] inline void BilinearTerms(const BilinearRow& r,
                                                                     std::int64_t j, __m256 wy0,
                                                                     __m256 wy1, __m256* pa,
                                                                     __m256* pb) {
    const std::int64_t x = r.x0[j];
    const __m256 w = _mm256_loadu_ps(reinterpret_cast<const float*>(r.wx + 2 * j));
    *pa = _mm256_mul_ps(_mm256_loadu_ps(reinterpret_cast<const float*>(r.a + x)),
                        _mm256_mul_ps(w, wy0));
    *pb = _mm256_mul_ps(_mm256_loadu_ps(reinterpret_cast<const float*>(r.b + x)),
                        _mm256_mul_ps(w, wy1));
}

// Pixels j and j + 1 of the row, in the low and high half: BilinearSpan's sum in its order,
// lane by lane, then UnitToBytes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i BilinearPair(const BilinearRow& r,
                                                                       std::int64_t j, __m256 wy0,
                                                                       __m256 wy1) {
    __m256 a0, b0, a1, b1;
    BilinearTerms(r, j, wy0, wy1, &a0, &b0);
    BilinearTerms(r, j + 1, wy0, wy1, &a1, &b1);
    // Each of the four terms of both pixels in one register (low halves, then high halves).
    const __m256 t00 = _mm256_permute2f128_ps(a0, a1, 0x20), t10 = _mm256_permute2f128_ps(a0, a1, 0x31);
    const __m256 t01 = _mm256_permute2f128_ps(b0, b1, 0x20), t11 = _mm256_permute2f128_ps(b0, b1, 0x31);
    const __m256 c = _mm256_add_ps(_mm256_add_ps(_mm256_add_ps(t00, t10), t01), t11);
    return _mm256_cvttps_epi32(
        _mm256_add_ps(_mm256_mul_ps(c, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

// Eight pixels' UnitToBytes lanes, two pixels to a register (pixel 2k in the low half of qk,
// 2k + 1 in the high half), stored as 32 bytes.
[[gnu::target("avx2"), gnu::always_inline]] inline void StorePixels8(std::uint8_t* p, __m256i q0,
                                                                    __m256i q1, __m256i q2,
                                                                    __m256i q3) {
    // The packs work within each half, which then holds pixels 0 2 4 6 and 1 3 5 7.
    const __m256i bytes =
        _mm256_packus_epi16(_mm256_packs_epi32(q0, q1), _mm256_packs_epi32(q2, q3));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p),
                        _mm256_permutevar8x32_epi32(bytes, _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7)));
}

// BilinearSpan eight pixels at a time, two to a register, where a column's two texels lie side
// by side (all but the columns that clamp or wrap at the picture's edges; a group of eight with
// one of those goes to BilinearSpan). A span of eight or more ends with the eight pixels before
// hi, some of them drawn twice (to the same bytes); a shorter one goes to BilinearSpan.
[[gnu::target("avx2")]] void BilinearSpanAvx2(const BilinearRow& r, std::uint8_t* out,
                                              std::int64_t lo, std::int64_t hi) {
    if (hi - lo < 7) return BilinearSpan(r, out, lo, hi);
    const __m256 wy0 = _mm256_set1_ps(r.wy0[0]), wy1 = _mm256_set1_ps(r.wy1[0]);
    for (std::int64_t i = lo;; i += 8) {
        i = std::min(i, hi - 7);
        const __m256i x0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.x0 + i));
        const __m256i x1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.x1 + i));
        const __m256i next = _mm256_add_epi32(x0, _mm256_set1_epi32(1));
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(next, x1)) == -1) {
            StorePixels8(out + 4 * i, BilinearPair(r, i, wy0, wy1), BilinearPair(r, i + 2, wy0, wy1),
                         BilinearPair(r, i + 4, wy0, wy1), BilinearPair(r, i + 6, wy0, wy1));
        } else {
            BilinearSpan(r, out, i, i + 7);
        }
        if (i == hi - 7) break;
    }
}
#endif

struct TextureScratch {
    std::vector<int> x0, x1;
    std::vector<F4> wx;  // BilinearRow::wx
    DecodedRows rows;
};

}  // namespace

void DrawAlignedTexture(const TriangleSetup& t, const RasterContext& ctx, const TextureSampler& tex) {
    const AlignedFrame frame(t);
    const int n = t.maxX - t.minX + 1;
    thread_local TextureScratch scratch;
    scratch.x0.resize(static_cast<std::size_t>(n));
    scratch.x1.resize(static_cast<std::size_t>(n));
    scratch.wx.resize(2 * static_cast<std::size_t>(n));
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
            const float s = 1 - x.t;
            wx[2 * i] = F4{s, s, s, s};
            wx[2 * i + 1] = F4{x.t, x.t, x.t, x.t};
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
#if defined(__x86_64__)
    const BilinearSpanFn bilinear = WideRows() ? &BilinearSpanAvx2 : &BilinearSpan;
#else
    const BilinearSpanFn bilinear = &BilinearSpan;
#endif
    std::uint64_t shaded = 0;
    for (int y = t.firstRow; y <= t.lastRow; ++y) {
        std::int64_t lo, hi;
        if (!RowSpan(t, y, lo, hi)) continue;
        std::uint8_t* dst =
            ctx.target.color + (static_cast<std::size_t>(y) * ctx.target.width + t.minX) * 4;
        const float v = tex.TileV(frame.V(y));
        int from, to;
        texels(lo, hi, from, to);
        if (point) {
            // Decoded texels lie in [0, 1]: stored without ToByte's clamp.
            const F4* r = rows.Get(tex.NearestIndex(v, tex.height), from, to);
            PixelStore::StoreSpan(dst, lo, hi, [&](std::int64_t i) { return UnitToBytes(r[x0[i]]); });
        } else {
            const TextureSampler::Tap ty = tex.BilinearTap(v, tex.height);
            const F4* a = rows.Get(ty.i0, from, to);
            const F4* b = rows.Get(ty.i1, from, to);
            const float s = 1 - ty.t;
            bilinear({a, b, x0, x1, wx, F4{s, s, s, s}, F4{ty.t, ty.t, ty.t, ty.t}}, dst,
                     lo, hi);
        }
        frame.WriteDepth(ctx, y, lo, hi);
        shaded += static_cast<std::uint64_t>(hi - lo + 1);
    }
    if (ctx.fragmentCounter != nullptr) *ctx.fragmentCounter += shaded;
}

}  // namespace Engine::Raster
