/*
 * Writes a stroke's points into the line renderer at currentPoint, the number of points since the
 * last start; both drawing calls do nothing while the object has no line renderer.
 */
#include "sdk/markrecog/LineMarkRenderer.h"

#include <vector>

#include "engine/scene/GameObject.h"

namespace Vantrix::V0::MarkRecog {

Engine::LineRenderer* LineMarkRenderer::TheLine() {
    if (!Line) {
        Line = gameObject().GetComponent<Engine::LineRenderer>();
        if (Line) Line->positionCount(initialLineCapacity);
    }
    return Line;
}

void LineMarkRenderer::Start() { TheLine(); }

void LineMarkRenderer::StartDrawing() {
    Engine::LineRenderer* line = TheLine();
    if (!line) return;
    currentPoint = 0;
    const std::vector<Engine::Vector3> zeros(initialLineCapacity, Engine::Vector3::zero());
    line->SetPositions(zeros);
}

void LineMarkRenderer::UpdateDrawing(const Engine::Vector3& p) {
    Engine::LineRenderer* line = TheLine();
    if (!line) return;
    line->SetPosition(currentPoint, p);
    ++currentPoint;
    // Grown before the tail is filled, so the new positions are covered too: the 60th point makes
    // currentPoint 60 and the count 120.
    if (currentPoint >= line->positionCount()) line->positionCount(line->positionCount() + initialLineCapacity);
    for (int i = currentPoint; i < line->positionCount(); ++i) line->SetPosition(i, p);
}

}  // namespace Vantrix::V0::MarkRecog
