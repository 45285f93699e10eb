/*
 * Renders depth, confidence and point cloud frames of one ToF configuration, with noise that
 * depends on seed, configuration, time and pixel. Render and RenderAtSize choose a FrameCaster and
 * hand it to RenderWith, which casts the scene in bands of rows and shades each band in vectors of
 * kLanes pixels. Pixels without a usable return are zero in all three outputs. The world and the
 * model are held by pointer and must outlive the renderer.
 */
#include "platform/device/TofRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/device/NoiseHash.h"
#include "platform/device/PixelShading.h"
#include "platform/device/Simd.h"

namespace kvar::device {

namespace {

constexpr int kBandRows = 16;
// Remixes a pixel's noise bits for the dead pixel draw, so that it does not reuse the bits behind
// the depth noise directly.
constexpr uint32_t kDeadSalt = 0x5bd1e995U;

// Low byte first on any host; negative values come out in two's complement, so -2 is stored as FE
// FF.
inline void Put16(uint8_t* p, int v) {
    p[0] = static_cast<uint8_t>(v & 0xff);
    p[1] = static_cast<uint8_t>((v >> 8) & 0xff);
}

}  // namespace

TofRenderer::TofRenderer(const World& world, const PhoneModel& model,
                         const TofConfiguration& config, uint64_t seed, int threads)
    : world_(&world),
      model_(&model),
      config_(config),
      seed_(seed),
      threads_(threads),
      caster_(CameraModel(config.intrinsics, config.width, config.height), threads, kBandRows) {
    model.MountOf(config.cameraId, false, mount_);
}

RigidPose TofRenderer::CameraPose(int64_t tNs) const { return world_->PhonePose(tNs) * mount_; }

// Four times the reference amplitude halves the sigma, down to the floor. The amplitude must be
// above zero. RenderWith repeats this formula on float vectors, so a change belongs in both
// places.
double TofRenderer::SigmaMm(const TofNoiseParameters& p, double amplitude) {
    return std::max(p.sigmaMinMm,
                    p.sigmaMmAtReference * std::sqrt(p.referenceAmplitude / amplitude));
}

// Distance is measured along the ray and must not be zero; going from 1 m to 2 m leaves a quarter.
// RenderWith has its own vector form of this too.
double TofRenderer::Amplitude(const TofNoiseParameters& p, double reflectivity, double cosine,
                              double distance) {
    return p.amplitudeAt1m * reflectivity * cosine / (distance * distance);
}

void TofRenderer::Render(int64_t tNs, TofFrame& out) { RenderWith(caster_, tNs, out); }

void TofRenderer::RenderAtSize(int64_t tNs, int width, int height, TofFrame& out) {
    // A size that is not a stream size falls back to the configured one, so callers must read the
    // dimensions from out.
    if ((width == config_.width && height == config_.height) || !IsStreamSize(width, height)) {
        return Render(tNs, out);
    }
    // Only the last other size is kept: repeated frames of one size reuse its caster, while
    // alternating between two sizes rebuilds it each time.
    if (!resized_ || resized_->Camera().Width() != width || resized_->Camera().Height() != height) {
        const Intrinsics k =
            config_.intrinsics.Scaled(config_.width, config_.height, width, height);
        resized_ =
            std::make_unique<FrameCaster>(CameraModel(k, width, height), threads_, kBandRows);
    }
    RenderWith(*resized_, tNs, out);
}

// Uses the caster of the configured size, even after a call to RenderAtSize.
void TofRenderer::Labels(int64_t tNs, std::vector<SurfaceLabel>& out) {
    const WorldState state = world_->State(tNs);
    const CameraScene scene(*world_, state, state.phone * mount_, caster_.Camera());
    caster_.Labels(scene, out);
}

void TofRenderer::RenderWith(FrameCaster& caster, int64_t tNs, TofFrame& out) {
    using namespace simd;
    const WorldState state = world_->State(tNs);
    const CameraScene scene(*world_, state, state.phone * mount_, caster.Camera());
    const int w = caster.Camera().Width(), h = caster.Camera().Height();
    const size_t n = static_cast<size_t>(w) * h;
    out.width = w;
    out.height = h;
    out.timestampNs = tNs;
    // Sized before the bands run, since they write through indices: two bytes a pixel for depth
    // and confidence, six for x, y and z.
    out.depth.resize(n * 2);
    out.confidence.resize(n * 2);
    out.pointCloud.resize(n * 6);

    const TofNoiseParameters& p = model_->TofNoise();
    const uint32_t key = noise::FrameKey(seed_, 0x100u + static_cast<uint32_t>(config_.uid), tNs);
    const FV range = Splat(static_cast<float>(config_.unambiguousRange));
    const FV minRange = Splat(static_cast<float>(p.minRange));
    const FV a1m = Splat(static_cast<float>(p.amplitudeAt1m));
    const FV aMin = Splat(static_cast<float>(p.amplitudeMin));
    const int aMax = static_cast<int>(p.amplitudeMax);
    const FV sigmaRef = Splat(static_cast<float>(p.sigmaMmAtReference));
    const FV sigmaMin = Splat(static_cast<float>(p.sigmaMinMm));
    const FV refAmp = Splat(static_cast<float>(p.referenceAmplitude));
    // A draw below this kills the pixel: a rate of 0.01 gives 42949672. Rate 0 gives 0, which no
    // unsigned draw is below, and the cap at 1 keeps the cast within 32 bits.
    const UV deadThreshold =
        Splat(static_cast<uint32_t>(std::min(1.0, p.deadPixelRate) * 4294967295.0));
    const FV zero = Splat(0.0f), thousand = Splat(1000.0f);
    // Centres and scales the noise sum: 510 becomes 0 and 658 about 1.
    const FV gaussScale = Splat(1.0f / 147.8005f), gaussMean = Splat(510.0f);
    const float* X = caster.Rays().X();
    const float* Y = caster.Rays().Y();
    const float* L = caster.Rays().Length();

    // Reflectivity times |n . ray| of `id` on all lanes.
    auto reflect = [&](uint32_t id, FV x, FV y, FV z) KVAR_INLINE {
        // Id 0 reflects nothing, which makes the pixel invalid further down.
        if (id == 0) return Splat(0.0f);
        FV c;
        float ir;
        if (id < CameraScene::kCapsuleBase) {
            const CameraScene::FlatSurface& f = scene.Flat(id);
            // The ray is (x, y, 1), so the z term needs no factor. The ray is not normalised; the
            // amplitude divides by its length later.
            c = Splat(f.normal.x) * x + Splat(f.normal.y) * y + Splat(f.normal.z);
            ir = f.ir;
        } else {
            const CameraScene::CapsuleSurface& s = scene.Capsule(id);
            FV nx, ny, nz;
            // A capsule's normal changes from pixel to pixel, so it is worked out from the hit
            // depth in each lane.
            shading::CapsuleNormals(s, x, y, z, nx, ny, nz);
            c = nx * x + ny * y + nz;
            ir = s.ir;
        }
        // The absolute value makes a surface reflect alike whichever way its normal points.
        return Max(c, -c) * Splat(ir);
    };

    caster.Run(scene, [&](int y0, int y1, const float* Dband, const uint32_t* Iband, int) {
        for (int y = y0; y < y1; ++y) {
            const size_t row = static_cast<size_t>(y) * w;
            // The band's buffers start at row y0, whereas the ray tables and the outputs are
            // indexed from the top of the frame.
            const float* D = Dband + static_cast<size_t>(y - y0) * w;
            const uint32_t* I = Iband + static_cast<size_t>(y - y0) * w;
            // The last step of a row loads full vectors even if fewer pixels remain: with w = 10
            // and 8 lanes, i = 8 reads 8 values and writes 2. The arrays read here must allow for
            // that.
            for (int i = 0; i < w; i += kLanes) {
                const FV z = Load(D + i), len = Load(L + row + i);
                const FV x = Load(X + row + i), yy = Load(Y + row + i);
                FV rf{};
                shading::ForEachId(Load(I + i), [&](uint32_t id, IV mask) KVAR_INLINE {
                    // reflect computes every lane as if it showed this id; the mask keeps the
                    // lanes that do.
                    rf = Select(mask, reflect(id, x, yy, z), rf);
                });
                // Amplitude falls with the square of the distance and with the incidence.
                const FV radial = z * len;
                // The extra len turns n . ray into the cosine. With no hit at zero depth this is 0
                // / 0, and the NaN fails the comparison with aMin below.
                const FV amp = a1m * rf / (len * radial * radial);
                const uint32_t p0 = static_cast<uint32_t>(row + i);
                // Keyed by the pixel's index in the frame, so the noise does not depend on bands
                // or lane count.
                const UV bits = noise::PixelBitsx(key, Iota(p0));
                const IV dead = noise::Mix32x(bits ^ kDeadSalt) < deadThreshold;
                const IV valid =
                    (rf > zero) & (radial >= minRange) & (radial <= range) & (amp >= aMin) & ~dead;
                // Invalid lanes get amplitude 1 to keep the division and root below finite; their
                // results are dropped by the later selects.
                const FV a = Select(valid, amp, Splat(1.0f));
                const FV g = (ToFloat(noise::GaussSumx(bits)) - gaussMean) * gaussScale;
                const FV sigma = Max(sigmaMin, sigmaRef * Sqrt(refAmp / a));
                const FV zmm = Select(valid, z * thousand + sigma * g, zero);
                // Zero marks an invalid pixel, so a valid one is held at 1 or more even if noise
                // pulls it lower. At z = 2 m with sigma 5 and g = -0.4 the depth is 1998.
                const IV depth = Select(valid, Clamp(RoundToInt(zmm), 1, 32767), IV{});
                const IV conf = Select(valid, Clamp(RoundToInt(a), 1, aMax), IV{});
                // Scaling by the noisy depth moves the point along its own ray: x = 0.25 at 1998
                // mm gives 499.5, rounded to 500. Invalid lanes have zmm 0 and land on the origin.
                const IV px = Clamp(RoundToInt(x * zmm), -32767, 32767);
                const IV py = Clamp(RoundToInt(yy * zmm), -32767, 32767);
                const int lanes = std::min(kLanes, w - i);
                const size_t first = row + i;
                // The direct copy needs a host that stores the low byte first and a full vector;
                // at the end of a row it would spill into the next row's pixels.
                if (lanes == kLanes && std::endian::native == std::endian::little) {
                    const SV d16 = ToShort(depth), c16 = ToShort(conf);
                    std::memcpy(&out.depth[first * 2], &d16, sizeof d16);
                    std::memcpy(&out.confidence[first * 2], &c16, sizeof c16);
                } else {
                    for (int k = 0; k < lanes; ++k) {
                        Put16(&out.depth[(first + k) * 2], depth[k]);
                        Put16(&out.confidence[(first + k) * 2], conf[k]);
                    }
                }
                for (int k = 0; k < lanes; ++k) {
                    uint8_t* pc = &out.pointCloud[(first + k) * 6];
                    Put16(pc, px[k]);
                    Put16(pc + 2, py[k]);
                    // The cloud's z is the clamped depth, so it matches the depth image exactly.
                    Put16(pc + 4, depth[k]);
                }
            }
        }
    });
}

}  // namespace kvar::device
