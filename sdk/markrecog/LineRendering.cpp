/*
 * Passes starts and points to the base renderer only while active and enabled; otherwise the line
 * and currentPoint stay as they are.
 */
#include "sdk/markrecog/LineRendering.h"

#include "engine/scene/Transform.h"

namespace Vantrix::V0::MarkRecog::Sample {

void LineRendering::StartDrawing() {
    if (!isActiveAndEnabled()) return;
    LineMarkRenderer::StartDrawing();
}

void LineRendering::UpdateDrawing(const Engine::Vector3& newPoint) {
    if (!isActiveAndEnabled()) return;
    LineMarkRenderer::UpdateDrawing(useLocalSpace ? transform().InverseTransformPoint(newPoint) : newPoint);
}

}  // namespace Vantrix::V0::MarkRecog::Sample
