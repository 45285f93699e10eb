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
        if (cover_ > 0) {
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

// The texture brightness of a flat face at camera-space points (x z, y z, z).
class FlatTexture {
public:
    explicit FlatTexture(const CameraScene::FlatSurface& f)
        : uax_(Splat(f.u.a.x)),
          uay_(Splat(f.u.a.y)),
          uaz_(Splat(f.u.a.z)),
          ub_(Splat(f.u.b)),
          vax_(Splat(f.v.a.x)),
          vay_(Splat(f.v.a.y)),
          vaz_(Splat(f.v.a.z)),
          vb_(Splat(f.v.b)),
          texture_(f.texture) {}

    KVAR_INLINE FV At(FV x, FV y, FV z) const {
        constexpr int N = MaterialBank::kTextureSize;
        const FV u = z * (uax_ * x + uay_ * y + uaz_) + ub_;
        const FV v = z * (vax_ * x + vay_ * y + vaz_) + vb_;
        const IV index = (FloorToInt(v) & (N - 1)) * N + (FloorToInt(u) & (N - 1));
        // Texels are about a pixel wide: one per pair of pixels looks the same.
        return ToFloat(GatherBytePairs(texture_, index));
    }

private:
    FV uax_, uay_, uaz_, ub_, vax_, vay_, vaz_, vb_;
    const uint8_t* texture_;
};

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
      caster_(CameraModel(intrinsics, width, height), threads, kBandRows) {}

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
    if ((width == base.Width() && height == base.Height()) || width < 2 || height < 2 ||
        width > 8192 || height > 8192) {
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
    const uint32_t key = noise::FrameKey(seed_, salt_, tNs);
    const FV sigma = Splat(static_cast<float>(model_->ColorNoise().sigma) / 147.8005f);
    const float* X = caster.Rays().X();
    const float* Y = caster.Rays().Y();
    const size_t rowLen = static_cast<size_t>(w) + PixelRays::kSlack;
    rows_.resize(caster.Workers());
    for (RowBuffers& r : rows_) {
        for (auto* v : {&r.u, &r.v}) v->resize(2 * rowLen);
        r.noise.resize(rowLen);
    }
    uint8_t* planes = format == ColorFormat::NV21 ? &out.data[16] : nullptr;
    const Vec3f toWorld[3] = {scene.ToWorld({1, 0, 0}), scene.ToWorld({0, 1, 0}),
                              scene.ToWorld({0, 0, 1})};
    const Vec3f light = scene.TowardLight();
    const FV ambient = Splat(scene.Ambient()), diffuse = Splat(scene.Diffuse());

    // Colour of `id` on all lanes (the caller keeps the lanes that belong to it).
    auto shade = [&](uint32_t id, FV x, FV y, FV z, FV& r, FV& g, FV& b) KVAR_INLINE {
        if (id == 0) {
            const FV dx = Splat(toWorld[0].x) * x + Splat(toWorld[1].x) * y + Splat(toWorld[2].x);
            const FV dy = Splat(toWorld[0].y) * x + Splat(toWorld[1].y) * y + Splat(toWorld[2].y);
            const FV dz = Splat(toWorld[0].z) * x + Splat(toWorld[1].z) * y + Splat(toWorld[2].z);
            sky.At(dx, dy, dz, r, g, b);
        } else if (id < CameraScene::kCapsuleBase) {
            const CameraScene::FlatSurface& f = scene.Flat(id);
            const FV t = f.texture ? FlatTexture(f).At(x, y, z) : Splat(1.0f);
            r = Splat(f.r) * t;
            g = Splat(f.g) * t;
            b = Splat(f.b) * t;
        } else {
            const CameraScene::CapsuleSurface& c = scene.Capsule(id);
            FV nx, ny, nz;
            shading::CapsuleNormals(c, x, y, z, nx, ny, nz);
            const FV cs = nx * Splat(light.x) + ny * Splat(light.y) + nz * Splat(light.z);
            const FV l = ambient + diffuse * Max(cs, Splat(0.0f));
            r = Splat(c.r) * l;
            g = Splat(c.g) * l;
            b = Splat(c.b) * l;
        }
    };

    // One pixel loop per format, so that no format test or unused lane store stays in it.
    auto run = [&](auto formatConstant) {
        constexpr ColorFormat kFormat = decltype(formatConstant)::value;
        caster.Run(scene, [&](int y0, int y1, const float* Dband, const uint32_t* Iband,
                              int worker) {
            RowBuffers& rb = rows_[worker];
            for (int y = y0; y < y1; ++y) {
                const size_t row = static_cast<size_t>(y) * w;
                const float* D = Dband + static_cast<size_t>(y - y0) * w;
                const uint32_t* I = Iband + static_cast<size_t>(y - y0) * w;
                const float* Xr = X + row;
                const float* Yr = Y + row;
                // NV21 chroma: the linear U and V terms of each pixel, summed per 2x2 block below.
                int32_t* urow = rb.u.data() + (y & 1) * rowLen;
                int32_t* vrow = rb.v.data() + (y & 1) * rowLen;
                // Sensor noise first, in a loop of its own that keeps the hash constants in
                // registers.
                float* noiseRow = rb.noise.data();
                UV product = Iota(static_cast<uint32_t>(row)) * noise::kPixelWeight;
                const UV step = Splat(static_cast<uint32_t>(kLanes) * noise::kPixelWeight);
                for (int i = 0; i < w; i += kLanes, product += step) {
                    const UV bits = noise::PixelBitsOfProduct(key, product);
                    Store(noiseRow + i,
                          (ToFloat(ByteSums(bits)) - Splat(510.0f)) * sigma + Splat(0.5f));
                }
                int tail = -1;  // start of an odd row's last, partial vector
                // Noise, quantisation and output of the vector at i, whose colours are r, g, b.
                auto finish = [&](int i, FV r, FV g, FV b) KVAR_INLINE {
                    // Sensor noise, then quantisation.
                    const FV n = Load(noiseRow + i);
                    const FV lo = Splat(0.0f), hi = Splat(255.0f);
                    const IV ri = ToInt(Min(Max(r + n, lo), hi));
                    const IV gi = ToInt(Min(Max(g + n, lo), hi));
                    const IV bi = ToInt(Min(Max(b + n, lo), hi));
                    const int lanes = std::min(kLanes, w - i);
                    if constexpr (kFormat == ColorFormat::RGB) {
                        uint8_t* o = &out.data[(row + i) * 3];
                        for (int k = 0; k < lanes; ++k) {
                            o[k * 3] = static_cast<uint8_t>(ri[k]);
                            o[k * 3 + 1] = static_cast<uint8_t>(gi[k]);
                            o[k * 3 + 2] = static_cast<uint8_t>(bi[k]);
                        }
                    } else if constexpr (kFormat == ColorFormat::BGRA) {
                        uint8_t* o = &out.data[(row + i) * 4];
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
                            ((MulAddPairs(rg, 66, 129) + MulAddPairs(b1, 25, 128)) >> 8) +
                            SplatInt(16);
                        uint8_t* yr = planes + static_cast<size_t>(y) * stride + i;
                        if (lanes == kLanes) {
                            const BV bytes = ToBytes(lum);
                            std::memcpy(yr, &bytes, sizeof bytes);
                        } else {
                            for (int k = 0; k < lanes; ++k) yr[k] = static_cast<uint8_t>(lum[k]);
                        }
                        const IV u = MulAddPairs(rg, -38, -74) + MulAddPairs(b1, 112, 0);
                        const IV v = MulAddPairs(rg, 112, -94) + MulAddPairs(b1, -18, 0);
                        if (!(y & 1)) {
                            std::memcpy(urow + i, &u, sizeof u);
                            std::memcpy(vrow + i, &v, sizeof v);
                        } else if (lanes == kLanes) {
                            // Chroma of each 2x2 block: the mean of its four pixels' terms, rounded
                            // (the four-pixel sums scale the >> 8 by 4: >> 10), V then U.
                            IV su, sv;
                            std::memcpy(&su, urow - rowLen + i, sizeof su);
                            std::memcpy(&sv, vrow - rowLen + i, sizeof sv);
                            su += u;
                            sv += v;
                            const IV bias = SplatInt(512);
                            const IV cu = ((su + PairSwap(su) + bias) >> 10) + SplatInt(128);
                            const IV cv = ((sv + PairSwap(sv) + bias) >> 10) + SplatInt(128);
                            // Even lanes carry the block's V, odd lanes its U.
                            const IV vu = Select(EvenLanes(), cv, cu);
                            const BV bytes = ToBytes(vu);
                            std::memcpy(planes + vOffset + static_cast<size_t>(y / 2) * stride + i,
                                        &bytes, sizeof bytes);
                        } else {
                            std::memcpy(urow + i, &u, sizeof u);
                            std::memcpy(vrow + i, &v, sizeof v);
                            tail = i;
                        }
                    }
                };
                for (int i = 0; i < w;) {
                    const UV ids = Load(I + i);
                    const uint32_t first = ids[0];
                    if (first != 0 && first < CameraScene::kCapsuleBase && i + kLanes <= w &&
                        All(ids == Splat(first))) {
                        // A run of whole vectors on one flat face: its constants stay in registers.
                        const CameraScene::FlatSurface& f = scene.Flat(first);
                        const FV fr = Splat(f.r), fg = Splat(f.g), fb = Splat(f.b);
                        if (f.texture) {
                            const FlatTexture tex(f);
                            do {
                                const FV t = tex.At(Load(Xr + i), Load(Yr + i), Load(D + i));
                                finish(i, fr * t, fg * t, fb * t);
                                i += kLanes;
                            } while (i + kLanes <= w && All(Load(I + i) == Splat(first)));
                        } else {
                            do {
                                const FV one = Splat(1.0f);
                                finish(i, fr * one, fg * one, fb * one);
                                i += kLanes;
                            } while (i + kLanes <= w && All(Load(I + i) == Splat(first)));
                        }
                        continue;
                    }
                    const FV x = Load(Xr + i), yy = Load(Yr + i), z = Load(D + i);
                    FV r{}, g{}, b{};
                    shading::ForEachId(ids, [&](uint32_t id, IV mask) KVAR_INLINE {
                        FV cr, cg, cb;
                        shade(id, x, yy, z, cr, cg, cb);
                        r = Select(mask, cr, r);
                        g = Select(mask, cg, g);
                        b = Select(mask, cb, b);
                    });
                    finish(i, r, g, b);
                    i += kLanes;
                }
                if (kFormat == ColorFormat::NV21 && (y & 1) && tail >= 0) {
                    // The last, partial vector of an odd row.
                    const int32_t* u0 = urow - rowLen;
                    const int32_t* v0 = vrow - rowLen;
                    uint8_t* vu = planes + vOffset + static_cast<size_t>(y / 2) * stride;
                    for (int x = tail; x + 1 < w; x += 2) {
                        const int32_t u = u0[x] + u0[x + 1] + urow[x] + urow[x + 1];
                        const int32_t v = v0[x] + v0[x + 1] + vrow[x] + vrow[x + 1];
                        vu[x] = static_cast<uint8_t>(((v + 512) >> 10) + 128);
                        vu[x + 1] = static_cast<uint8_t>(((u + 512) >> 10) + 128);
                    }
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
