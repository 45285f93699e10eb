/*
 * Projects depth samples into the colour picture and, in the other direction, finds which depth
 * sample each colour pixel sees. The forward direction is a direct calculation per sample:
 * back-project, rotate and shift, project, round, bounds check. The reverse has no closed form,
 * since a colour pixel's depth is unknown, so Splat draws the depth samples into a colour-sized
 * depth buffer and reports the winners through two callbacks. That buffer and its owner list are
 * members refilled at the start of a call, which is why the colour-side methods are not const.
 */
#include "platform/device/PinholeMapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kvar::device {
namespace {

// Floor rather than a plain cast, which truncates towards zero: -0.6 must become -1 and fail the
// bounds checks, not land on pixel 0. Halves go up, so 2.5 gives 3.
inline int32_t Round(float v) { return static_cast<int32_t>(std::floor(v + 0.5f)); }

}  // namespace

PinholeMapping::PinholeMapping(const DepthColorCalibration& calibration) : cal_(calibration) {
    // Row-major copy: r_[5] is row 1, column 2. Narrowing to float happens once here, so the
    // per-pixel loops need no conversion.
    for (int i = 0; i < 9; ++i) r_[i] = static_cast<float>(cal_.R.m[i / 3][i % 3]);
    t_[0] = static_cast<float>(cal_.T.x);
    t_[1] = static_cast<float>(cal_.T.y);
    t_[2] = static_cast<float>(cal_.T.z);
}

CameraPointMm PinholeMapping::DepthToCamera(int x, int y, int depthMm) const {
    // The negated comparisons also catch NaN focal lengths. The zero point returned has z = 0,
    // which Splat reads as no depth.
    if (depthMm <= 0 || !(cal_.d.fx > 0) || !(cal_.d.fy > 0)) return {};
    const float z = static_cast<float>(depthMm);
    return {static_cast<float>((x - cal_.d.cx) * z / cal_.d.fx),
            static_cast<float>((y - cal_.d.cy) * z / cal_.d.fy), z};
}

PixelPoint PinholeMapping::CameraToDepth(const CameraPointMm& p) const {
    if (!(p.z > 0)) return {};
    const int32_t u = Round(static_cast<float>(cal_.d.fx * p.x / p.z + cal_.d.cx));
    const int32_t v = Round(static_cast<float>(cal_.d.fy * p.y / p.z + cal_.d.cy));
    if (u < 0 || v < 0 || u >= cal_.depthWidth || v >= cal_.depthHeight) return {};
    return {u, v};
}

PixelPoint PinholeMapping::CameraToColor(const CameraPointMm& p) const {
    const float x = r_[0] * p.x + r_[1] * p.y + r_[2] * p.z + t_[0];
    const float y = r_[3] * p.x + r_[4] * p.y + r_[5] * p.z + t_[1];
    const float z = r_[6] * p.x + r_[7] * p.y + r_[8] * p.z + t_[2];
    // Tested after the move by R and T, because a point in front of the depth camera can still lie
    // behind the colour camera. It also keeps the divisions below from dividing by zero.
    if (!(z > 0)) return {};
    const int32_t u = Round(static_cast<float>(cal_.c.fx) * x / z + static_cast<float>(cal_.c.cx));
    const int32_t v = Round(static_cast<float>(cal_.c.fy) * y / z + static_cast<float>(cal_.c.cy));
    if (u < 0 || v < 0 || u >= cal_.colorWidth || v >= cal_.colorHeight) return {};
    return {u, v};
}

PixelPoint PinholeMapping::DepthToColor(int x, int y, int depthMm) const {
    // Without this test the zero point of a missing sample would be shifted by T and could project
    // to a real colour pixel.
    if (depthMm <= 0) return {};
    return CameraToColor(DepthToCamera(x, y, depthMm));
}

void PinholeMapping::DepthToColor(const int16_t* depth, PixelPoint* out) const {
    const int w = cal_.depthWidth, h = cal_.depthHeight;
    const float ifx = static_cast<float>(1.0 / cal_.d.fx), ify = static_cast<float>(1.0 / cal_.d.fy);
    const float dcx = static_cast<float>(cal_.d.cx), dcy = static_cast<float>(cal_.d.cy);
    const float cfx = static_cast<float>(cal_.c.fx), cfy = static_cast<float>(cal_.c.fy);
    const float ccx = static_cast<float>(cal_.c.cx), ccy = static_cast<float>(cal_.c.cy);
    const int cw = cal_.colorWidth, ch = cal_.colorHeight;
    for (int y = 0; y < h; ++y) {
        const float ny = (static_cast<float>(y) - dcy) * ify;
        // Per row the ray's y part is fixed: the point is z * (nx, ny, 1).
        const float ry0 = r_[1] * ny + r_[2], ry1 = r_[4] * ny + r_[5], ry2 = r_[7] * ny + r_[8];
        const int16_t* row = depth + size_t(y) * w;
        PixelPoint* o = out + size_t(y) * w;
        for (int x = 0; x < w; ++x) {
            const int d = row[x];
            // Starts as (-1, -1) and is stored whatever happens below, so no output element keeps
            // an old value.
            PixelPoint p;
            if (d > 0) {
                const float z = static_cast<float>(d);
                const float nx = (static_cast<float>(x) - dcx) * ifx;
                // With x = 420, dcx = 320 and a depth fx of 500, nx is 0.2. At 1000 mm, with
                // identity R and a T.x of 50, X is 250. A colour fx of 1000 and ccx of 960 then
                // give u = 1210.
                const float X = z * (r_[0] * nx + ry0) + t_[0];
                const float Y = z * (r_[3] * nx + ry1) + t_[1];
                const float Z = z * (r_[6] * nx + ry2) + t_[2];
                if (Z > 0) {
                    const float iz = 1.0f / Z;
                    const int32_t u = Round(cfx * X * iz + ccx), v = Round(cfy * Y * iz + ccy);
                    if (u >= 0 && v >= 0 && u < cw && v < ch) p = {u, v};
                }
            }
            o[x] = p;
        }
    }
}

void PinholeMapping::DepthToCamera(const int16_t* depth, CameraPointMm* out) const {
    const int w = cal_.depthWidth, h = cal_.depthHeight;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = size_t(y) * w + x;
            out[i] = DepthToCamera(x, y, depth[i]);
        }
}

// Two passes: the first settles the nearest depth sample per colour pixel, the second calls
// exactly one callback per colour pixel, so outputs need no clearing beforehand. The template is
// defined here, so its callers belong in this file too.
template <class Clear, class Fill>
void PinholeMapping::Splat(const int16_t* depth, Clear clear, Fill fill) {
    const size_t colorPixels = ColorPixels();
    // Infinity lets the first sample to reach a pixel win, and -1 marks a pixel nothing has
    // reached. Both must be reset per call, or surfaces of the previous picture would hide the new
    // ones.
    zbuffer_.assign(colorPixels, std::numeric_limits<float>::infinity());
    owner_.assign(colorPixels, -1);
    const int w = cal_.depthWidth, h = cal_.depthHeight;
    const float cfx = static_cast<float>(cal_.c.fx), cfy = static_cast<float>(cal_.c.fy);
    const float ccx = static_cast<float>(cal_.c.cx), ccy = static_cast<float>(cal_.c.cy);
    // Half the footprint of one depth pixel in colour pixels, per millimetre ratio of depths.
    const float hx = static_cast<float>(0.5 * cal_.c.fx / cal_.d.fx);
    const float hy = static_cast<float>(0.5 * cal_.c.fy / cal_.d.fy);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t di = size_t(y) * w + x;
            const CameraPointMm p = DepthToCamera(x, y, depth[di]);
            if (!(p.z > 0)) continue;
            const float X = r_[0] * p.x + r_[1] * p.y + r_[2] * p.z + t_[0];
            const float Y = r_[3] * p.x + r_[4] * p.y + r_[5] * p.z + t_[1];
            const float Z = r_[6] * p.x + r_[7] * p.y + r_[8] * p.z + t_[2];
            if (!(Z > 0)) continue;
            const float u = cfx * X / Z + ccx, v = cfy * Y / Z + ccy;
            // The footprint grows as the surface gets nearer the colour camera: with hx = 1, p.z =
            // 1000 and Z = 500, sx is 2.
            const float sx = hx * p.z / Z, sy = hy * p.z / Z;
            // Clamping keeps the buffer indices in range. A footprint wholly outside the picture
            // ends up with its start past its end, so the loops below do nothing.
            const int u0 = std::max(0, static_cast<int>(std::ceil(u - sx - 0.5f)));
            const int u1 = std::min(cal_.colorWidth - 1, static_cast<int>(std::floor(u + sx - 0.5f)));
            const int v0 = std::max(0, static_cast<int>(std::ceil(v - sy - 0.5f)));
            const int v1 = std::min(cal_.colorHeight - 1, static_cast<int>(std::floor(v + sy - 0.5f)));
            for (int cv = v0; cv <= v1; ++cv)
                for (int cu = u0; cu <= u1; ++cu) {
                    const size_t ci = size_t(cv) * cal_.colorWidth + cu;
                    // Z is the depth seen from the colour camera, the one whose view is being
                    // resolved. On a tie the earlier sample in row order stays.
                    if (Z < zbuffer_[ci]) {
                        zbuffer_[ci] = Z;
                        owner_[ci] = static_cast<int32_t>(di);
                    }
                }
        }
    for (size_t ci = 0; ci < colorPixels; ++ci) {
        if (owner_[ci] < 0)
            clear(ci);
        else
            fill(ci, static_cast<size_t>(owner_[ci]));
    }
}

void PinholeMapping::ColorToDepth(const int16_t* depth, PixelPoint* out) {
    const int w = cal_.depthWidth;
    Splat(
        depth, [out](size_t ci) { out[ci] = {}; },
        [out, w](size_t ci, size_t di) {
            // Turns the row-by-row index back into a pixel: with w = 640, index 1285 is (5, 2).
            out[ci] = {static_cast<int32_t>(di % w), static_cast<int32_t>(di / w)};
        });
}

void PinholeMapping::ColorToCamera(const int16_t* depth, CameraPointMm* out) {
    const int w = cal_.depthWidth;
    Splat(
        depth, [out](size_t ci) { out[ci] = {}; },
        [this, out, depth, w](size_t ci, size_t di) {
            // The point is rebuilt from the winning sample, so it is in the depth camera's axes,
            // not the colour camera's, and colour pixels sharing an owner get the same point.
            out[ci] = DepthToCamera(static_cast<int>(di % w), static_cast<int>(di / w), depth[di]);
        });
}

}  // namespace kvar::device
