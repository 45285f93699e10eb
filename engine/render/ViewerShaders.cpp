#include "engine/render/ViewerShaders.h"

#include <cstring>
#include <vector>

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

struct YuvScratch {
    std::vector<std::uint32_t> yOffset, vuOffset;  // byte offsets into a texture row
    std::vector<std::uint32_t> converted;          // RGBA pixels of the kept rows
};

void DrawAlignedYuv(const Raster::TriangleSetup& t, const Raster::RasterContext& ctx) {
    const auto& u = *static_cast<const YuvUniforms*>(ctx.uniforms);
    const Raster::AlignedFrame frame(t);
    using Raster::PixelStore::F4;
    using Raster::PixelStore::StorePixel;
    const F4 tint4{frame.Varying(2), frame.Varying(3), frame.Varying(4), frame.Varying(5)};
    const F4 zero{0, 0, 0, 0}, one{1, 1, 1, 1};
    static const YuvTerms terms;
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

    // converted[lo, hi] holds the pixels of texture rows (keptY, keptVu).
    const std::uint8_t *keptY = nullptr, *keptVu = nullptr;
    std::int64_t keptLo = 0, keptHi = -1;
    auto convert = [&](const std::uint8_t* yRow, const std::uint8_t* vuRow, std::int64_t from,
                       std::int64_t to) {
        for (std::int64_t i = from; i <= to; ++i) {
            const std::uint8_t* c = vuRow + vuOffset[i];
            const std::uint16_t vu = vuBpp >= 2 ? static_cast<std::uint16_t>(c[0] | (c[1] << 8)) : c[0];
            // Bt601Limited(y, u, v) * tint, four lanes at a time.
            const int uByte = vu >> 8, vByte = vu & 0xFF;
            F4 rgba = ((terms.luma[yRow[yOffset[i]]] + (terms.chromaU[uByte] + terms.chromaV[vByte])) +
                       terms.greenV[vByte]) *
                      (1.0f / 255.0f);
            rgba = rgba < zero ? zero : rgba;
            rgba = rgba > one ? one : rgba;
            StorePixel(reinterpret_cast<std::uint8_t*>(converted + i), rgba * tint4);
        }
    };
    std::uint64_t shaded = 0;
    for (int y = t.firstRow; y <= t.lastRow; ++y) {
        std::int64_t lo, hi;
        if (!Raster::RowSpan(t, y, lo, hi)) continue;
        const float v = u.flip ? 1.0f - frame.V(y) : frame.V(y);
        const std::uint8_t* yRow =
            u.y.data + static_cast<std::size_t>(u.y.NearestIndex(u.y.TileV(v), u.y.height)) *
                           u.y.width * yBpp;
        const std::uint8_t* vuRow =
            u.vu.data + static_cast<std::size_t>(u.vu.NearestIndex(u.vu.TileV(v), u.vu.height)) *
                            u.vu.width * vuBpp;
        if (yRow != keptY || vuRow != keptVu || hi < keptLo || lo > keptHi) {
            convert(yRow, vuRow, lo, hi);
            keptY = yRow, keptVu = vuRow, keptLo = lo, keptHi = hi;
        } else {
            if (lo < keptLo) convert(yRow, vuRow, lo, keptLo - 1), keptLo = lo;
            if (hi > keptHi) convert(yRow, vuRow, keptHi + 1, hi), keptHi = hi;
        }
        std::uint8_t* dst =
            ctx.target.color + (static_cast<std::size_t>(y) * ctx.target.width + t.minX) * 4;
        Raster::PixelStore::StreamPixels(dst + 4 * lo, converted + lo,
                                         static_cast<std::size_t>(hi - lo + 1));
        frame.WriteDepth(ctx, y, lo, hi);
        shaded += static_cast<std::uint64_t>(hi - lo + 1);
    }
    Raster::PixelStore::StreamFence();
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
