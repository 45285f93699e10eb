/*
 * Finds the plane under a seed pixel by sampling the window around it, guessing planes, and
 * refining the best guess. FitPlane back-projects a thinned grid of samples, anchors its guesses
 * at the median depth beside the seed, and keeps the guess with most points in tolerance.
 * FitLeastSquares then refits to the points near the current plane, taking the normal from
 * SmallestEigenvector. Too few points, weak support, a seed off the plane or too small an area
 * each end in a result with found false.
 */
#include "platform/device/PlaneFit.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/device/NoiseHash.h"

namespace kvar::device {
namespace {

// A target for the sampling stride, not a hard limit; it bounds the work because each hypothesis
// is tested against all points.
constexpr size_t kMaxPoints = 4096;
constexpr int kHypotheses = 96;

// The eigenvector of the smallest eigenvalue of a symmetric 3x3 matrix (Jacobi rotations).
Vec3 SmallestEigenvector(double a[3][3]) {
    // Collects the rotations, so its columns become the eigenvectors while the caller's matrix is
    // overwritten and driven towards diagonal form.
    double v[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int sweep = 0; sweep < 32; ++sweep) {
        const double off = a[0][1] * a[0][1] + a[0][2] * a[0][2] + a[1][2] * a[1][2];
        if (off < 1e-30) break;
        for (int p = 0; p < 2; ++p)
            for (int q = p + 1; q < 3; ++q) {
                // An entry that is already practically zero needs no rotation, and dividing by it
                // below would overflow.
                if (std::abs(a[p][q]) < 1e-300) continue;
                const double theta = (a[q][q] - a[p][p]) / (2 * a[p][q]);
                // The smaller of the two possible tangents, which keeps the rotation within 45
                // degrees. Equal diagonal entries give theta = 0 and t = 1, exactly 45 degrees.
                const double t = (theta >= 0 ? 1 : -1) / (std::abs(theta) + std::sqrt(theta * theta + 1));
                const double c = 1 / std::sqrt(t * t + 1), s = t * c;
                for (int k = 0; k < 3; ++k) {
                    const double akp = a[k][p], akq = a[k][q];
                    a[k][p] = c * akp - s * akq;
                    a[k][q] = s * akp + c * akq;
                }
                for (int k = 0; k < 3; ++k) {
                    const double apk = a[p][k], aqk = a[q][k];
                    a[p][k] = c * apk - s * aqk;
                    a[q][k] = s * apk + c * aqk;
                }
                for (int k = 0; k < 3; ++k) {
                    const double vkp = v[k][p], vkq = v[k][q];
                    v[k][p] = c * vkp - s * vkq;
                    v[k][q] = s * vkp + c * vkq;
                }
            }
    }
    // The diagonal now holds the eigenvalues, and column i of v belongs to a[i][i].
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (a[i][i] < a[best][best]) best = i;
    // The sign is arbitrary; FitPlane orients the normal at its end.
    return Normalized(Vec3{v[0][best], v[1][best], v[2][best]});
}

struct Plane {
    Vec3 normal, point;
};

// Least-squares plane through the points selected by `use`.
template <class Use>
bool FitLeastSquares(const std::vector<Vec3>& points, Use use, Plane& out, size_t& count) {
    Vec3 mean;
    count = 0;
    // The selector runs again in the covariance loop, so it must give the same answer both times.
    for (size_t i = 0; i < points.size(); ++i)
        if (use(i)) {
            mean += points[i];
            ++count;
        }
    // Fewer than three points do not fix a plane. The output plane is left untouched, though count
    // is already set.
    if (count < 3) return false;
    mean = mean / static_cast<double>(count);
    // The sums are not divided by the count, as scaling a matrix does not change its eigenvectors.
    double c[3][3] = {};
    for (size_t i = 0; i < points.size(); ++i) {
        if (!use(i)) continue;
        const Vec3 d = points[i] - mean;
        const double e[3] = {d.x, d.y, d.z};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k) c[r][k] += e[r] * e[k];
    }
    out = {SmallestEigenvector(c), mean};
    return true;
}

}  // namespace

PlaneFound FitPlane(const int16_t* depth, int width, int height, const Intrinsics& d,
                    const PlaneSeed& seed) {
    PlaneFound none;
    if (!depth || width <= 0 || height <= 0 || !(d.fx > 0) || !(d.fy > 0)) return none;
    if (seed.x < 0 || seed.y < 0 || seed.x >= width || seed.y >= height) return none;
    const int half = std::max(2, seed.halfWindow);
    const int x0 = std::max(0, seed.x - half), x1 = std::min(width - 1, seed.x + half);
    const int y0 = std::max(0, seed.y - half), y1 = std::min(height - 1, seed.y + half);
    const size_t window = size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1);
    // A 55 x 55 window (3025 pixels) keeps stride 1. A 201 x 201 window has 40401, whose ratio to
    // 4096 has a root of about 3.14, so the stride is 4 and at most 51 x 51 points remain.
    const int stride = std::max(1, static_cast<int>(std::ceil(std::sqrt(double(window) / kMaxPoints))));

    auto backProject = [&](int x, int y, double z) {
        return Vec3{(x - d.cx) * z / d.fx, (y - d.cy) * z / d.fy, z};
    };
    std::vector<Vec3> points;
    points.reserve(window / (stride * stride) + 1);
    double footprint = 0;  // mm² the points cover
    for (int y = y0; y <= y1; y += stride)
        for (int x = x0; x <= x1; x += stride) {
            const int z = depth[size_t(y) * width + x];
            if (z <= 0) continue;
            points.push_back(backProject(x, y, z));
            // One pixel spans z / f millimetres, and each sample stands for stride x stride
            // pixels: at 1000 mm with both focal lengths 500 and stride 2 it adds 16 mm².
            footprint += (double(z) / d.fx) * (double(z) / d.fy) * stride * stride;
        }
    if (points.size() < 24) return none;

    // The seed's surface: the median depth of the valid samples next to the seed.
    std::vector<int> near;
    for (int y = std::max(0, seed.y - 1); y <= std::min(height - 1, seed.y + 1); ++y)
        for (int x = std::max(0, seed.x - 1); x <= std::min(width - 1, seed.x + 1); ++x)
            if (depth[size_t(y) * width + x] > 0) near.push_back(depth[size_t(y) * width + x]);
    if (near.empty()) return none;
    // The median resists a stray sample at the seed, and a seed without depth still works if a
    // neighbour has some. With an even count this takes the upper middle value.
    std::nth_element(near.begin(), near.begin() + near.size() / 2, near.end());
    const Vec3 seedPoint = backProject(seed.x, seed.y, near[near.size() / 2]);

    // The tolerance grows with distance as the sensor's noise does (about 0.5% of the depth).
    auto tolerance = [&](const Vec3& p) { return seed.thresholdMm + 0.005 * p.z; };

    // Hypotheses: planes through the seed point and two sampled points; the one with most inliers
    // wins.
    Plane best{};
    size_t bestInliers = 0;
    // The pseudo-random picks depend only on the seed pixel and the hypothesis number, so the same
    // picture and settings give the same plane.
    const uint32_t key = noise::Mix32(static_cast<uint32_t>(seed.x * 7919 + seed.y * 104729));
    for (int h = 0; h < kHypotheses; ++h) {
        const size_t i = noise::Mix32(key ^ (2 * h)) % points.size();
        const size_t j = noise::Mix32(key ^ (2 * h + 1) ^ 0x5bd1e995U) % points.size();
        const Vec3 n = Cross(points[i] - seedPoint, points[j] - seedPoint);
        // The cross product's length is the product of both lengths and the sine of their angle,
        // so this drops nearly collinear picks, including i equal to j. The added constant covers
        // a pick that coincides with the seed point.
        if (Length(n) < 1e-6 * Length(points[i] - seedPoint) * Length(points[j] - seedPoint) + 1e-9) continue;
        const Vec3 normal = Normalized(n);
        size_t inliers = 0;
        for (const Vec3& p : points)
            if (std::abs(Dot(p - seedPoint, normal)) < tolerance(p)) ++inliers;
        if (inliers > bestInliers) {
            bestInliers = inliers;
            best = {normal, seedPoint};
        }
    }
    // At least 24 points exist here, so the bar is 8 or more and an unset best cannot pass.
    if (bestInliers < points.size() / 3) return none;

    // Refine: least squares on the inliers, twice.
    Plane plane = best;
    size_t count = 0;
    // Each of the three rounds selects again from all points, so points missed earlier can join,
    // and the plane is no longer forced through the seed point.
    for (int round = 0; round < 3; ++round) {
        Plane next;
        const Plane current = plane;
        if (!FitLeastSquares(points, [&](size_t i) {
                return std::abs(Dot(points[i] - current.point, current.normal)) < tolerance(points[i]);
            }, next, count))
            return none;
        plane = next;
    }
    if (count < points.size() / 3) return none;
    // The seed must lie on the plane found.
    if (std::abs(Dot(seedPoint - plane.point, plane.normal)) > 3 * tolerance(seedPoint)) return none;

    PlaneFound found;
    found.found = true;
    // The centroid lies in front of the camera, so a negative product means the normal points back
    // at it: (0, 0, -1) at z = 1000 gives -1000 and is flipped.
    found.normal = Dot(plane.normal, plane.point) < 0 ? -plane.normal : plane.normal;
    found.centerMm = plane.point;
    // The covered area is scaled by the inlier share and solved for a disc: 40000 mm² with half
    // the points on the plane leaves 20000, a radius of about 80 mm.
    found.radiusMm = std::sqrt(footprint * double(count) / double(points.size()) / M_PI);
    if (2 * found.radiusMm < seed.minSizeMm) return none;
    return found;
}

}  // namespace kvar::device
