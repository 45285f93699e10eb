#pragma once

#include <cstdint>
#include <vector>

#include "platform/device/CameraModel.h"
#include "platform/device/DeviceMath.h"

namespace kvar::device {

// What the plane detector is asked: a seed pixel of the depth picture and the detector's
// settings.
struct PlaneSeed {
    int x = 0, y = 0;          // seed pixel
    int halfWindow = 27;       // pixels each side of the seed that the fit looks at
    double thresholdMm = 10;   // a point nearer the plane than this (plus the noise) belongs to it
    double minSizeMm = 0;      // a smaller plane (diameter) counts as none
};

// A plane found around a seed, in the depth camera's axes (x right, y down, z forward).
struct PlaneFound {
    bool found = false;
    Vec3 normal;      // unit, pointing away from the camera (into the surface)
    Vec3 centerMm;    // centroid of the points on the plane
    double radiusMm = 0;  // radius of a disc of the points' area
};

// Least-squares plane fit around a seed pixel of one depth picture (millimetres along the optical
// axis, 0 for no depth, row by row), back-projected with the pinhole intrinsics `d`. Robust to a
// window that also sees other surfaces: deterministic sample-consensus hypotheses through the
// seed's surface choose the inliers, then a least-squares fit (smallest eigenvector of their
// covariance) gives the plane. Pure function of its inputs.
PlaneFound FitPlane(const int16_t* depth, int width, int height, const Intrinsics& d,
                    const PlaneSeed& seed);

}  // namespace kvar::device
