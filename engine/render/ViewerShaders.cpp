#include "engine/render/ViewerShaders.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "engine/render/AlignedKernels.h"
#include "engine/render/DepthColorMap.h"
#include "engine/render/PixelStore.h"
#include "engine/render/Shader.h"
#include "engine/render/YuvConversion.h"

namespace Engine {
namespace {

constexpr RenderState kViewerState{BlendMode::Opaque, CullMode::Off, CompareFunction::LessEqual,
                                   true};

int Id(const char* name) { return Shader::PropertyToID(name); }

Vector2 Flip(Vector2 uv, bool flip) { return flip ? Vector2(uv.x, 1.0f - uv.y) : uv; }

bool FlipOf(const BindContext& c) {
    static const int kFlip = Id("_FlipY");
    return c.GetFloat(kFlip, 0.0f) >= 0.5f;
}

// Depth colour map.
struct DepthUniforms {
    TextureSampler tex;
    float minMm;
    float maxMm;
    int bits;
    Color invalid;
    bool flip;
};

void BindDepth(DepthUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kMin = Id("_MinRange"), kMax = Id("_MaxRange"),
                     kBits = Id("_DepthBits"), kInvalid = Id("_InvalidColor");
    u.tex = c.GetTexture(kMain);
    u.minMm = c.GetFloat(kMin, 200.0f);
    u.maxMm = c.GetFloat(kMax, 5000.0f);
    u.bits = static_cast<int>(c.GetFloat(kBits, 13.0f));
    u.invalid = c.GetColor(kInvalid, Color::black());
    u.flip = FlipOf(c);
}

bool FragDepth(const FragmentInput& in, const DepthUniforms& u, Color& out) {
    std::uint16_t raw = u.tex.LoadRaw16(Flip(in.uv, u.flip));
    out = DepthColorMap::Shade(raw, u.bits, u.minMm, u.maxMm, u.invalid) * in.color;
    return true;
}

// Confidence, plain and private-depth.
struct ConfidenceUniforms {
    TextureSampler tex;
    float max;
    bool flip;
};

void BindConfidence(ConfidenceUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex"), kMax = Id("_ConfidenceMax");
    u.tex = c.GetTexture(kMain);
    u.max = c.GetFloat(kMax, 4095.0f);
    u.flip = FlipOf(c);
}

bool FragConfidence(const FragmentInput& in, const ConfidenceUniforms& u, Color& out) {
    auto value = static_cast<std::int16_t>(u.tex.LoadRaw16(Flip(in.uv, u.flip)));
    float g = u.max > 0.0f ? Mathf::Clamp01(static_cast<float>(value) / u.max) : 0.0f;
    out = Color(g, g, g, 1.0f) * in.color;
    return true;
}

bool FragConfidencePrivate(const FragmentInput& in, const ConfidenceUniforms& u, Color& out) {
    unsigned code = (u.tex.LoadRaw16(Flip(in.uv, u.flip)) >> 13) & 7u;
    float g = code == 0 ? 1.0f : static_cast<float>(code - 1) / 7.0f;
    out = Color(g, g, g, 1.0f) * in.color;
    return true;
}

// NV21 luma and chroma planes.
struct YuvUniforms {
    TextureSampler y;
    TextureSampler vu;
    float cutOff;
    bool flip;
};

void BindYuv(YuvUniforms& u, const BindContext& c) {
    static const int kY = Id("_YTex"), kUV = Id("_UVTex"),
                     kCut = Id("_YUVShader_paddingCutOff");
    u.y = c.GetTexture(kY);
    u.vu = c.GetTexture(kUV);
    u.cutOff = c.GetFloat(kCut, 1.0f);
    u.flip = FlipOf(c);
}

bool FragYuv(const FragmentInput& in, const YuvUniforms& u, Color& out) {
    Vector2 uv = Flip(in.uv, u.flip);
    uv.x *= u.cutOff;
    const std::uint8_t y = u.y.valid() ? u.y.LoadRaw8(uv) : 16;
    const std::uint16_t vu = u.vu.valid() ? u.vu.LoadRaw16(uv) : 0x8080;
    // NV21 interleaves V first: the texel's low byte is V, its high byte U.
    out = YuvConversion::Bt601Limited(y, static_cast<std::uint8_t>(vu >> 8),
                                      static_cast<std::uint8_t>(vu & 0xFF)) *
          in.color;
    return true;
}

// The YUV stage on screen-aligned triangles: each row's span is converted from tables of the
// luma and chroma texels under each column and row, as FragYuv looks them up. A target row
// usually reads the same texture rows as the row before it (the frame is magnified), so
// converted texels are kept for the rows that share them.
bool FitsAlignedYuv(const Raster::TriangleSetup& t, const Raster::RasterContext& ctx) {
    const auto& u = *static_cast<const YuvUniforms*>(ctx.uniforms);
    if (!Raster::AlignedFrame::Fits(t, ctx) || !u.y.valid() || !u.vu.valid()) return false;
    for (int k = 2; k < 6; ++k)  // the vertex colour
        if (!Raster::AlignedFrame::Constant(t, Raster::kPlaneFirstVarying + k)) return false;
    return true;
}

// Bt601LimitedUnclamped's terms by byte, laid out as (r, g, b, a) lanes so that
//   (luma[y] + (chromaU[u] + chromaV[v])) + greenV[v]
// adds, lane by lane, what the scalar sums add in their order (a zero lane adds nothing);
// alpha comes out above 1 and clamps to 1.
struct YuvTerms {
    using F4 = Raster::PixelStore::F4;
    F4 luma[256], chromaU[256], chromaV[256], greenV[256];

    YuvTerms() {
        for (int i = 0; i < 256; ++i) {
            const auto b = static_cast<std::uint8_t>(i);
            const float c = YuvConversion::Luma(b);
            luma[i] = F4{c, c, c, 256.0f};
            chromaU[i] = F4{0.0f, -YuvConversion::GreenU(b), YuvConversion::BlueU(b), 0.0f};
            chromaV[i] = F4{YuvConversion::RedV(b), 0.0f, 0.0f, 0.0f};
            greenV[i] = F4{0.0f, -YuvConversion::GreenV(b), 0.0f, 0.0f};
        }
    }
};

// One texture row pair of the YUV kernel: the luma and chroma rows, the column tables (byte
// offsets into them) and the vertex colour.
struct YuvRow {
    const std::uint8_t* y;
    const std::uint8_t* vu;
    const std::uint32_t* yOffset;
    const std::uint32_t* vuOffset;
    int vuBpp;
    std::size_t yBytes, vuBytes;  // of a row
    Raster::PixelStore::F4 tint;
    const struct YuvGroup* groups;  // for YuvSpanAvx2: columns 8g..8g+7 in groups[g]
};

using YuvSpanFn = void (*)(const YuvRow&, std::uint32_t* out, std::int64_t lo, std::int64_t hi);

// Pixels lo..hi of the row as FragYuv gives them, as RGBA bytes in out[i].
void YuvSpan(const YuvRow& r, std::uint32_t* out, std::int64_t lo, std::int64_t hi) {
    using Raster::PixelStore::Clamp01;
    using Raster::PixelStore::F4;
    static const YuvTerms terms;
    Raster::PixelStore::StoreSpan(reinterpret_cast<std::uint8_t*>(out), lo, hi, [&](std::int64_t i) {
        const std::uint8_t* c = r.vu + r.vuOffset[i];
        const int vu = r.vuBpp >= 2 ? c[0] | (c[1] << 8) : c[0];
        const int uByte = vu >> 8, vByte = vu & 0xFF;
        // Bt601Limited(y, u, v) * tint, four lanes at a time, then ToByte.
        const F4 rgb =
            (terms.luma[r.y[r.yOffset[i]]] + (terms.chromaU[uByte] + terms.chromaV[vByte])) +
            terms.greenV[vByte];
        return Raster::PixelStore::UnitToBytes(Clamp01(Clamp01(rgb * (1.0f / 255.0f)) * r.tint));
    });
}

// Where the AVX2 kernel finds the texels of eight neighbouring columns: a 16-byte window of
// the luma row and one of the chroma row, and for each column the place of its bytes in them
// (byte 4k of a control picks column k's byte, the other bytes of its lane pick zero). Columns
// close together in the picture (the frame magnified, or shrunk less than twice) fit; others
// have fits false and are converted one by one.
struct YuvGroup {
    bool fits;
    std::uint32_t yStart, vuStart;
    std::uint8_t y[32], u[32], v[32];

    // Columns first..first+7 of the offset tables of rows of yBytes and vuBytes bytes.
    void Build(const std::uint32_t* yOffset, const std::uint32_t* vuOffset, int vuBpp,
               std::size_t yBytes, std::size_t vuBytes) {
        constexpr std::size_t kWindow = 16;
        fits = false;
        if (yBytes < kWindow || vuBytes < kWindow) return;
        const auto [yMin, yMax] = std::minmax_element(yOffset, yOffset + 8);
        const auto [vuMin, vuMax] = std::minmax_element(vuOffset, vuOffset + 8);
        yStart = static_cast<std::uint32_t>(std::min<std::size_t>(*yMin, yBytes - kWindow));
        vuStart = static_cast<std::uint32_t>(std::min<std::size_t>(*vuMin, vuBytes - kWindow));
        const std::uint32_t uByte = vuBpp >= 2 ? 1 : 0;
        if (*yMax - yStart >= kWindow || *vuMax + uByte - vuStart >= kWindow) return;
        std::memset(y, 0x80, sizeof y), std::memset(u, 0x80, sizeof u), std::memset(v, 0x80, sizeof v);
        for (int k = 0; k < 8; ++k) {
            y[4 * k] = static_cast<std::uint8_t>(yOffset[k] - yStart);
            v[4 * k] = static_cast<std::uint8_t>(vuOffset[k] - vuStart);
            if (uByte != 0) u[4 * k] = static_cast<std::uint8_t>(vuOffset[k] + 1 - vuStart);
        }
        fits = true;
    }
};

#if defined(__x86_64__)
// Clamp01 (PixelStore.h) of eight lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 Clamp01x8(__m256 v) {
    return _mm256_min_ps(_mm256_max_ps(v, _mm256_setzero_ps()), _mm256_set1_ps(1.0f));
}

// k * (b - offset): one of YuvConversion's terms for eight bytes b.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 YuvTerm(__m256 b, float offset, float k) {
    return _mm256_mul_ps(_mm256_set1_ps(k), _mm256_sub_ps(b, _mm256_set1_ps(offset)));
}

// One channel of eight pixels from its unclamped sum: Clamp01(Clamp01(sum / 255) * tint), then
// UnitToBytes; a tint of 1 changes nothing and is left out.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i YuvChannel(__m256 sum, bool tinted,
                                                                     __m256 tint) {
    __m256 v = Clamp01x8(_mm256_mul_ps(sum, _mm256_set1_ps(1.0f / 255.0f)));
    if (tinted) v = Clamp01x8(_mm256_mul_ps(v, tint));
    return _mm256_cvttps_epi32(
        _mm256_add_ps(_mm256_mul_ps(v, _mm256_set1_ps(255.0f)), _mm256_set1_ps(0.5f)));
}

// The bytes a control of a YuvGroup picks from a 16-byte window, as eight 32-bit lanes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 Picked(__m256i window,
                                                                const std::uint8_t* control) {
    const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(control));
    return _mm256_cvtepi32_ps(_mm256_shuffle_epi8(window, c));
}

// YuvSpan a group of eight columns at a time, one channel of eight pixels to a register: the
// terms of YuvConversion's sums are computed as it computes them (the term tables hold the same
// values, and their zero lanes add nothing), so the bytes are YuvSpan's.
[[gnu::target("avx2")]] void YuvSpanAvx2(const YuvRow& r, std::uint32_t* out, std::int64_t lo,
                                         std::int64_t hi) {
    using Raster::PixelStore::Clamp01;
    // The alpha lane, the same for every pixel: YuvSpan's with the luma table's 256.
    const auto one = Raster::PixelStore::F4{} + 256.0f * (1.0f / 255.0f);
    const int a = Raster::PixelStore::UnitToBytes(Clamp01(Clamp01(one) * r.tint))[3];
    const __m256i alpha = _mm256_set1_epi32(a << 24);
    const bool tintR = r.tint[0] != 1.0f, tintG = r.tint[1] != 1.0f, tintB = r.tint[2] != 1.0f;
    const __m256 tr = _mm256_set1_ps(r.tint[0]), tg = _mm256_set1_ps(r.tint[1]),
                 tb = _mm256_set1_ps(r.tint[2]);
    const std::uint8_t* yRow = r.y;
    const std::uint8_t* vuRow = r.vu;
    std::int64_t i = std::min(hi + 1, (lo + 7) / 8 * 8);
    YuvSpan(r, out, lo, i - 1);
    for (; i + 7 <= hi; i += 8) {
        const YuvGroup& g = r.groups[i / 8];
        if (!g.fits) {
            YuvSpan(r, out, i, i + 7);
            continue;
        }
        const __m256i yw = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(yRow + g.yStart)));
        const __m256i vuw = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(vuRow + g.vuStart)));
        const __m256 u = Picked(vuw, g.u), v = Picked(vuw, g.v);
        const __m256 c = _mm256_mul_ps(_mm256_sub_ps(Picked(yw, g.y), _mm256_set1_ps(16.0f)),
                                       _mm256_set1_ps(255.0f / 219.0f));
        // Luma, RedV, GreenU, GreenV, BlueU, as in YuvConversion.
        const __m256 red = _mm256_add_ps(c, YuvTerm(v, 128.0f, 1.596027f));
        const __m256 green = _mm256_sub_ps(_mm256_sub_ps(c, YuvTerm(u, 128.0f, 0.391762f)),
                                           YuvTerm(v, 128.0f, 0.812968f));
        const __m256 blue = _mm256_add_ps(c, YuvTerm(u, 128.0f, 2.017232f));
        const __m256i rgba = _mm256_or_si256(
            _mm256_or_si256(YuvChannel(red, tintR, tr),
                            _mm256_slli_epi32(YuvChannel(green, tintG, tg), 8)),
            _mm256_or_si256(_mm256_slli_epi32(YuvChannel(blue, tintB, tb), 16), alpha));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), rgba);
    }
    YuvSpan(r, out, i, hi);
}
#endif

struct YuvScratch {
    std::vector<std::uint32_t> yOffset, vuOffset;  // byte offsets into a texture row
    std::vector<std::uint32_t> converted;          // RGBA pixels of the kept rows
    std::vector<YuvGroup> groups;
};

void DrawAlignedYuv(const Raster::TriangleSetup& t, const Raster::RasterContext& ctx) {
    const auto& u = *static_cast<const YuvUniforms*>(ctx.uniforms);
    const Raster::AlignedFrame frame(t);
    const int n = t.maxX - t.minX + 1;
    const int yBpp = BytesPerTexel(u.y.format), vuBpp = BytesPerTexel(u.vu.format);
    thread_local YuvScratch scratch;
    scratch.yOffset.resize(static_cast<std::size_t>(n));
    scratch.vuOffset.resize(static_cast<std::size_t>(n));
    scratch.converted.resize(static_cast<std::size_t>(n));
    std::uint32_t* yOffset = scratch.yOffset.data();
    std::uint32_t* vuOffset = scratch.vuOffset.data();
    std::uint32_t* converted = scratch.converted.data();
    for (int i = 0; i < n; ++i) {
        const float x = frame.U(i) * u.cutOff;
        yOffset[i] = static_cast<std::uint32_t>(u.y.NearestIndex(u.y.TileU(x), u.y.width) * yBpp);
        vuOffset[i] =
            static_cast<std::uint32_t>(u.vu.NearestIndex(u.vu.TileU(x), u.vu.width) * vuBpp);
    }
    YuvRow row{nullptr,
               nullptr,
               yOffset,
               vuOffset,
               vuBpp,
               static_cast<std::size_t>(u.y.width) * yBpp,
               static_cast<std::size_t>(u.vu.width) * vuBpp,
               {frame.Varying(2), frame.Varying(3), frame.Varying(4), frame.Varying(5)},
               nullptr};
    YuvSpanFn convert = &YuvSpan;
#if defined(__x86_64__)
    if (Raster::WideRows()) {
        scratch.groups.resize(static_cast<std::size_t>(n / 8));
        for (int g = 0; g < n / 8; ++g)
            scratch.groups[g].Build(yOffset + 8 * g, vuOffset + 8 * g, vuBpp, row.yBytes,
                                    row.vuBytes);
        row.groups = scratch.groups.data();
        convert = &YuvSpanAvx2;
    }
#endif

    // converted[lo, hi] holds the pixels of texture rows (row.y, row.vu).
    std::int64_t keptLo = 0, keptHi = -1;
    std::uint64_t shaded = 0;
    for (int y = t.firstRow; y <= t.lastRow; ++y) {
        std::int64_t lo, hi;
        if (!Raster::RowSpan(t, y, lo, hi)) continue;
        const float v = u.flip ? 1.0f - frame.V(y) : frame.V(y);
        const std::uint8_t* yRow =
            u.y.data + static_cast<std::size_t>(u.y.NearestIndex(u.y.TileV(v), u.y.height)) *
                           row.yBytes;
        const std::uint8_t* vuRow =
            u.vu.data + static_cast<std::size_t>(u.vu.NearestIndex(u.vu.TileV(v), u.vu.height)) *
                            row.vuBytes;
        if (yRow != row.y || vuRow != row.vu || hi < keptLo || lo > keptHi) {
            row.y = yRow, row.vu = vuRow;
            convert(row, converted, lo, hi);
            keptLo = lo, keptHi = hi;
        } else {
            if (lo < keptLo) convert(row, converted, lo, keptLo - 1), keptLo = lo;
            if (hi > keptHi) convert(row, converted, keptHi + 1, hi), keptHi = hi;
        }
        std::uint8_t* dst =
            ctx.target.color + (static_cast<std::size_t>(y) * ctx.target.width + t.minX) * 4;
        std::memcpy(dst + 4 * lo, converted + lo, static_cast<std::size_t>(hi - lo + 1) * 4);
        frame.WriteDepth(ctx, y, lo, hi);
        shaded += static_cast<std::uint64_t>(hi - lo + 1);
    }
    if (ctx.fragmentCounter != nullptr) *ctx.fragmentCounter += shaded;
}

// Packed colour.
struct PackedUniforms {
    TextureSampler tex;
    bool flip;
};

void BindPacked(PackedUniforms& u, const BindContext& c) {
    static const int kMain = Id("_MainTex");
    u.tex = c.GetTexture(kMain);
    u.flip = FlipOf(c);
}

bool FragPacked(const FragmentInput& in, const PackedUniforms& u, Color& out) {
    out = u.tex.Sample(Flip(in.uv, u.flip)) * in.color;
    return true;
}

// Point clouds coloured by their distance from the camera.
struct PointDepthUniforms {
    float minMm;
    float maxMm;
    Color tint;
};

void BindPointDepth(PointDepthUniforms& u, const BindContext& c) {
    static const int kMin = Id("_MinRange"), kMax = Id("_MaxRange"), kColor = Id("_Color");
    u.minMm = c.GetFloat(kMin, 200.0f);
    u.maxMm = c.GetFloat(kMax, 5000.0f);
    u.tint = c.GetColor(kColor, Color::white());
}

// The distance along the view in millimetres goes to the fragments in extra.x.
void VertPointDepth(const VertexInput& in, const DrawMatrices& m, const PointDepthUniforms&,
                    Varyings& out) {
    out.position = m.mvp * Vector4(in.position, 1.0f);
    out.uv = in.uv;
    out.color = in.color;
    const Vector3 view = (m.view * m.model).MultiplyPoint3x4(in.position);
    out.extra = Vector4(-view.z * 1000.0f, 0.0f, 0.0f, 0.0f);
}

bool FragPointDepth(const FragmentInput& in, const PointDepthUniforms& u, Color& out) {
    const float span = u.maxMm - u.minMm;
    out = DepthColorMap::Ramp(span > 0.0f ? (in.extra.x - u.minMm) / span : 0.0f) * u.tint *
          in.color;
    return true;
}

}  // namespace

void RegisterViewerShaders() {
    Shader::Register({"Kvar/Tof/DepthColorMap",
                      {MakeShaderPass<DepthUniforms, &BindDepth, &FragDepth>("Always",
                                                                             kViewerState)}});
    Shader::Register(
        {"Kvar/Tof/Confidence",
         {MakeShaderPass<ConfidenceUniforms, &BindConfidence, &FragConfidence>("Always",
                                                                                kViewerState)}});
    Shader::Register({"Kvar/Tof/ConfidenceDepthPrivate",
                      {MakeShaderPass<ConfidenceUniforms, &BindConfidence, &FragConfidencePrivate>(
                          "Always", kViewerState)}});
    ShaderPass yuv = MakeShaderPass<YuvUniforms, &BindYuv, &FragYuv>("Always", kViewerState);
    yuv.alignedFits = &FitsAlignedYuv;
    yuv.alignedTriangle = &DrawAlignedYuv;
    Shader::Register({"Kvar/Color/YUV", {std::move(yuv)}});
    Shader::Register(
        {"Kvar/Tof/PointCloudDepth",
         {MakeShaderPass<PointDepthUniforms, &BindPointDepth, &FragPointDepth, &VertPointDepth>(
             "Always", kViewerState)}});
    Shader::Register(
        {"Kvar/Color/Packed",
         {MakeShaderPass<PackedUniforms, &BindPacked, &FragPacked>("Always", kViewerState)}});
}

}  // namespace Engine
