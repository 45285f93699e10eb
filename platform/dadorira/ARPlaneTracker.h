#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "platform/dadorira/ARPlane.h"
#include "platform/dadorira/ARTrackableSource.h"
#include "platform/device/WorldTypes.h"

namespace Platform::DaDorira {

// Finds planes as the camera discovers the world's flat surfaces (floor, ceiling, walls, box
// tops). Each frame it casts a grid of rays over the camera picture (shifted a little from frame
// to frame) into the world; the hits on a surface, taken into that surface's frame, grow patches
// of it: a hit near a patch joins it, one far from every patch starts a new one. A patch becomes
// a plane once it has been seen in two frames and spans a little area; its polygon is the convex
// hull of what was seen. Two patches of one surface that grow into each other merge: the
// smaller plane is subsumed by the larger and stops. The session's plane-finding mode decides
// which orientations are looked for. Main thread only.
class ARPlaneTracker : public ARTrackableSource {
public:
    static constexpr int kColumns = 24, kRows = 18;
    static constexpr double kMaxRange = 5.0;      // metres: farther surfaces are not found
    static constexpr float kJoinDistance = 0.35f;  // metres between a hit and a patch it joins
    static constexpr float kMinArea = 0.02f;       // square metres before a patch is shown

    void Update(const ARFrameContext& context, std::vector<std::shared_ptr<ARTrackable>>& updated) override;
    std::vector<std::shared_ptr<ARTrackable>> All() const override { return {all_.begin(), all_.end()}; }
    // The planes that hit tests may hit: tracking or paused, not subsumed.
    std::vector<std::shared_ptr<ARPlane>> Live() const;

private:
    struct Patch {
        std::vector<Engine::Vector2> hull;  // surface frame (along axisU, axisV)
        float minA = 0, maxA = 0, minB = 0, maxB = 0;
        int framesSeen = 0;
        std::shared_ptr<ARPlane> plane;
    };
    struct Surface {
        kvar::device::PlaneInfo info;
        ARPlaneType type = ARPlaneType::UNKNOWN_FACING;
        ARPlaneSemanticLabel label = ARPlaneSemanticLabel::PLANE_OTHER;
        std::vector<Patch> patches;
    };

    void Discover(const ARFrameContext& context);
    static void Grow(Patch& patch, const std::vector<Engine::Vector2>& points);
    void Merge(Surface& surface, std::int64_t frameNs, std::vector<std::shared_ptr<ARTrackable>>& updated);
    void Place(const Surface& surface, Patch& patch) const;

    bool discovered_ = false;
    std::vector<Surface> surfaces_;
    std::vector<std::shared_ptr<ARPlane>> all_;
};

}  // namespace Platform::DaDorira
