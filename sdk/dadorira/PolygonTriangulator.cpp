/*
 * Cuts ears from a shrinking list of point indices until two are left. Triangulate uses the sign
 * of Area to put that list in counter-clockwise order, which the corner test in Snip and the edge
 * tests in InsideTriangle both depend on.
 */
#include "sdk/dadorira/PolygonTriangulator.h"

#include <algorithm>
#include <limits>

namespace Vantrix::ThirdParty::DaDoriraConnector {

float PolygonTriangulator::Area(const std::vector<Engine::Vector2>& points) {
    const int n = static_cast<int>(points.size());
    float a = 0;
    // p trails q and starts at the last point, so the closing edge is counted too. The unit square
    // (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
    for (int p = n - 1, q = 0; q < n; p = q++) a += points[p].x * points[q].y - points[q].x * points[p].y;
    return a * 0.5f;
}

std::vector<std::int32_t> PolygonTriangulator::Triangulate() const {
    std::vector<std::int32_t> indices;
    const int n = static_cast<int>(points_.size());
    if (n < 3) return indices;

    std::vector<int> V(n);
    const bool counterClockwise = Area(points_) > 0;
    for (int i = 0; i < n; ++i) V[i] = counterClockwise ? i : n - 1 - i;

    int nv = n;
    int count = 2 * nv;
    for (int v = nv - 1; nv > 2;) {
        // No ear in a full round: not simple, or degenerate.
        if (count-- <= 0) return indices;
        int u = v;
        if (nv <= u) u = 0;
        v = u + 1;
        if (nv <= v) v = 0;
        int w = v + 1;
        if (nv <= w) w = 0;
        if (Snip(u, v, w, nv, V)) {
            indices.push_back(V[u]);
            indices.push_back(V[v]);
            indices.push_back(V[w]);
            V.erase(V.begin() + v);
            --nv;
            // Each ear grants the shorter list two fresh rounds; v now addresses the point after
            // the removed one.
            count = 2 * nv;
        }
    }
    std::reverse(indices.begin(), indices.end());
    return indices;
}

bool PolygonTriangulator::Snip(int u, int v, int w, int n, const std::vector<int>& V) const {
    const Engine::Vector2 a = points_[V[u]], b = points_[V[v]], c = points_[V[w]];
    // Rejects reflex corners (negative) and collinear ones (zero), so no flat triangle is cut.
    if ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) < std::numeric_limits<float>::min()) return false;
    for (int p = 0; p < n; ++p) {
        // These are positions in V, not point indices: another entry with a corner's coordinates
        // is still tested, and blocks the ear.
        if (p == u || p == v || p == w) continue;
        if (InsideTriangle(a, b, c, points_[V[p]])) return false;
    }
    return true;
}

bool PolygonTriangulator::InsideTriangle(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 p) {
    const float aCrossBp = (c.x - b.x) * (p.y - b.y) - (c.y - b.y) * (p.x - b.x);
    const float cCrossAp = (a.x - c.x) * (p.y - c.y) - (a.y - c.y) * (p.x - c.x);
    const float bCrossCp = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // Zero counts as inside, so a point on the border also blocks an ear. Valid only for
    // counter-clockwise a, b, c.
    return aCrossBp >= 0 && bCrossCp >= 0 && cCrossAp >= 0;
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
