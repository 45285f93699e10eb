#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/wire/WireTypes.h"
#include "sdk/quillbex/PropertyRecord.h"

// The framework's records of a depth camera's geometry and of the form of its depth-like data:
// the camera calibration by id, the baseline, the depth scale and range, and the frame layouts
// of confidence images and point clouds.
namespace Quillbex {

// clang-format off
using Vantrix::V0::Wire::Dict;
using Vantrix::V0::Wire::Ref;
using Vantrix::V0::Wire::Text;

// Pinhole model: the principal point first, then the focal lengths and the skew.
KVAR_NESTED_RECORD(IntrinsicCalibrationParameter,
    ((float, cx, "cx", 0.0f),
     (float, cy, "cy", 0.0f),
     (float, fx, "fx", 0.0f),
     (float, fy, "fy", 0.0f),
     (float, s, "s", 0.0f)),
    // "cx=320, cy=240, fx=500, fy=500, s=0"
    std::string ToString() const;);

// The six radial coefficients, then the two tangential ones.
KVAR_NESTED_RECORD(DistortionCalibrationParameter,
    ((float, k1, "k1", 0.0f),
     (float, k2, "k2", 0.0f),
     (float, k3, "k3", 0.0f),
     (float, k4, "k4", 0.0f),
     (float, k5, "k5", 0.0f),
     (float, k6, "k6", 0.0f),
     (float, p1, "p1", 0.0f),
     (float, p2, "p2", 0.0f)),
    // "k=[0.1, 0, 0, 0, 0, 0], p=[0, 0]"
    std::string ToString() const;);

// A 3x3 rotation row by row (the first digit is the row), then the translation.
KVAR_NESTED_RECORD(ExtrinsicCalibrationParameter,
    ((float, r11, "r11", 0.0f),
     (float, r12, "r12", 0.0f),
     (float, r13, "r13", 0.0f),
     (float, r21, "r21", 0.0f),
     (float, r22, "r22", 0.0f),
     (float, r23, "r23", 0.0f),
     (float, r31, "r31", 0.0f),
     (float, r32, "r32", 0.0f),
     (float, r33, "r33", 0.0f),
     (float, t1, "t1", 0.0f),
     (float, t2, "t2", 0.0f),
     (float, t3, "t3", 0.0f)),
    // "r=[1, 0, 0], [0, 1, 0], [0, 0, 1], t=[10, 0, 0]"
    std::string ToString() const;);

// The calibration of one camera; only inside CameraCalibrationProperty.
KVAR_NESTED_RECORD(CameraCalibrationParameters,
    ((Ref<IntrinsicCalibrationParameter>, Intrinsic, "intrinsic",
      std::make_shared<IntrinsicCalibrationParameter>()),
     (Ref<DistortionCalibrationParameter>, Distortion, "distortion",
      std::make_shared<DistortionCalibrationParameter>()),
     (Ref<ExtrinsicCalibrationParameter>, Extrinsic, "extrinsic",
      std::make_shared<ExtrinsicCalibrationParameter>())),
    // "intrinsic=cx=..., distortion=k=[...], p=[...], extrinsic=r=[...], t=[...]"
    std::string ToString() const;);

// The calibrations of the stream's cameras, by id. With all three parts an entry takes 244
// bytes on the wire, so more than four of them outgrow the default 1024-byte read buffer.
KVAR_PROPERTY(CameraCalibrationProperty, "camera_calibration_property",
    (((Dict<std::int64_t, Ref<CameraCalibrationParameters>>), Parameters, "parameters",
      std::in_place)),
    // "camera_calibration_property([0, intrinsic=...])"
    std::string ToString() const;);

// The field is Length, its wire key "length_mm".
KVAR_PROPERTY(BaselineLengthProperty, "baseline_length_property",
    ((float, Length, "length_mm", 0.0f)),
    // "baseline_length_property(Length=50)"
    std::string ToString() const;);

// The scale of the depth samples and the range of valid depth.
KVAR_PROPERTY(DepthProperty, "depth_property",
    ((float, Scale, "scale", 0.0f),
     (float, MinRange, "depth_min_range", 0.0f),
     (float, MaxRange, "depth_max_range", 0.0f)),
    // "depth_property(scale=1, min=100, max=4000)"
    std::string ToString() const;);

// The layout of confidence frames: the map of ImageProperty under another key.
KVAR_PROPERTY(ConfidenceProperty, "confidence_property",
    ((std::int32_t, Width, "width", 0),
     (std::int32_t, Height, "height", 0),
     (std::int32_t, StrideBytes, "stride_bytes", 0),
     (Text, PixelFormat, "pixel_format", "")),
    // "confidence_property(640x480, StrideBytes=640, PixelFormat=y8)"
    std::string ToString() const;);

// The layout of point-cloud frames (no stride); not the ToF module's record of the same name.
KVAR_PROPERTY(PointCloudProperty, "point_cloud_property",
    ((std::int32_t, Width, "width", 0),
     (std::int32_t, Height, "height", 0),
     (Text, PixelFormat, "pixel_format", "")),
    // "point_cloud_property(640x480, PixelFormat=xyz32f)"
    std::string ToString() const;);
// clang-format on

}  // namespace Quillbex
