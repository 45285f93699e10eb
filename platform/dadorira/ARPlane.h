#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "platform/dadorira/ARTrackable.h"
#include "platform/dadorira/ARTrackableSource.h"
#include "platform/dadorira/DaDoriraTypes.h"

namespace Platform::DaDorira {

// Which way a plane faces.
enum class ARPlaneType : std::int32_t {
    HORIZONTAL_UPWARD_FACING = 0,
    HORIZONTAL_DOWNWARD_FACING = 1,
    VERTICAL_FACING = 2,
    UNKNOWN_FACING = 3,
};

// What the platform takes a plane to be.
enum class ARPlaneSemanticLabel : std::int32_t {
    PLANE_OTHER = 0,
    PLANE_WALL = 1,
    PLANE_FLOOR = 2,
    PLANE_SEAT = 3,
    PLANE_TABLE = 4,
    PLANE_CEILING = 5,
};

// A flat surface the camera has discovered: the part of it seen so far, as a convex polygon in
// the plane's own frame (x and z along the plane, y along its normal; the centre pose places
// that frame in the engine's world). It grows as more of the surface comes into view and may be
// subsumed by a larger plane of the same surface, after which it stops. Main thread only.
class ARPlane : public ARTrackable {
public:
    static constexpr ARTrackableKind kKind = ARTrackableKind::Plane;
    static std::unique_ptr<ARTrackableSource> MakeSource();

    ARPlane(std::uint64_t id, ARPlaneType type, ARPlaneSemanticLabel label)
        : ARTrackable(kKind, id), type_(type), label_(label) {}

    ARPlaneType GetType() const { return type_; }
    ARPlaneSemanticLabel GetLabel() const { return label_; }
    // The polygon's extents along the local X and Z axes, metres.
    float GetExtentX() const { return extentX_; }
    float GetExtentZ() const { return extentZ_; }
    // The centre of the polygon's bounding rectangle; its up axis is the plane's normal.
    const ARPose& GetCenterPose() const { return center_; }
    // The polygon in the local frame (y = 0), and the same points as (x, z), in the same order.
    const std::vector<Engine::Vector3>& GetPlanePolygon3D() const { return polygon3D_; }
    const std::vector<Engine::Vector2>& GetPlanePolygon() const { return polygon2D_; }
    // Whether the pose's position, taken into the plane's frame along its normal, lies inside
    // the polygon (the border counts).
    bool IsPoseInPolygon(const ARPose& pose) const;
    // Whether the pose's position lies inside the polygon's bounding rectangle.
    bool IsPoseInExtents(const ARPose& pose) const;
    // The plane that took this one over, or none.
    std::shared_ptr<ARPlane> GetSubsumedBy() const { return subsumedBy_.lock(); }
    // A flag the app keeps on a plane it has put something on: hit tests skip occupied planes.
    bool IsOccupied() const { return occupied_; }
    void SetOccupied(bool occupied) { occupied_ = occupied; }

    // --- For the tracker ----------------------------------------------------------------------------
    // New geometry: centre pose, extents and the polygon in the local frame as (x, z).
    void SetGeometry(const ARPose& center, float extentX, float extentZ, std::vector<Engine::Vector2> polygon);
    void SetSubsumedBy(const std::shared_ptr<ARPlane>& plane) { subsumedBy_ = plane; }
    // The pose's position in the plane's frame.
    Engine::Vector3 ToLocal(const Engine::Vector3& position) const;

private:
    ARPlaneType type_;
    ARPlaneSemanticLabel label_;
    ARPose center_;
    float extentX_ = 0, extentZ_ = 0;
    std::vector<Engine::Vector3> polygon3D_;
    std::vector<Engine::Vector2> polygon2D_;
    std::weak_ptr<ARPlane> subsumedBy_;
    bool occupied_ = false;
};

}  // namespace Platform::DaDorira
