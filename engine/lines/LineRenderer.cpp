/*
 * Keeps a polyline as a plain vector of points and builds its strip anew in Draw, because the
 * strip depends on where the camera is. Draw takes the points through WorldPositions, gives each a
 * width and colour by its index, and passes them to the ribbon, whose mesh goes to the rasterizer.
 * The bounds use the same world conversion, so both agree on where the points lie. points_ and
 * ribbon_ are scratch storage that carries nothing from one draw to the next.
 */
#include "engine/lines/LineRenderer.h"

#include <string>

#include "engine/core/Console.h"
#include "engine/scene/Transform.h"

namespace Engine {

void LineRenderer::positionCount(int count) {
    if (count < 0) {
        Console::LogError("LineRenderer.positionCount on \"" + gameObject().name() +
                          "\" cannot be negative; got " + std::to_string(count));
        return;
    }
    // The points that remain keep their values: going from 60 to 120 leaves 0..59 alone and zeroes
    // 60..119.
    positions_.resize(static_cast<std::size_t>(count), Vector3::zero());
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Console::LogError("LineRenderer.SetPosition on \"" + gameObject().name() + "\": index " +
                          std::to_string(index) + " is outside 0.." +
                          std::to_string(positionCount() - 1));
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    positions_.assign(positions.begin(), positions.end());
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions_;
    const Matrix4x4 m = transform().localToWorldMatrix();
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_) out.push_back(m.MultiplyPoint3x4(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    const auto world = WorldPositions();
    if (world.empty()) return Bounds(transform().position(), Vector3::zero());
    Bounds b(world[0], Vector3::zero());
    for (const auto& p : world) b.Encapsulate(p);
    return b;
}

void LineRenderer::Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) {
    if (positions_.size() < 2 || sharedMaterials.empty() || !sharedMaterials[0]) return;
    const auto world = WorldPositions();
    points_.clear();
    // At least two points get this far, so the divisor is not zero; three points give t = 0, 0.5
    // and 1.
    const float last = static_cast<float>(world.size() - 1);
    for (std::size_t i = 0; i < world.size(); ++i) {
        const float t = static_cast<float>(i) / last;
        points_.push_back({world[i], (startWidth + (endWidth - startWidth) * t) * widthMultiplier,
                           Color::Lerp(startColor, endColor, t)});
    }
    ribbon_.Build(points_, RibbonMesh::CameraPosition(view), loop);
    if (ribbon_.empty()) return;
    // The ribbon's vertices are already in world space, hence the identity object matrix.
    const DrawMatrices m = Rasterizer::Matrices(Matrix4x4::identity(), view, projection);
    const MaterialPropertyBlock& block = GetPropertyBlock();
    raster.DrawMesh(ribbon_.mesh(), 0, m, *sharedMaterials[0], block.isEmpty() ? nullptr : &block);
}

}  // namespace Engine
