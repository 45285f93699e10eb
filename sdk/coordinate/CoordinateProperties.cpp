/*
 * Converts calibrations between the coordinate stream's record and the ToF one by copying the
 * members that share a name; the calibration text is made by converting to the ToF record first.
 */
#include "sdk/coordinate/CoordinateProperties.h"

#include "sdk/wire/WireMemberCopy.h"

namespace Vantrix::V0::Coordinate {

namespace {

template <class To, class From>
To Converted(const From& from) {
    // Starts from the defaults, so a member without a counterpart in the source keeps its default
    // value.
    To to;
    Wire::CopyWireMembers(from, to);
    return to;
}

}  // namespace

SettingsProperty::SettingsProperty(const Tof::CalibrationSettingsProperty& settings) {
    Wire::CopyWireMembers(settings, *this);
}
SettingsProperty::operator Tof::CalibrationSettingsProperty() const {
    // isCalibrated has no namesake here and stays false.
    return Converted<Tof::CalibrationSettingsProperty>(*this);
}

std::string SettingsProperty::ToString() const {
    return static_cast<Tof::CalibrationSettingsProperty>(*this).ToString();
}

}  // namespace Vantrix::V0::Coordinate
