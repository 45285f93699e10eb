#pragma once

#include <vector>

#include "engine/math/Vector2.h"

// Small polygon helpers of the platform's plane tracker, on 2D points in a plane's own frame.
namespace Platform::DaDorira::Polygon2D {

// The convex hull of `points`, counter-clockwise (x right, y up), without collinear points;
// fewer than 3 points come back as they are (duplicates removed).
std::vector<Engine::Vector2> ConvexHull(std::vector<Engine::Vector2> points);
// Area of a simple polygon (positive for counter-clockwise order).
float SignedArea(const std::vector<Engine::Vector2>& polygon);
// Whether `p` lies inside the polygon or on its border (even-odd rule).
bool Contains(const std::vector<Engine::Vector2>& polygon, Engine::Vector2 p);

}  // namespace Platform::DaDorira::Polygon2D
