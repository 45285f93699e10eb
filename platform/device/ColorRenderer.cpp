#include "platform/device/ColorRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/device/NoiseHash.h"
#include "platform/device/PixelShading.h"
#include "platform/device/Simd.h"

namespace kvar::device {

using namespace simd;

namespace {

// Even, so that NV21 chroma rows never straddle two bands; two rows keep a band's depth and hit
// ids in the first-level cache between casting and shading.
constexpr int kBandRows = 2;

struct Rgbf {
    float r, g, b;
};

Rgbf ToF(Rgb c) { return {float(c.r), float(c.g), float(c.b)}; }
Rgbf Mix(Rgbf a, Rgbf b, float f) {
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

// Sky seen along world directions d (not normalised): a gradient from the horizon to the
// zenith, clouds on a layer above, and the distant ground below the horizon.
class SkyShader {
public:
    SkyShader(const Sky& sky, const float* clouds)
        : zenith_(ToF(sky.zenith)),
          horizon_(ToF(sky.horizon)),
          ground_(ToF(sky.ground)),
          cover_(static_cast<float>(sky.clouds)),
          cloudScale_(static_cast<float>(0.35 / sky.cloudScale)),
          clouds_(clouds) {}

    // Out of line: the sky is a minority of pixels and its code would crowd the hot loop.
    __attribute__((noinline)) void At(FV dx, FV dy, FV dz, FV& r, FV& g, FV& b) const {
        const FV zero = Splat(0.0f), one = Splat(1.0f);
        const FV e = dy / Sqrt(dx * dx + dy * dy + dz * dz);
        const IV above = e > zero;
        // Above: the gradient (brightest at the horizon), then clouds.
        const FV ep = Max(e, zero);
        const FV f = ep * (Splat(2.0f) - ep);
        r = Splat(horizon_.r) + Splat(zenith_.r - horizon_.r) * f;
        g = Splat(horizon_.g) + Splat(zenith_.g - horizon_.g) * f;
        b = Splat(horizon_.b) + Splat(zenith_.b - horizon_.b) * f;
        if (cover_ > 0 && Any(above)) {
            const FV scale = Splat(cloudScale_) / Select(above, dy, one);
            const FV density = Cloud(dx * scale, dz * scale);
            const float lo = 1.0f - cover_;
            const FV amount = Smooth(lo - 0.08f, lo + 0.18f, density) * Min(one, e * Splat(6.0f));
            const FV shade = one - Splat(0.35f) * Smooth(lo + 0.1f, lo + 0.45f, density);
            r += (Splat(246.0f) * shade - r) * amount;
            g += (Splat(247.0f) * shade - g) * amount;
            b += (Splat(250.0f) * shade - b) * amount;
        }
        // Below: the ground, hazy toward the horizon.
        if (All(above)) return;
        const FV x = Max(-e, zero) * Splat(12.0f);
        const FV haze = one / (one + x + Splat(0.5f) * x * x);
        const Rgbf far = Mix(ground_, horizon_, 0.6f);
        const FV gr = Splat(ground_.r) + Splat(far.r - ground_.r) * haze;
        const FV gg = Splat(ground_.g) + Splat(far.g - ground_.g) * haze;
        const FV gb = Splat(ground_.b) + Splat(far.b - ground_.b) * haze;
        r = Select(above, r, gr);
        g = Select(above, g, gg);
        b = Select(above, b, gb);
    }

private:
    static FV Smooth(float e0, float e1, FV x) {
        const FV t = Min(Max((x - Splat(e0)) * Splat(1.0f / (e1 - e0)), Splat(0.0f)), Splat(1.0f));
        return t * t * (Splat(3.0f) - Splat(2.0f) * t);
    }
    // Nearest texel of the cloud cover; the texture is smooth enough at the sizes seen.
    FV Cloud(FV u, FV v) const {
        constexpr int n = MaterialBank::kCloudSize;
        const IV x = FloorToInt(u * Splat(float(n))) & (n - 1);
        const IV y = FloorToInt(v * Splat(float(n))) & (n - 1);
        return GatherFloats(clouds_, y * n + x);
    }

    Rgbf zenith_, horizon_, ground_;
    float cover_, cloudScale_;
    const float* clouds_;
};

// The texture brightness of a flat face at camera-space points (x z, y z, z). Texels are about
// a pixel wide, so one per pair of pixels looks the same: the even pixel of each pair computes
// its texel's u in the even lane and its v in the odd lane, which halves the arithmetic.
class FlatTexture {
public:
    explicit FlatTexture(const CameraScene::FlatSurface& f)
        : ax_(Pairs(f.u.a.x, f.v.a.x)),
          ay_(Pairs(f.u.a.y, f.v.a.y)),
          az_(Pairs(f.u.a.z, f.v.a.z)),
          b_(Pairs(f.u.b, f.v.b)),
          texture_(f.texture) {}

    KVAR_INLINE FV At(FV x, FV y, FV z) const {
        constexpr int N = MaterialBank::kTextureSize;
        const FV ex = EvenToPairs(x), ey = EvenToPairs(y), ez = EvenToPairs(z);
        const FV uv = ez * (ax_ * ex + ay_ * ey + az_) + b_;
        // Lanes (u, v) of each pair become (v * N + u) in both.
        const IV t = (FloorToInt(uv) & (N - 1)) << VShift();
        return ToFloat(GatherBytePairs(texture_, t + PairSwap(t)));
    }

private:
    static FV Pairs(float even, float odd) {
        FV v;
        for (int k = 0; k < kLanes; ++k) v[k] = k % 2 == 0 ? even : odd;
        return v;
    }
    static IV VShift() {
        IV v;
        for (int k = 0; k < kLanes; ++k) v[k] = k % 2 == 0 ? 0 : 8;
        return v;
    }
    FV ax_, ay_, az_, b_;
    const uint8_t* texture_;
};

// What the pixel loop of a frame reads. Every row works on a copy of its own: the loop's byte
// stores may alias anything reached through a pointer, so values read through one would be
// reloaded for every vector, while a local copy stays in registers.
struct RowContext {
    const CameraScene* scene;
    const SkyShader* sky;
    const float* X;
    const float* Y;
    const float* noise;  // the renderer's noise table
    uint32_t noiseMask;  // its length minus one, as row offsets go
    uint32_t key;        // the frame's noise key
    int w;
    size_t stride, vOffset;  // NV21 layout
    size_t rowLen;           // row length of the NV21 pair buffers
    uint8_t* bytes;          // the pixels (RGB, BGRA) or the planes (NV21)
    Vec3f toWorld[3];        // camera axes in world axes, for the sky
    Vec3f light;
    float ambient, diffuse;
};

// Colour of surface `id` on all lanes (the caller keeps the lanes that belong to it).
KVAR_INLINE inline void Shade(const RowContext& c, uint32_t id, FV x, FV y, FV z, FV& r, FV& g,
                              FV& b) {
    if (id == 0) {
        const Vec3f* m = c.toWorld;
        const FV dx = Splat(m[0].x) * x + Splat(m[1].x) * y + Splat(m[2].x);
        const FV dy = Splat(m[0].y) * x + Splat(m[1].y) * y + Splat(m[2].y);
        const FV dz = Splat(m[0].z) * x + Splat(m[1].z) * y + Splat(m[2].z);
        c.sky->At(dx, dy, dz, r, g, b);
    } else if (id < CameraScene::kCapsuleBase) {
        const CameraScene::FlatSurface& f = c.scene->Flat(id);
        const FV t = f.texture ? FlatTexture(f).At(x, y, z) : Splat(1.0f);
        r = Splat(f.r) * t;
        g = Splat(f.g) * t;
        b = Splat(f.b) * t;
    } else {
        const CameraScene::CapsuleSurface& s = c.scene->Capsule(id);
        FV nx, ny, nz;
        shading::CapsuleNormals(s, x, y, z, nx, ny, nz);
        const FV cs = nx * Splat(c.light.x) + ny * Splat(c.light.y) + nz * Splat(c.light.z);
        const FV l = Splat(c.ambient) + Splat(c.diffuse) * Max(cs, Splat(0.0f));
        r = Splat(s.r) * l;
        g = Splat(s.g) * l;
        b = Splat(s.b) * l;
    }
}

// Scratch rows of one worker. For NV21 an even row leaves the quantised (r, g) and (b, 1) pairs
// of its pixels in rg and b1, and the odd row below adds its own to them to get the chroma of
// each 2x2 block; an odd row keeps its last, partial vector after the first rowLen entries.
// colour holds a run of vectors of one surface between its shading and its output (a textured
// face's texels, or r, g and b, rowLen apart): two short loops overlap better in the processor
// than one long one.
struct RowScratch {
    int32_t* rg;
    int32_t* b1;
    float* colour;
};

// Shades row y from its depths D and hit ids I into the frame.
template <ColorFormat kFormat, bool kOdd>
void ShadeRow(const RowContext& context, int y, const float* D, const uint32_t* I,
              RowScratch scratch) {
    const RowContext c = context;
    const int w = c.w;
    const size_t row = static_cast<size_t>(y) * w;
    const float* Xr = c.X + row;
    const float* Yr = c.Y + row;
    const float* noiseRow =
        c.noise + (noise::PixelBitsx(c.key, static_cast<uint32_t>(y)) & c.noiseMask);
    constexpr bool kNv21 = kFormat == ColorFormat::NV21;
    uint8_t* const lumaRow = kNv21 ? c.bytes + static_cast<size_t>(y) * c.stride : nullptr;
    uint8_t* const chromaRow =
        kNv21 ? c.bytes + c.vOffset + static_cast<size_t>(y / 2) * c.stride : nullptr;
    int tail = -1;  // start of an odd row's last, partial vector
    int32_t* const rgEven = scratch.rg;
    int32_t* const b1Even = scratch.b1;
    float* const colour = scratch.colour;

    // Noise, quantisation and output of the vector at i, whose colours are r, g, b; whole
    // vectors (kFull) or the row's last, partial one.
    auto finish = [&](int i, FV r, FV g, FV b, auto fullConstant) KVAR_INLINE {
        constexpr bool kFull = decltype(fullConstant)::value;
        const int lanes = kFull ? kLanes : w - i;
        // Sensor noise, then quantisation.
        const FV n = Load(noiseRow + i);
        const FV lo = Splat(0.0f), hi = Splat(255.0f);
        const IV ri = ToInt(Min(Max(r + n, lo), hi));
        const IV gi = ToInt(Min(Max(g + n, lo), hi));
        const IV bi = ToInt(Min(Max(b + n, lo), hi));
        if constexpr (kFormat == ColorFormat::RGB) {
            uint8_t* o = c.bytes + (row + i) * 3;
            for (int k = 0; k < lanes; ++k) {
                o[k * 3] = static_cast<uint8_t>(ri[k]);
                o[k * 3 + 1] = static_cast<uint8_t>(gi[k]);
                o[k * 3 + 2] = static_cast<uint8_t>(bi[k]);
            }
        } else if constexpr (kFormat == ColorFormat::BGRA) {
            uint8_t* o = c.bytes + (row + i) * 4;
            for (int k = 0; k < lanes; ++k) {
                o[k * 4] = static_cast<uint8_t>(bi[k]);
                o[k * 4 + 1] = static_cast<uint8_t>(gi[k]);
                o[k * 4 + 2] = static_cast<uint8_t>(ri[k]);
                o[k * 4 + 3] = 255;
            }
        } else {
            // BT.601 limited range, from (r, g) and (b, 1) pairs in 16-bit halves.
            const IV rg = ri | (gi << 16), b1 = bi | SplatInt(1 << 16);
            const IV lum =
                ((MulAddPairs(rg, 66, 129) + MulAddPairs(b1, 25, 128)) >> 8) + SplatInt(16);
            if constexpr (kFull) {
                const BV bytes = ToBytes(lum);
                std::memcpy(lumaRow + i, &bytes, sizeof bytes);
            } else {
                for (int k = 0; k < lanes; ++k) lumaRow[i + k] = static_cast<uint8_t>(lum[k]);
            }
            if constexpr (!kOdd) {
                std::memcpy(rgEven + i, &rg, sizeof rg);
                std::memcpy(b1Even + i, &b1, sizeof b1);
            } else if constexpr (kFull) {
                // Chroma of each 2x2 block from the sums of its four pixels' pairs: the (b, 1)
                // sum carries 4 in its high half, which adds the rounding bias 512 of the >> 10
                // (the mean's / 4 times the terms' / 256). Even lanes get V, odd lanes U.
                IV s0, s1;
                std::memcpy(&s0, rgEven + i, sizeof s0);
                std::memcpy(&s1, b1Even + i, sizeof s1);
                s0 += rg;
                s1 += b1;
                const IV srg = s0 + PairSwap(s0), sb1 = s1 + PairSwap(s1);
                const IV cu = (MulAddPairs(srg, -38, -74) + MulAddPairs(sb1, 112, 128)) >> 10;
                const IV cv = (MulAddPairs(srg, 112, -94) + MulAddPairs(sb1, -18, 128)) >> 10;
                const BV bytes = ToBytes(Select(EvenLanes(), cv, cu) + SplatInt(128));
                std::memcpy(chromaRow + i, &bytes, sizeof bytes);
            } else {
                std::memcpy(rgEven + c.rowLen + i, &rg, sizeof rg);
                std::memcpy(b1Even + c.rowLen + i, &b1, sizeof b1);
                tail = i;
            }
        }
    };
    for (int i = 0; i < w;) {
        const UV ids = Load(I + i);
        const uint32_t first = ids[0];
        if (i + kLanes <= w && All(ids == Splat(first))) {
            // A run of whole vectors of one surface: its constants stay in registers.
            auto more = [&] { return i + kLanes <= w && All(Load(I + i) == Splat(first)); };
            if (first != 0 && first < CameraScene::kCapsuleBase) {
                const CameraScene::FlatSurface& f = c.scene->Flat(first);
                const FV fr = Splat(f.r), fg = Splat(f.g), fb = Splat(f.b);
                if (f.texture) {
                    const FlatTexture tex(f);
                    const int start = i;
                    do {
                        Store(colour + i, tex.At(Load(Xr + i), Load(Yr + i), Load(D + i)));
                        i += kLanes;
                    } while (more());
                    for (int k = start; k < i; k += kLanes) {
                        const FV t = Load(colour + k);
                        finish(k, fr * t, fg * t, fb * t, std::true_type{});
                    }
                } else {
                    do {
                        finish(i, fr, fg, fb, std::true_type{});
                        i += kLanes;
                    } while (more());
                }
            } else {
                const int start = i;
                do {
                    FV r, g, b;
                    Shade(c, first, Load(Xr + i), Load(Yr + i), Load(D + i), r, g, b);
                    Store(colour + i, r);
                    Store(colour + c.rowLen + i, g);
                    Store(colour + 2 * c.rowLen + i, b);
                    i += kLanes;
                } while (more());
                for (int k = start; k < i; k += kLanes) {
                    finish(k, Load(colour + k), Load(colour + c.rowLen + k),
                           Load(colour + 2 * c.rowLen + k), std::true_type{});
                }
            }
            continue;
        }
        const FV x = Load(Xr + i), yy = Load(Yr + i), z = Load(D + i);
        FV r{}, g{}, b{};
        shading::ForEachId(ids, [&](uint32_t id, IV mask) KVAR_INLINE {
            FV cr, cg, cb;
            Shade(c, id, x, yy, z, cr, cg, cb);
            r = Select(mask, cr, r);
            g = Select(mask, cg, g);
            b = Select(mask, cb, b);
        });
        if (i + kLanes <= w) {
            finish(i, r, g, b, std::true_type{});
        } else {
            finish(i, r, g, b, std::false_type{});
        }
        i += kLanes;
    }
    if constexpr (kNv21 && kOdd) {
        // The last, partial vector of an odd row, with the even row's pairs above it.
        for (int x = std::max(tail, 0); tail >= 0 && x + 1 < w; x += 2) {
            int32_t r = 0, g = 0, b = 0;
            for (const size_t at : {size_t(x), x + size_t(1), x + c.rowLen, x + c.rowLen + 1}) {
                r += rgEven[at] & 0xffff;
                g += rgEven[at] >> 16;
                b += b1Even[at] & 0xffff;
            }
            chromaRow[x] = static_cast<uint8_t>(((112 * r - 94 * g - 18 * b + 512) >> 10) + 128);
            chromaRow[x + 1] =
                static_cast<uint8_t>(((-38 * r - 74 * g + 112 * b + 512) >> 10) + 128);
        }
    }
}

inline void Put32(uint8_t* p, int32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xff);
}

uint32_t CameraSalt(const std::string& id) {
    uint32_t h = 0x200;
    for (char c : id) h = noise::Mix32(h ^ static_cast<uint8_t>(c));
    return h;
}

}  // namespace

ColorRenderer::ColorRenderer(const World& world, const PhoneModel& model, const ColorCamera& camera,
                             const Intrinsics& intrinsics, int width, int height, uint64_t seed,
                             int threads)
    : world_(&world),
      model_(&model),
      camera_(camera),
      seed_(seed),
      salt_(CameraSalt(camera.camera.id)),
      threads_(threads),
      caster_(CameraModel(intrinsics, width, height), threads, kBandRows) {
    GrowNoise(width);
}

void ColorRenderer::GrowNoise(int width) {
    const size_t need = kNoiseTable + static_cast<size_t>(width) + PixelRays::kSlack;
    if (noise_.size() >= need) return;
    // Near-Gaussian with the model's sigma, plus the 0.5 that makes quantisation round.
    const float sigma = static_cast<float>(model_->ColorNoise().sigma) / 147.8005f;
    const uint32_t key = noise::FrameKey(seed_, salt_, -1);
    for (size_t k = noise_.size(); k < need; ++k) {
        const uint32_t bits = noise::PixelBitsx(key, static_cast<uint32_t>(k));
        noise_.push_back((static_cast<float>(noise::GaussSumx(bits)) - 510.0f) * sigma + 0.5f);
    }
}

RigidPose ColorRenderer::CameraPose(int64_t tNs) const {
    return world_->PhonePose(tNs) * camera_.camera.mount;
}

void ColorRenderer::Render(int64_t tNs, ColorFormat format, ColorFrame& out,
                           const Nv21Layout& layout) {
    RenderWith(caster_, tNs, format, out, layout);
}

void ColorRenderer::RenderAtSize(int64_t tNs, int width, int height, ColorFormat format,
                                 ColorFrame& out, const Nv21Layout& layout) {
    const CameraModel& base = caster_.Camera();
    width &= ~1;  // NV21 needs even sizes
    height &= ~1;
    if ((width == base.Width() && height == base.Height()) || !IsStreamSize(width, height)) {
        return Render(tNs, format, out, layout);
    }
    if (!resized_ || resized_->Camera().Width() != width || resized_->Camera().Height() != height) {
        const Intrinsics k =
            base.GetIntrinsics().Scaled(base.Width(), base.Height(), width, height);
        resized_ =
            std::make_unique<FrameCaster>(CameraModel(k, width, height), threads_, kBandRows);
    }
    RenderWith(*resized_, tNs, format, out, layout);
}

void ColorRenderer::Labels(int64_t tNs, std::vector<SurfaceLabel>& out) {
    const WorldState state = world_->State(tNs);
    const CameraScene scene(*world_, state, state.phone * camera_.camera.mount, caster_.Camera());
    caster_.Labels(scene, out);
}

void ColorRenderer::SkyLabels(int64_t tNs, std::vector<uint8_t>& out) {
    const WorldState state = world_->State(tNs);
    const CameraScene scene(*world_, state, state.phone * camera_.camera.mount, caster_.Camera());
    // The world's up component of each pixel's ray, with the arithmetic of the picture's sky.
    const Vec3f ax = scene.ToWorld({1, 0, 0}), ay = scene.ToWorld({0, 1, 0}),
                az = scene.ToWorld({0, 0, 1});
    const float* X = caster_.Rays().X();
    const float* Y = caster_.Rays().Y();
    const int w = caster_.Camera().Width();
    out.assign(static_cast<size_t>(w) * caster_.Camera().Height(), 0);
    caster_.Run(scene, [&](int y0, int y1, const float*, const uint32_t* id, int) {
        for (int y = y0; y < y1; ++y) {
            const size_t row = static_cast<size_t>(y) * w;
            const uint32_t* ids = id + static_cast<size_t>(y - y0) * w;
            for (int x = 0; x < w; ++x) {
                const float up = ax.y * X[row + x] + ay.y * Y[row + x] + az.y;
                out[row + x] = ids[x] == 0 && up > 0.0f ? 1 : 0;
            }
        }
    });
}

void ColorRenderer::RenderWith(FrameCaster& caster, int64_t tNs, ColorFormat format,
                               ColorFrame& out, const Nv21Layout& layout) {
    const WorldState state = world_->State(tNs);
    const CameraScene scene(*world_, state, state.phone * camera_.camera.mount, caster.Camera());
    const int w = caster.Camera().Width(), h = caster.Camera().Height();
    out.width = w;
    out.height = h;
    out.timestampNs = tNs;
    out.format = format;

    // Output layout.
    const int pad = std::max(0, layout.rowPadding);
    const size_t stride = static_cast<size_t>(w) + pad;
    const size_t vOffset = layout.padLastRow ? stride * h : stride * (h - 1) + w;
    switch (format) {
        case ColorFormat::NV21: {
            const size_t chroma =
                (static_cast<size_t>(h / 2) - 1) * stride + w + (layout.padLastRow ? pad : 0);
            // Every pixel byte is written below: only the padding needs clearing.
            out.data.resize(16 + vOffset + chroma);
            uint8_t* planes = &out.data[16];
            const size_t end = vOffset + chroma;
            auto clear = [&](size_t from, size_t to) {
                if (from < to) std::memset(planes + from, 0, to - from);
            };
            for (int y = 0; y < h; ++y) {
                const size_t at = static_cast<size_t>(y) * stride;
                clear(at + w, std::min(at + stride, vOffset));
            }
            for (int y = 0; y < h / 2; ++y) {
                const size_t at = vOffset + static_cast<size_t>(y) * stride;
                clear(at + (w & ~1), std::min(at + stride, end));  // an odd width's last byte
            }
            Put32(&out.data[0], static_cast<int32_t>(stride));
            Put32(&out.data[4], static_cast<int32_t>(stride));
            Put32(&out.data[8], static_cast<int32_t>(vOffset + 1));
            Put32(&out.data[12], static_cast<int32_t>(vOffset));
            break;
        }
        case ColorFormat::BGRA:
            out.data.resize(static_cast<size_t>(w) * h * 4);
            break;
        case ColorFormat::RGB:
            out.data.resize(static_cast<size_t>(w) * h * 3);
            break;
    }

    const MaterialBank& bank = world_->Materials();
    const SkyShader sky(world_->GetScenario().sky, bank.Clouds());
    GrowNoise(w);
    RowContext c;
    c.scene = &scene;
    c.sky = &sky;
    c.X = caster.Rays().X();
    c.Y = caster.Rays().Y();
    c.noise = noise_.data();
    c.noiseMask = kNoiseTable - 1;
    c.key = noise::FrameKey(seed_, salt_, tNs);
    c.w = w;
    c.stride = stride;
    c.vOffset = vOffset;
    c.rowLen = static_cast<size_t>(w) + PixelRays::kSlack;
    c.bytes = format == ColorFormat::NV21 ? &out.data[16] : out.data.data();
    c.toWorld[0] = scene.ToWorld({1, 0, 0});
    c.toWorld[1] = scene.ToWorld({0, 1, 0});
    c.toWorld[2] = scene.ToWorld({0, 0, 1});
    c.light = scene.TowardLight();
    c.ambient = scene.Ambient();
    c.diffuse = scene.Diffuse();
    rows_.resize(caster.Workers());
    for (RowBuffers& r : rows_) {
        for (auto* v : {&r.rg, &r.b1}) v->resize(2 * c.rowLen);
        r.colour.resize(3 * c.rowLen);
    }

    // One pixel loop per format and row parity, so that no such test stays in it.
    auto run = [&](auto formatConstant) {
        constexpr ColorFormat kFormat = decltype(formatConstant)::value;
        caster.Run(scene, [&](int y0, int y1, const float* D, const uint32_t* I, int worker) {
            RowBuffers& rb = rows_[worker];
            const RowScratch scratch{rb.rg.data(), rb.b1.data(), rb.colour.data()};
            for (int y = y0; y < y1; ++y) {
                const size_t at = static_cast<size_t>(y - y0) * w;
                if (y & 1) {
                    ShadeRow<kFormat, true>(c, y, D + at, I + at, scratch);
                } else {
                    ShadeRow<kFormat, false>(c, y, D + at, I + at, scratch);
                }
            }
        });
    };
    switch (format) {
        case ColorFormat::NV21:
            return run(std::integral_constant<ColorFormat, ColorFormat::NV21>{});
        case ColorFormat::BGRA:
            return run(std::integral_constant<ColorFormat, ColorFormat::BGRA>{});
        case ColorFormat::RGB:
            return run(std::integral_constant<ColorFormat, ColorFormat::RGB>{});
    }
}

}  // namespace kvar::device
