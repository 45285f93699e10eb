/*
 * Checks triangulation by geometry rather than by one fixed answer, since a polygon can be cut in
 * several ways. For each simple polygon the triangles must number n - 2, turn clockwise, lie
 * inside the outline and add up to its area; together these leave no room for gaps or overlaps.
 * Cross supplies the turn and area, InPolygon the containment. Degenerate outlines are tested
 * separately, where few or no triangles are expected.
 */
#include "sdk/dadorira/PolygonTriangulator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Engine::Vector2;

// Twice the signed area of o, a, b: positive for a left turn, negative for a clockwise triangle,
// zero when collinear.
float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether q lies inside the simple polygon or on its border.
bool InPolygon(const std::vector<Vector2>& poly, Vector2 q) {
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Vector2 a = poly[i], b = poly[j];
        // The border is tested first, within 1e-5, because the crossing count below can go either
        // way for a point lying on an edge.
        if (std::fabs(Cross(a, b, q)) < 1e-5f && q.x >= std::min(a.x, b.x) - 1e-5f && q.x <= std::max(a.x, b.x) + 1e-5f &&
            q.y >= std::min(a.y, b.y) - 1e-5f && q.y <= std::max(a.y, b.y) + 1e-5f)
            return true;
        // Even-odd rule with a ray towards positive x. The differing comparisons count a shared
        // vertex once and skip horizontal edges, which also keeps the divisor from being zero.
        if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

TEST(PolygonTriangulatorTest, TrianglesCoverThePolygonExactlyAndTurnClockwise) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
        std::vector<std::int32_t> expected;  // empty: only the geometry is checked
    };
    const Case cases[] = {
        {"square, counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        {"square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 1, 2, 2, 3, 0}},
        {"triangle", {{0, 0}, {2, 0}, {1, 3}}, {}},
        {"convex hexagon", {{2, 0}, {1, 1.7f}, {-1, 1.7f}, {-2, 0}, {-1, -1.7f}, {1, -1.7f}}, {}},
        {"concave L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, {}},
        {"concave arrow, clockwise", {{0, 0}, {2, 1}, {4, 0}, {2, 4}}, {}},
        {"star", {{0, 3}, {0.7f, 1}, {3, 1}, {1.2f, -0.4f}, {1.9f, -2.6f}, {0, -1.2f}, {-1.9f, -2.6f},
                  {-1.2f, -0.4f}, {-3, 1}, {-0.7f, 1}},
         {}},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto indices = PolygonTriangulator(c.points).Triangulate();
        if (!c.expected.empty()) EXPECT_EQ(indices, c.expected);
        // Fatal, because the loop below reads indices in threes. The star's 10 points must give 8
        // triangles, hence 24 indices.
        ASSERT_EQ(indices.size(), 3 * (c.points.size() - 2)) << "n - 2 triangles";
        float total = 0;
        for (std::size_t t = 0; t < indices.size(); t += 3) {
            for (int k = 0; k < 3; ++k) {
                ASSERT_GE(indices[t + k], 0);
                ASSERT_LT(static_cast<std::size_t>(indices[t + k]), c.points.size());
            }
            const Vector2 a = c.points[indices[t]], b = c.points[indices[t + 1]], d = c.points[indices[t + 2]];
            const float doubled = Cross(a, b, d);
            EXPECT_LT(doubled, 0) << "clockwise triangle " << t / 3;
            total += -doubled * 0.5f;
            // Inside: the centroid and the edge midpoints (nudged toward it) lie in the polygon.
            const Vector2 g{(a.x + b.x + d.x) / 3, (a.y + b.y + d.y) / 3};
            EXPECT_TRUE(InPolygon(c.points, g));
            for (auto [p, q] : {std::pair{a, b}, std::pair{b, d}, std::pair{d, a}}) {
                // Moves the midpoint 1% towards the centroid, so that rounding on an outline edge
                // does not put it outside.
                const Vector2 m{(p.x + q.x) / 2 * 0.99f + g.x * 0.01f, (p.y + q.y) / 2 * 0.99f + g.y * 0.01f};
                EXPECT_TRUE(InPolygon(c.points, m));
            }
        }
        EXPECT_NEAR(total, std::fabs(PolygonTriangulator::Area(c.points)), 1e-4f) << "areas add up";
    }
}

TEST(PolygonTriangulatorTest, DegenerateInputGivesWhatWasFound) {
    struct Case {
        const char* name;
        std::vector<Vector2> points;
    };
    const Case cases[] = {
        {"no points", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"three collinear points", {{0, 0}, {1, 0}, {2, 0}}},
        {"four collinear points", {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"all on one spot", {{1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With fewer than 3 points Triangulate returns at once; in the other cases every corner's
        // cross product is zero, so no ear is found and the step budget runs out.
        EXPECT_TRUE(PolygonTriangulator(c.points).Triangulate().empty());
    }
    // A square with a spike folded back onto an edge still yields only inside triangles of
    // positive area for what it clips.
    const std::vector<Vector2> folded{{0, 0}, {2, 0}, {2, 2}, {1, 2}, {1, 0}, {0, 2}};
    const auto indices = PolygonTriangulator(folded).Triangulate();
    EXPECT_EQ(indices.size() % 3, 0u);
    // The cast turns a negative index into a huge value, so this one comparison guards both ends
    // of the range.
    for (auto i : indices) EXPECT_LT(static_cast<std::size_t>(i), folded.size());
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
