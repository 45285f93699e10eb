#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {

// Cuts a simple polygon into triangles by ear clipping. The points are kept by reference, not
// copied: they must outlive the triangulator. Whatever the input's orientation, the triangles
// come out clockwise in the x-y plane (the working list runs counter-clockwise and the result
// is reversed). A polygon that is not simple or is degenerate gives the triangles found before
// the clipping stalled. O(n³) at worst; plain object, main thread.
class PolygonTriangulator {
public:
    explicit PolygonTriangulator(const std::vector<Engine::Vector2>& points) : points_(points) {}

    // Indices into the points, three per triangle; empty with fewer than 3 points.
    std::vector<std::int32_t> Triangulate() const;

    // Twice-halved shoelace area: positive for counter-clockwise points.
    static float Area(const std::vector<Engine::Vector2>& points);

private:
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    static bool InsideTriangle(Engine::Vector2 a, Engine::Vector2 b, Engine::Vector2 c, Engine::Vector2 p);

    const std::vector<Engine::Vector2>& points_;
};

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
