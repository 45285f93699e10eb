#pragma once

#include <vector>

#include "platform/dadorira/ARFrameContext.h"
#include "platform/dadorira/ARHitResult.h"

namespace Platform::DaDorira {

// Hit tests of the newest frame: the ray through a screen point meets the planes found so far
// (tracking or paused, neither subsumed nor occupied; within each plane's bounding rectangle,
// from its front) and the world's surface itself, which counts as a feature point where no such
// plane's polygon covers it. Results run from near to far. Main thread only.
class ARHitTester {
public:
    // Screen pixels, origin at the top left.
    static std::vector<ARHitResult> HitTest(const ARFrameContext& context, float x, float y);
};

}  // namespace Platform::DaDorira
