#pragma once

#include <cstdint>
#include <vector>

#include "platform/device/CameraModel.h"
#include "platform/device/DeviceMath.h"

namespace kvar::device {

// The depth-to-colour calibration as the coordinate stream holds it: both cameras' pinhole
// intrinsics (no distortion), each at its picture size, and the extrinsics taking a depth-camera
// point to the colour camera, p_colour = R * p_depth + T, in millimetres and camera axes (x right,
// y down, z forward).
struct DepthColorCalibration {
    int colorWidth = 0, colorHeight = 0, depthWidth = 0, depthHeight = 0;
    Intrinsics c, d;
    Mat3 R;
    Vec3 T;  // millimetres
};

// A pixel of a picture; (-1, -1) for none.
struct PixelPoint {
    int32_t x = -1, y = -1;
};

// Camera-space point, millimetres, camera axes, laid out as three floats.
struct CameraPointMm {
    float x = 0, y = 0, z = 0;
};

static_assert(sizeof(PixelPoint) == 8 && sizeof(CameraPointMm) == 12, "the result arrays' layouts");

// The real pinhole mapping between the depth picture, the colour picture and the depth camera's
// space: a depth sample (millimetres along the optical axis) is back-projected with the depth
// intrinsics, moved by R and T, and projected with the colour intrinsics; pixels are rounded to
// the nearest pixel centre. Pictures are row by row; a depth sample of 0 or less is no depth.
//
// The picture forms write exactly the element counts their names say (depth or colour pixel
// count of the calibration); the caller sizes the outputs. One thread at a time (the colour-side
// forms keep a scratch depth buffer).
class PinholeMapping {
public:
    explicit PinholeMapping(const DepthColorCalibration& calibration);

    const DepthColorCalibration& Calibration() const { return cal_; }
    size_t DepthPixels() const { return size_t(cal_.depthWidth) * size_t(cal_.depthHeight); }
    size_t ColorPixels() const { return size_t(cal_.colorWidth) * size_t(cal_.colorHeight); }

    // One depth pixel with its sample to the depth camera's space; (0, 0, 0) without depth.
    CameraPointMm DepthToCamera(int x, int y, int depthMm) const;
    // A depth-camera point to the colour or the depth picture; (-1, -1) behind the camera or
    // outside the picture.
    PixelPoint CameraToColor(const CameraPointMm& p) const;
    PixelPoint CameraToDepth(const CameraPointMm& p) const;
    // One depth pixel with its sample to the colour picture.
    PixelPoint DepthToColor(int x, int y, int depthMm) const;

    // Every depth pixel to its colour pixel (DepthPixels() outputs).
    void DepthToColor(const int16_t* depth, PixelPoint* out) const;
    // Every depth pixel to the depth camera's space (DepthPixels() outputs).
    void DepthToCamera(const int16_t* depth, CameraPointMm* out) const;
    // Every colour pixel to the depth pixel seen there (ColorPixels() outputs): each depth pixel
    // covers the colour pixels of its footprint, the nearest surface wins; (-1, -1) where no
    // depth pixel lands.
    void ColorToDepth(const int16_t* depth, PixelPoint* out);
    // Every colour pixel to the depth-camera point seen there, (0, 0, 0) where none lands.
    void ColorToCamera(const int16_t* depth, CameraPointMm* out);

private:
    // Runs `fill(colourIndex, depthIndex)` for the nearest depth pixel of every covered colour
    // pixel, after clearing with `clear(colourIndex)`.
    template <class Clear, class Fill>
    void Splat(const int16_t* depth, Clear clear, Fill fill);

    DepthColorCalibration cal_;
    float r_[9];
    float t_[3];
    std::vector<float> zbuffer_;
    std::vector<int32_t> owner_;
};

}  // namespace kvar::device
