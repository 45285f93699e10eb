/*
 * Records where the object has been, with a time for each point, and draws the points as a strip
 * that changes with age. LateUpdate appends at the back, so points_ stays ordered by birth and
 * DropOld can stop at the first point young enough. Draw leaves points_ alone and works out ages
 * afresh.
 */
#include "engine/lines/TrailRenderer.h"

#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {

void TrailRenderer::Clear() { points_.clear(); }

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero();
    return points_[static_cast<std::size_t>(index)].position;
}

void TrailRenderer::DropOld(double now) {
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    const double now = Time::timeAsDouble();
    // Dropping comes first, so when the last point expires while emitting, the head is stamped
    // again in the same frame.
    DropOld(now);
    if (!emitting) return;
    const Vector3 head = transform().position();
    if (points_.empty() || Vector3::Distance(points_.back().position, head) >= minVertexDistance)
        points_.push_back({head, now});
}

Bounds TrailRenderer::bounds() const {
    Bounds b(transform().position(), Vector3::zero());
    for (const auto& p : points_) b.Encapsulate(p.position);
    return b;
}

void TrailRenderer::Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) {
    if (sharedMaterials.empty() || !sharedMaterials[0] || points_.empty()) return;
    const double now = Time::timeAsDouble();
    const Vector3 head = transform().position();
    strip_.clear();
    auto add = [&](const Vector3& p, double age) {
        // With time = 2, an age of 0.5 gives t = 0.25; a time of zero would divide by zero, so it
        // counts as new.
        const float t = time > 0 ? static_cast<float>(age / time) : 0.0f;
        const float k = t < 0 ? 0 : (t > 1 ? 1 : t);
        strip_.push_back({p, (startWidth + (endWidth - startWidth) * k) * widthMultiplier,
                          Color::Lerp(startColor, endColor, k)});
    };
    for (const auto& p : points_) add(p.position, now - p.born);
    // Carries the strip up to the object between stamps, without a zero-length segment when it
    // still stands on the newest one.
    if (emitting && !(points_.back().position == head)) add(head, 0.0);
    ribbon_.Build(strip_, RibbonMesh::CameraPosition(view), false);
    if (ribbon_.empty()) return;
    const DrawMatrices m = Rasterizer::Matrices(Matrix4x4::identity(), view, projection);
    const MaterialPropertyBlock& block = GetPropertyBlock();
    raster.DrawMesh(ribbon_.mesh(), 0, m, *sharedMaterials[0], block.isEmpty() ? nullptr : &block);
}

}  // namespace Engine
