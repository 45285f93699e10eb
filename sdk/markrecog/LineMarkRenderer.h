#pragma once

#include <cstdint>

#include "engine/lines/LineRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "sdk/markrecog/IMarkRenderer.h"

namespace Vantrix::V0::MarkRecog {

// Draws a stroke with the line renderer on its own object: positions in blocks of 60, the
// positions after the newest point collapsed onto it, so the line ends there. Main thread.
class LineMarkRenderer : public Engine::Component, public IMarkRenderer {
public:
    static constexpr int initialLineCapacity = 60;

    static void DeclareFields(Engine::FieldList<LineMarkRenderer>& f) { (void)f; }

    // The line renderer of this object (found at the start, or at first use before it).
    Engine::LineRenderer* Line = nullptr;
    std::int32_t currentPoint = 0;

    void StartDrawing() override;
    void StopDrawing() override {}
    void UpdateDrawing(const Engine::Vector3& newPoint) override;

protected:
    void Start() override;
    Engine::LineRenderer* TheLine();
};

}  // namespace Vantrix::V0::MarkRecog
