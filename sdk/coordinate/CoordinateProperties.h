#pragma once

#include <cstdint>
#include <string>

#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/tof/TofProperties.h"

// The records of the coordinate stream, which converts between the depth picture, the colour
// picture and camera space through property reads: each conversion record is sent as the
// request of a read; the result comes back in the reply record (point conversions) or in
// memory that the request points at (picture conversions). Wire keys are the field names.
namespace Vantrix::V0::Coordinate {

// clang-format off
// A point in camera space, millimetres, in the framework's axes. In a result array: 12 bytes,
// x, y, z as 32-bit floats.
KVAR_VALUE_RECORD(CameraPointProperty,
    ((float, x, "x", 0.0f),
     (float, y, "y", 0.0f),
     (float, z, "z", 0.0f)));

// A pixel (column, row) of the colour picture. In a result array: 8 bytes, x then y as 32-bit
// signed integers.
KVAR_VALUE_RECORD(ColorPointProperty,
    ((std::int32_t, x, "x", 0),
     (std::int32_t, y, "y", 0)));

// A pixel (column, row) of the depth picture; laid out in result arrays as ColorPointProperty.
KVAR_VALUE_RECORD(DepthPointProperty,
    ((std::int32_t, x, "x", 0),
     (std::int32_t, y, "y", 0)));

// The coordinate module's intrinsics, matrix and vector carry the fields and the wire form of
// the ToF records of the same names: each is one (so it converts to it implicitly) and is made
// from one explicitly, field by field.

// Pinhole intrinsics: focal lengths, then principal point.
struct InternalParameter : Tof::InternalParameter {
    InternalParameter() = default;
    explicit InternalParameter(const Tof::InternalParameter& p) : Tof::InternalParameter(p) {}
};
KVAR_RECORD_FORMATTER(InternalParameter);

// A 3x3 matrix, elements a to i; MatrixToFloatArray takes it or the ToF one.
struct Matrix : Tof::Matrix {
    Matrix() = default;
    explicit Matrix(const Tof::Matrix& m) : Tof::Matrix(m) {}
};
KVAR_RECORD_FORMATTER(Matrix);

// A 3-vector.
struct Vector : Tof::Vector {
    Vector() = default;
    explicit Vector(const Tof::Vector& v) : Tof::Vector(v) {}
};
KVAR_RECORD_FORMATTER(Vector);

// Point conversions: the request carries the inputs, the reply the result.

KVAR_PROPERTY(CameraPointToColorPointPropertyInternal,
    "kVantrixCoordinateCameraPointToColorPointKey",
    ((CameraPointProperty, cameraPoint, "cameraPoint"),
     (ColorPointProperty, colorPoint, "colorPoint")));

KVAR_PROPERTY(CameraPointToDepthPointPropertyInternal,
    "kVantrixCoordinateCameraPointToDepthPointKey",
    ((CameraPointProperty, cameraPoint, "cameraPoint"),
     (DepthPointProperty, depthPoint, "depthPoint")));

// depth is the depth sample at the pixel.
KVAR_PROPERTY(DepthPointToCameraPointPropertyInternal,
    "kVantrixCoordinateDepthPointToCameraPointKey",
    ((std::int16_t, depth, "depth", 0),
     (DepthPointProperty, depthPoint, "depthPoint"),
     (CameraPointProperty, cameraPoint, "cameraPoint")));

// depth is the depth sample at the pixel; colorWidth and colorHeight the colour picture's
// size.
KVAR_PROPERTY(DepthPointToColorPointPropertyInternal,
    "kVantrixCoordinateDepthPointToColorPointKey",
    ((std::int16_t, depth, "depth", 0),
     (DepthPointProperty, depthPoint, "depthPoint"),
     (ColorPointProperty, colorPoint, "colorPoint"),
     (std::uint32_t, colorWidth, "colorWidth", 0u),
     (std::uint32_t, colorHeight, "colorHeight", 0u)));

// Picture conversions: depthFrame is the address of depthWidth x depthHeight signed 16-bit
// samples, the other address that of the result array, which the framework fills during the
// call; the caller keeps both blocks in place and alive until the call returns. The reply
// carries nothing the caller uses.

// Result: depthWidth x depthHeight ColorPointProperty, one per depth pixel.
KVAR_PROPERTY(DepthToColorPropertyInternal, "kVantrixCoordinateDepthToColorKey",
    ((std::uint64_t, depthFrame, "depthFrame", 0u),
     (std::uint64_t, colorPoints, "colorPoints", 0u),
     (std::uint32_t, depthWidth, "depthWidth", 0u),
     (std::uint32_t, depthHeight, "depthHeight", 0u),
     (std::uint32_t, colorWidth, "colorWidth", 0u),
     (std::uint32_t, colorHeight, "colorHeight", 0u)));

// Result: depthWidth x depthHeight CameraPointProperty, one per depth pixel.
KVAR_PROPERTY(DepthToCameraPropertyInternal, "kVantrixCoordinateDepthToCameraKey",
    ((std::uint64_t, depthFrame, "depthFrame", 0u),
     (std::uint64_t, cameraPoints, "cameraPoints", 0u),
     (std::uint32_t, depthWidth, "depthWidth", 0u),
     (std::uint32_t, depthHeight, "depthHeight", 0u)));

// Result: colorWidth x colorHeight DepthPointProperty, one per colour pixel.
KVAR_PROPERTY(ColorToDepthPropertyInternal, "kVantrixCoordinateColorToDepthKey",
    ((std::uint64_t, depthFrame, "depthFrame", 0u),
     (std::uint64_t, depthPoints, "depthPoints", 0u),
     (std::uint32_t, depthWidth, "depthWidth", 0u),
     (std::uint32_t, depthHeight, "depthHeight", 0u),
     (std::uint32_t, colorWidth, "colorWidth", 0u),
     (std::uint32_t, colorHeight, "colorHeight", 0u)));

// Result: colorWidth x colorHeight CameraPointProperty, one per colour pixel.
KVAR_PROPERTY(ColorToCameraPropertyInternal, "kVantrixCoordinateColorToCameraKey",
    ((std::uint64_t, depthFrame, "depthFrame", 0u),
     (std::uint64_t, cameraPoints, "cameraPoints", 0u),
     (std::uint32_t, depthWidth, "depthWidth", 0u),
     (std::uint32_t, depthHeight, "depthHeight", 0u),
     (std::uint32_t, colorWidth, "colorWidth", 0u),
     (std::uint32_t, colorHeight, "colorHeight", 0u)));

// The calibration between the depth and the colour camera: intrinsics c (colour) and d
// (depth), rotation R and translation T between the two. The program hands calibrations to the
// stream as the ToF record, which this one converts to (implicitly) and from (explicitly).
KVAR_PROPERTY(SettingsProperty, "kVantrixCoordinateSettingsKey",
    ((std::int32_t, colorWidth, "colorWidth", 0),
     (std::int32_t, colorHeight, "colorHeight", 0),
     (std::int32_t, depthWidth, "depthWidth", 0),
     (std::int32_t, depthHeight, "depthHeight", 0),
     (InternalParameter, c, "c"),
     (InternalParameter, d, "d"),
     (Matrix, R, "R"),
     (Vector, T, "T")),
    SettingsProperty() = default;
    // Copies the eight fields; the ToF record's isCalibrated is dropped.
    explicit SettingsProperty(const Tof::CalibrationSettingsProperty& settings);
    // Copies the eight fields; isCalibrated of the result is false.
    operator Tof::CalibrationSettingsProperty() const;
    // The calibration text of the ToF record: five lines, no line feed at the end.
    std::string ToString() const;);

// The lookup table of the coordinate module (VantrixCoordinateResolver), in table order.
using CoordinateLookupTable = Wire::LookupTable<
    DepthPointProperty,
    ColorPointProperty,
    CameraPointProperty,
    DepthToColorPropertyInternal,
    DepthToCameraPropertyInternal,
    DepthPointToColorPointPropertyInternal,
    DepthPointToCameraPointPropertyInternal,
    ColorToDepthPropertyInternal,
    ColorToCameraPropertyInternal,
    CameraPointToDepthPointPropertyInternal,
    CameraPointToColorPointPropertyInternal,
    InternalParameter,
    Matrix,
    Vector,
    SettingsProperty>;
// clang-format on

}  // namespace Vantrix::V0::Coordinate
