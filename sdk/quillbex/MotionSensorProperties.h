#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/wire/WireTypes.h"
#include "sdk/quillbex/GenericValues.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

// The framework's records of motion sensors: the samples of accelerometer, gyrometer,
// magnetometer and rotation channels, the measuring ranges and sampling frequency, the axis
// calibrations, the magnetic-north calibration and the units of the samples.
//
// A sample record carries its channel's raw data type in Type(), never on the wire. The records
// built on a generic value write its fields as entries of their own map. AxisMisalignment and
// its three calibration properties nest a Matrix<float> and a Vector3<float>, which have no
// codec: they cannot travel as the resolver chain stands.
namespace Quillbex {

// clang-format off
using Vantrix::V0::Wire::Ref;

// A three-component sample of a channel whose raw data type is dataType.
#define KVAR_QUILLBEX_VECTOR_SAMPLE(Name, dataType)                                 \
    class Name : public Vector3<float> {                                            \
    public:                                                                         \
        static constexpr std::string_view DataType = dataType;                      \
        std::string_view Type() const { return DataType; }                          \
        KVAR_WIRE_TABLE(Name, (x, "x"), (y, "y"), (z, "z"))                         \
        /* "acceleration_data(0, 0, 9.8)" */                                        \
        std::string ToString() const {                                              \
            return RecordText::Format("{0}({1}, {2}, {3})", Type(), x, y, z);       \
        }                                                                           \
    };                                                                              \
    KVAR_RECORD_FORMATTER(Name)

KVAR_QUILLBEX_VECTOR_SAMPLE(AccelerationData, "acceleration_data");
KVAR_QUILLBEX_VECTOR_SAMPLE(AngularVelocityData, "angular_velocity_data");
KVAR_QUILLBEX_VECTOR_SAMPLE(MagneticFieldData, "magnetic_field_data");

KVAR_NESTED_RECORD(RotationData,
    ((float, roll, "roll", 0.0f),
     (float, pitch, "pitch", 0.0f),
     (float, yaw, "yaw", 0.0f)),
    static constexpr std::string_view DataType = "rotation_data";
    std::string_view Type() const { return DataType; }
    // "rotation_data(roll=0, pitch=0, yaw=90)"
    std::string ToString() const;);

// A property that is one float, "value" on the wire; its text form is the Scalar's, without
// the key.
#define KVAR_QUILLBEX_SCALAR_PROPERTY(Name, key)                                    \
    class Name : public Scalar<float>, public IBaseProperty {                       \
    public:                                                                         \
        static constexpr std::string_view ConstKey = key;                           \
        std::string_view Key() const override { return ConstKey; }                  \
        KVAR_WIRE_TABLE(Name, (value, "value"))                                     \
    };                                                                              \
    KVAR_RECORD_FORMATTER(Name)

KVAR_QUILLBEX_SCALAR_PROPERTY(AccelerometerRangeProperty, "accelerometer_range_property");
KVAR_QUILLBEX_SCALAR_PROPERTY(GyrometerRangeProperty, "gyrometer_range_property");
KVAR_QUILLBEX_SCALAR_PROPERTY(MagnetometerRangeProperty, "magnetometer_range_property");
KVAR_QUILLBEX_SCALAR_PROPERTY(SamplingFrequencyProperty, "sampling_frequency_property");

// Three ranges as "x", "y", "z"; its text form is the Vector3's, without the key.
class MagnetometerRange3Property : public Vector3<float>, public IBaseProperty {
public:
    static constexpr std::string_view ConstKey = "magnetometer_range3_property";
    std::string_view Key() const override { return ConstKey; }
    KVAR_WIRE_TABLE(MagnetometerRange3Property, (x, "x"), (y, "y"), (z, "z"))
};
KVAR_RECORD_FORMATTER(MagnetometerRange3Property);

KVAR_NESTED_RECORD(AxisMisalignment,
    ((Ref<Matrix<float>>, MS, "ms", std::make_shared<Matrix<float>>()),
     (Ref<Vector3<float>>, Offset, "offset", std::make_shared<Vector3<float>>())),
    // "AxisMisalignment(Matrix([1, 0, 0], [0, 1, 0], [0, 0, 1]), Vector3(0, 0, 0))"
    std::string ToString() const;);

// The axis calibration of one sensor: AxisMisalignment's map under a key.
#define KVAR_QUILLBEX_CALIB_PROPERTY(Name, key)                                     \
    class Name : public AxisMisalignment, public IBaseProperty {                    \
    public:                                                                         \
        static constexpr std::string_view ConstKey = key;                           \
        std::string_view Key() const override { return ConstKey; }                  \
    };                                                                              \
    KVAR_RECORD_FORMATTER(Name)

KVAR_QUILLBEX_CALIB_PROPERTY(AccelerationCalibProperty, "acceleration_calib_property");
KVAR_QUILLBEX_CALIB_PROPERTY(AngularVelocityCalibProperty, "angular_velocity_calib_property");
KVAR_QUILLBEX_CALIB_PROPERTY(MagneticFieldCalibProperty, "magnetic_field_calib_property");

KVAR_PROPERTY(MagneticNorthCalibProperty, "magnetic_north_calib_property",
    ((float, Declination, "declination", 0.0f),
     (float, Inclination, "inclination", 0.0f)),
    // "magnetic_north_calib_property(declination=4.5, inclination=60)"
    std::string ToString() const;);

enum class AccelerationUnit : std::int32_t {
    NotSupported = 0,
    Gravitational = 1,
    MetrePerSecondSquared = 2,
};
KVAR_ENUM_TEXT(AccelerationUnit, NotSupported, Gravitational, MetrePerSecondSquared)

enum class AngularVelocityUnit : std::int32_t {
    NotSupported = 0,
    DegreePerSecond = 1,
    RadianPerSecond = 2,
};
KVAR_ENUM_TEXT(AngularVelocityUnit, NotSupported, DegreePerSecond, RadianPerSecond)

enum class MagneticFieldUnit : std::int32_t { NotSupported = 0, Gauss = 1, MicroTesla = 2 };
KVAR_ENUM_TEXT(MagneticFieldUnit, NotSupported, Gauss, MicroTesla)

enum class OrientationUnit : std::int32_t { NotSupported = 0, Degree = 1, Radian = 2 };
KVAR_ENUM_TEXT(OrientationUnit, NotSupported, Degree, Radian)

// The units of the samples; the text form labels the first one "accel=".
KVAR_PROPERTY(ImuDataUnitProperty, "imu_data_unit_property",
    ((AccelerationUnit, Acceleration, "acceleration", AccelerationUnit::NotSupported),
     (AngularVelocityUnit, AngularVelocity, "angular_velocity", AngularVelocityUnit::NotSupported),
     (MagneticFieldUnit, MagneticField, "magnetic_field", MagneticFieldUnit::NotSupported),
     (OrientationUnit, Orientation, "orientation", OrientationUnit::NotSupported)),
    // "imu_data_unit_property(accel=Gravitational, angular=DegreePerSecond, ...)"
    std::string ToString() const;);
// clang-format on

}  // namespace Quillbex
