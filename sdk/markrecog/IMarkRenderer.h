#pragma once

#include "engine/math/Vector3.h"

namespace Vantrix::V0::MarkRecog {

// What the hand brush draws a stroke with: a start, the points in world coordinates, a stop.
// Main thread.
class IMarkRenderer {
public:
    virtual ~IMarkRenderer() = default;
    virtual void StartDrawing() = 0;
    virtual void StopDrawing() = 0;
    virtual void UpdateDrawing(const Engine::Vector3& newPoint) = 0;
};

}  // namespace Vantrix::V0::MarkRecog
