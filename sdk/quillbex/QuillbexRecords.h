#pragma once

#include <cstdint>

#include "sdk/wire/LookupTable.h"
#include "sdk/wire/WireTypes.h"
#include "sdk/quillbex/CalibrationProperties.h"
#include "sdk/quillbex/FrameProperties.h"
#include "sdk/quillbex/ImageFormatProperties.h"
#include "sdk/quillbex/ImageSensorProperties.h"
#include "sdk/quillbex/MotionSensorProperties.h"
#include "sdk/quillbex/SlamProperties.h"
#include "sdk/quillbex/StreamProperties.h"

// Every standard record of the framework, and the lookup table that serves them.
namespace Quillbex {

// clang-format off
// The lookup table of the framework's records (QuillbexResolver), in table order. The generic
// values (Vector3<T>, Quaternion<T>, Matrix<T>, Scalar<T>) are in no table.
using QuillbexLookupTable = Vantrix::V0::Wire::LookupTable<
    Dict<std::int64_t, Ref<CameraCalibrationParameters>>,
    Dict<std::int64_t, Ref<ChannelInfo>>,
    List<std::int64_t>,
    Dict<std::int64_t, Text>,
    List<Text>,
    YCbCrEncoding,
    YCbCrQuantization,
    Buffering,
    BufferingFormat,
    GridMapType,
    AccelerationUnit,
    AngularVelocityUnit,
    MagneticFieldUnit,
    OrientationUnit,
    InterlaceField,
    InterlaceOrder,
    CoordinateSystem,
    PlaySpeed,
    StreamState,
    AccelerometerRangeProperty,
    AccelerationCalibProperty,
    BaselineLengthProperty,
    IntrinsicCalibrationParameter,
    DistortionCalibrationParameter,
    ExtrinsicCalibrationParameter,
    CameraCalibrationParameters,
    CameraCalibrationProperty,
    ChannelInfo,
    ChannelInfoProperty,
    ChannelMaskProperty,
    ColorSpaceProperty,
    AxisMisalignment,
    ConfidenceProperty,
    CurrentFrameNumProperty,
    DepthProperty,
    RectangleRegionParameter,
    ExposureProperty,
    FrameBufferingProperty,
    FrameRateProperty,
    GridMapProperty,
    GyrometerRangeProperty,
    AngularVelocityCalibProperty,
    ImageProperty,
    ImageSensorFunctionProperty,
    ImageSensorFunctionSupportedProperty,
    ImuDataUnitProperty,
    InitialPoseProperty,
    InterlaceProperty,
    InterlaceInfoProperty,
    LensProperty,
    MagnetometerRangeProperty,
    MagnetometerRange3Property,
    MagneticFieldCalibProperty,
    MagneticNorthCalibProperty,
    OdometryDataProperty,
    PlayModeProperty,
    PlayProperty,
    PointCloudProperty,
    PresetListProperty,
    PresetProperty,
    RecordProperty,
    RecorderListProperty,
    SamplingFrequencyProperty,
    SkipFrameProperty,
    SlamDataSupportedProperty,
    StreamTypeProperty,
    StreamKeyProperty,
    StreamStateProperty,
    UserDataProperty,
    VersionProperty,
    WhiteBalanceProperty,
    GridMapData,
    AccelerationData,
    AngularVelocityData,
    MagneticFieldData,
    PoseData,
    RotationData,
    SlamData>;
// clang-format on

}  // namespace Quillbex
