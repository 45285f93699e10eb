#pragma once

#include <deque>

#include "engine/lines/RibbonMesh.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"

namespace Engine {

// Leaves a strip behind its object: every frame (LateUpdate, while emitting) the object's
// world position becomes a new point once it is at least minVertexDistance from the newest
// one, and points older than `time` seconds (scaled time) are dropped. The strip runs from
// the object (startWidth, startColor) to the oldest point (endWidth, endColor), world units.
// Drawn with the first material. Main thread only.
class TrailRenderer : public Renderer {
public:
    static void DeclareFields(FieldList<TrailRenderer>& f) {
        f.Field("materials", &TrailRenderer::sharedMaterials)
            .Field("time", &TrailRenderer::time)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Field("startWidth", &TrailRenderer::startWidth)
            .Field("endWidth", &TrailRenderer::endWidth)
            .Field("widthMultiplier", &TrailRenderer::widthMultiplier)
            .Field("startColor", &TrailRenderer::startColor)
            .Field("endColor", &TrailRenderer::endColor)
            .Field("emitting", &TrailRenderer::emitting);
    }

    float time = 5.0f;
    float minVertexDistance = 0.1f;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    bool emitting = true;

    // Forgets every point (the strip starts again at the object's next position).
    void Clear();
    // The points kept, oldest first.
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vector3 GetPosition(int index) const;

    Bounds bounds() const override;
    void Draw(Rasterizer& raster, const Matrix4x4& view, const Matrix4x4& projection) override;

protected:
    void LateUpdate() override;

private:
    struct Stamp {
        Vector3 position;
        double born;
    };
    void DropOld(double now);

    std::deque<Stamp> points_;
    RibbonMesh ribbon_;
    std::vector<RibbonMesh::Point> strip_;
};

}  // namespace Engine
