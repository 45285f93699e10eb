#pragma once

#include <span>
#include <vector>

#include "engine/lines/RibbonMesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Draws a polyline through its positions as a camera-facing strip whose width goes from
// startWidth at the first point to endWidth at the last (world units, times widthMultiplier)
// and whose colour goes from startColor to endColor. Positions are in world space, or in the
// object's local space without useWorldSpace. Drawn with the first material; a vertex-colour
// shader shows the colours. Main thread only.
class LineRenderer : public Renderer {
public:
    static void DeclareFields(FieldList<LineRenderer>& f) {
        f.Field("materials", &LineRenderer::sharedMaterials)
            .Field("positions", &LineRenderer::positions_)
            .Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("widthMultiplier", &LineRenderer::widthMultiplier)
            .Field("startColor", &LineRenderer::startColor)
            .Field("endColor", &LineRenderer::endColor)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace)
            .Field("loop", &LineRenderer::loop);
    }

    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool useWorldSpace = true;
    bool loop = false;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or drops the last points; a negative count is logged.
    void positionCount(int count);
    // An index outside 0..positionCount-1 is logged and changes nothing (Get answers zero).
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    // Replaces all positions (and the count).
    void SetPositions(std::span<const Vector3> positions);
    const std::vector<Vector3>& positions() const { return positions_; }

    Bounds bounds() const override;
    void Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) override;

private:
    std::vector<Vector3> WorldPositions() const;

    std::vector<Vector3> positions_;
    RibbonMesh ribbon_;
    std::vector<RibbonMesh::Point> points_;
};

}  // namespace Engine
