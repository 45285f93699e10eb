#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector4.h"
#include "platform/dadorira/ARFrameContext.h"

namespace Platform::DaDorira {

// The feature points of one frame: (x, y, z, confidence 0..1) in the engine's world axes.
// Sampled from the world over a grid of the camera picture that moves a little each frame, so
// the count changes with what is in view (the sky gives none). Release gives the points back;
// a released cloud holds none.
class ARPointCloud {
public:
    static constexpr int kColumns = 40, kRows = 30;
    static constexpr double kMaxRange = 4.0;  // metres

    static ARPointCloud Sample(const ARFrameContext& context);

    std::int64_t GetTimestampNs() const { return timestampNs_; }
    const std::vector<Engine::Vector4>& GetPoints() const { return points_; }
    void Release() {
        points_.clear();
        points_.shrink_to_fit();
        released_ = true;
    }
    bool Released() const { return released_; }

private:
    std::int64_t timestampNs_ = 0;
    std::vector<Engine::Vector4> points_;
    bool released_ = false;
};

}  // namespace Platform::DaDorira
