#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/wire/WireTypes.h"
#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

// The records of the ToF camera stream: its camera configurations (current, default, the list
// on offer, the choice by id), the intrinsics of a configuration, the channels to process, the
// frame rate and its range, the point-cloud format, the stop flag, the set-up and frame signal
// of a function stream fed by an outside depth source, and the depth-to-colour calibration.
// Wire keys are the field names.
namespace Vantrix::V0::Tof {

// clang-format off
using Wire::List;
using Wire::Ref;
using Wire::Text;

// Which way a camera faces; the meaning of CameraConfigurationProperty::lensFacing (a plain
// int32, never on the wire as the enumeration).
enum class LensFacing : std::int32_t { Front = 0, Back = 1, External = 2 };
KVAR_ENUM_TEXT(LensFacing, Front, Back, External)

// Pinhole intrinsics and lens distortion, in pixels; a property of its own and the nested
// intrinsics of a configuration.
KVAR_PROPERTY(Camera2IntrinsicsProperty, "kVantrixTofCamera2IntrinsicParametersKey",
    ((float, fx, "fx", 0.0f),
     (float, fy, "fy", 0.0f),
     (float, cx, "cx", 0.0f),
     (float, cy, "cy", 0.0f),
     (float, k1, "k1", 0.0f),
     (float, k2, "k2", 0.0f),
     (float, k3, "k3", 0.0f),
     (float, p1, "p1", 0.0f),
     (float, p2, "p2", 0.0f)));

// One camera configuration of the stream (the current one when read under its key). uid -9999,
// -9998 and -9997 are special ids; "ExternalFunction" names the configuration of an outside
// depth source.
KVAR_PROPERTY(CameraConfigurationProperty, "kVantrixTofCamera2CurrentConfigurationKey",
    ((bool, isCalibrated, "isCalibrated", false),
     (std::int32_t, uid, "uid", 0),
     (std::int32_t, width, "width", 0),
     (std::int32_t, height, "height", 0),
     (Text, cameraId, "cameraId", ""),
     (Text, colorCameraId, "colorCameraId", ""),
     (float, frameRate, "frameRate", 0.0f),
     (float, unambiguousRange, "unambiguousRange", 0.0f),
     (std::int32_t, lensFacing, "lensFacing", 0),
     (Ref<Camera2IntrinsicsProperty>, intrinsics, "intrinsics",
      std::make_shared<Camera2IntrinsicsProperty>()),
     (Text, name, "name", ""),
     (bool, isDepthPrivate, "isDepthPrivate", false)));

// The stream's current configuration: CameraConfigurationProperty's key and fields.
class Camera2ConfigurationProperty : public CameraConfigurationProperty {};
KVAR_RECORD_FORMATTER(Camera2ConfigurationProperty);

// The stream's default configuration: CameraConfigurationProperty's fields under a key of its
// own.
class Camera2DefaultConfigurationProperty : public CameraConfigurationProperty {
public:
    static constexpr std::string_view ConstKey = "kVantrixTofCamera2DefaultConfigurationKey";
    std::string_view Key() const override { return ConstKey; }
};
KVAR_RECORD_FORMATTER(Camera2DefaultConfigurationProperty);

// The configurations the stream offers; read with a 16,384-byte buffer.
KVAR_PROPERTY(CameraConfigurationsProperty, "kVantrixTofCamera2ConfigurationsKey",
    ((List<Ref<CameraConfigurationProperty>>, configurations, "configurations",
      std::in_place)));

class Camera2ConfigurationsProperty : public CameraConfigurationsProperty {};
KVAR_RECORD_FORMATTER(Camera2ConfigurationsProperty);

// Selects a configuration of the list by id.
KVAR_PROPERTY(SetConfigurationIdProperty, "kVantrixTofCamera2SetConfigurationIdKey",
    ((std::int32_t, uid, "uid", 0)));

class Camera2SetConfigurationIdProperty : public SetConfigurationIdProperty {};
KVAR_RECORD_FORMATTER(Camera2SetConfigurationIdProperty);

// Which channels of a frame are wanted.
KVAR_PROPERTY(ProcessTargetsProperty, "kVantrixTofProcessTargetsKey",
    ((bool, isProcessDepth, "isProcessDepth", false),
     (bool, isProcessConfidence, "isProcessConfidence", false),
     (bool, isProcessPointCloud, "isProcessPointCloud", false)));

// Size and pixel format of the point-cloud channel; the pixel format is absent when new.
KVAR_PROPERTY(PointCloudProperty, "kVantrixTofPointCloudKey",
    ((std::int32_t, width, "width", 0),
     (std::int32_t, height, "height", 0),
     (Text, pixel_format, "pixel_format")));

// The frame rate asked of the stream, frames per second.
KVAR_PROPERTY(FrameRateProperty, "kVantrixTofCamera2FrameRateKey",
    ((float, desiredFrameRate, "desiredFrameRate", 0.0f)));

KVAR_PROPERTY(FrameRateRangeProperty, "kVantrixTofCamera2FrameRateRangeKey",
    ((float, minimumFrameRate, "minimumFrameRate", 0.0f),
     (float, maximumFrameRate, "maximumFrameRate", 0.0f)));

// Written just before the stream stops; its key is set per instance (there is no ConstKey).
class SharedStreamsProperty : public Quillbex::IBaseProperty {
public:
    std::string_view Key() const override { return "kVantrixTofCamera2SharedStreamsKey"; }
    KVAR_RECORD_FIELDS(SharedStreamsProperty, ((bool, isRestart, "isRestart", false)))
};
KVAR_RECORD_FORMATTER(SharedStreamsProperty);

// Sets the stream up as a function stream whose depth frames an outside source hands over
// through the callback at functionPointer (a native address in this process).
KVAR_PROPERTY(FunctionStreamParametersProperty, "kVantrixTofFunctionStreamParametersKey",
    ((std::int64_t, functionPointer, "functionPointer", 0),
     (bool, useExternalFunctionStream, "useExternalFunctionStream", false),
     (bool, useExternalFunctionCallback, "useExternalFunctionCallback", false),
     (bool, isDepthSixteen, "isDepthSixteen", false),
     (std::int32_t, width, "width", 0),
     (std::int32_t, height, "height", 0),
     (float, fx, "fx", 0.0f),
     (float, fy, "fy", 0.0f),
     (float, cx, "cx", 0.0f),
     (float, cy, "cy", 0.0f)));

// The signal that the outside source has a new depth frame; its arrival is the signal.
KVAR_PROPERTY(FunctionStreamCallbackProperty, "kVantrixTofFunctionStreamCallbackKey",
    ((std::int64_t, timestamp, "timestamp", 0),
     (std::int64_t, dataArray, "dataArray", 0)));

// Pinhole intrinsics in pixels: focal lengths, then principal point.
KVAR_VALUE_RECORD(InternalParameter,
    ((float, fx, "fx", 0.0f),
     (float, fy, "fy", 0.0f),
     (float, cx, "cx", 0.0f),
     (float, cy, "cy", 0.0f)));

// A 3x3 matrix, row by row: a b c / d e f / g h i.
KVAR_VALUE_RECORD(Matrix,
    ((float, a, "a", 0.0f),
     (float, b, "b", 0.0f),
     (float, c, "c", 0.0f),
     (float, d, "d", 0.0f),
     (float, e, "e", 0.0f),
     (float, f, "f", 0.0f),
     (float, g, "g", 0.0f),
     (float, h, "h", 0.0f),
     (float, i, "i", 0.0f)),
    // The nine elements a to i.
    static std::array<float, 9> MatrixToFloatArray(const Matrix& m) {
        return {m.a, m.b, m.c, m.d, m.e, m.f, m.g, m.h, m.i};
    });

KVAR_VALUE_RECORD(Vector,
    ((float, x, "x", 0.0f),
     (float, y, "y", 0.0f),
     (float, z, "z", 0.0f)));

// The calibration between the depth and the colour camera for one pair of resolutions:
// intrinsics c (colour) and d (depth) in pixels, rotation R row by row, translation T in
// millimetres.
KVAR_PROPERTY(CalibrationSettingsProperty, "kVantrixTofCalibrationSettingsKey",
    ((std::int32_t, colorWidth, "colorWidth", 0),
     (std::int32_t, colorHeight, "colorHeight", 0),
     (std::int32_t, depthWidth, "depthWidth", 0),
     (std::int32_t, depthHeight, "depthHeight", 0),
     (bool, isCalibrated, "isCalibrated", false),
     (InternalParameter, c, "c"),
     (InternalParameter, d, "d"),
     (Matrix, R, "R"),
     (Vector, T, "T")),
    // The 22 numbers of a calibration text on five lines joined by line feeds: c's fx, fy, cx,
    // cy; d's four; R's a to i; T's x, y, z (each followed by a comma); then colorWidth,
    // colorHeight. Numbers in the invariant form.
    std::string ToString() const;);

// The lookup table of the ToF module (VantrixTofResolver), in table order.
using TofLookupTable = Wire::LookupTable<
    List<Ref<CameraConfigurationProperty>>,
    InternalParameter,
    Matrix,
    Vector,
    CalibrationSettingsProperty,
    Camera2IntrinsicsProperty,
    CameraConfigurationProperty,
    CameraConfigurationsProperty,
    SetConfigurationIdProperty,
    ProcessTargetsProperty,
    PointCloudProperty,
    FrameRateProperty,
    FrameRateRangeProperty,
    Camera2ConfigurationProperty,
    Camera2ConfigurationsProperty,
    Camera2SetConfigurationIdProperty,
    Camera2DefaultConfigurationProperty,
    FunctionStreamParametersProperty,
    FunctionStreamCallbackProperty,
    SharedStreamsProperty>;
// clang-format on

}  // namespace Vantrix::V0::Tof
