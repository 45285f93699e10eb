#pragma once

#include <cstdint>
#include <vector>

#include "sdk/markrecog/MarkRecogTypes.h"

namespace KvarTools {

struct MarkPoint {
    double x = 0, y = 0;  // x right, y up
};

// How one stroke of a shape is drawn: where its path starts and which way it runs, and how it
// is turned, stretched and sized.
struct StrokeStyle {
    double rotationDeg = 0;   // counter-clockwise
    double aspect = 1;        // width / height stretch
    double size = 1;          // the longer side of the path's box
    double start = 0;         // 0..1: where along its closed path the stroke begins
    bool reverse = false;     // the other way round
};

// The six marks as one-stroke paths, and scribbles that are none of them. A path is a polyline
// centred on the origin whose box's longer side is `size` (before the turn).
class MarkShapes {
public:
    static std::vector<MarkPoint> Mark(Vantrix::V0::MarkRecog::ChannelIds mark, const StrokeStyle& style);
    // A scribble from the generator state (advanced): an open curve, zigzag, spiral, line or
    // unfinished arc of the given size.
    static std::vector<MarkPoint> Scribble(std::uint64_t& state, double size, double rotationDeg);
    // A style drawn from the generator state: turn within +-maxRotationDeg, size within
    // [minSize, maxSize], aspect 0.8..1.25, any start and direction.
    static StrokeStyle DrawStyle(std::uint64_t& state, double maxRotationDeg, double minSize, double maxSize);
};

}  // namespace KvarTools
