#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "platform/dadorira/ARFrameContext.h"

namespace Platform::DaDorira {

// The scene mesh of one frame, as the platform reconstructs it from what the camera sees: a
// grid of the camera picture cast into the world, neighbouring hits joined into triangles
// unless their distances jump (an edge between a near and a far surface). Vertices in the
// engine's world axes, three indices per triangle. Empty when the session's configuration
// has the scene mesh off.
class ARSceneMesh {
public:
    static constexpr int kColumns = 32, kRows = 24;
    static constexpr double kMaxRange = 5.0;  // metres

    static ARSceneMesh Build(const ARFrameContext& context);

    const std::vector<Engine::Vector3>& GetVertices() const { return vertices_; }
    const std::vector<std::int32_t>& GetTriangleIndices() const { return indices_; }

private:
    std::vector<Engine::Vector3> vertices_;
    std::vector<std::int32_t> indices_;
};

}  // namespace Platform::DaDorira
