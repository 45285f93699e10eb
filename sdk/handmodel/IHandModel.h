#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace Vantrix::V0::Hand {

// What a hand display offers of the hand it shows: the latest points in the model node's space
// (metres, index HandPointIndex; a point whose z is 0 or less was not seen) and the same points
// in world space. Main thread.
class IHandModel {
public:
    virtual ~IHandModel() = default;
    virtual const std::vector<Engine::Vector3>& HandPoints() const = 0;
    // Null when there are no points.
    virtual const std::vector<Engine::Vector3>* WorldHandPoints() = 0;
};

}  // namespace Vantrix::V0::Hand
