#pragma once

#include <memory>

#include "platform/dadorira/ARTrackable.h"
#include "platform/dadorira/ARTrackableSource.h"

namespace Platform::DaDorira {

// A feature point a hit test found on a surface that is not (yet) a plane: a person, the side of
// a box, a part of a wall not discovered so far. Its pose sits on the surface, up along the
// surface's normal. Made by hit tests; no tracker follows points.
class ARPoint : public ARTrackable {
public:
    static constexpr ARTrackableKind kKind = ARTrackableKind::Point;
    static std::unique_ptr<ARTrackableSource> MakeSource() { return nullptr; }

    ARPoint(std::uint64_t id, const ARPose& pose) : ARTrackable(kKind, id), pose_(pose) {}
    const ARPose& GetPose() const { return pose_; }

private:
    ARPose pose_;
};

}  // namespace Platform::DaDorira
