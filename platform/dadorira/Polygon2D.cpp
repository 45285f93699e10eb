/*
 * Builds convex hulls and measures polygons given as vertex lists whose last point joins the first
 * implicitly. The hull and the border test share one cross product, whose sign tells on which side
 * of a line a point lies. Nothing is kept between calls.
 */
#include "platform/dadorira/Polygon2D.h"

#include <algorithm>
#include <cmath>

namespace Platform::DaDorira::Polygon2D {
namespace {

// Twice the signed area of triangle o, a, b, positive for a left turn: (0,0), (1,0), (0,1) gives
// 1.
float Cross(Engine::Vector2 o, Engine::Vector2 a, Engine::Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

std::vector<Engine::Vector2> ConvexHull(std::vector<Engine::Vector2> points) {
    std::sort(points.begin(), points.end(),
              [](Engine::Vector2 a, Engine::Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // std::unique drops only neighbouring equals, so this relies on the sort above.
    points.erase(std::unique(points.begin(), points.end(),
                             [](Engine::Vector2 a, Engine::Vector2 b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    if (points.size() < 3) return points;
    // Andrew's monotone chain: lower hull, then upper hull.
    std::vector<Engine::Vector2> hull(2 * points.size());
    std::size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The last sorted point already ends the lower hull, so i starts one before it; `lower` keeps
    // the pops from eating into that finished chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

float SignedArea(const std::vector<Engine::Vector2>& polygon) {
    double a = 0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const auto& p = polygon[i];
        const auto& q = polygon[(i + 1) % n];
        a += static_cast<double>(p.x) * q.y - static_cast<double>(q.x) * p.y;
    }
    return static_cast<float>(a * 0.5);
}

bool Contains(const std::vector<Engine::Vector2>& polygon, Engine::Vector2 p) {
    const std::size_t n = polygon.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const auto& a = polygon[i];
        const auto& b = polygon[j];
        // On the border counts as inside.
        const float cross = Cross(a, b, p);
        if (std::fabs(cross) <= 1e-6f && p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
            p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f)
            return true;
        // The first test also keeps the division from being by zero, as the two heights must
        // differ.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace Platform::DaDorira::Polygon2D
