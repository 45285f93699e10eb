/*
 * Writes each calibration and layout record as one line of text for people to read. The texts
 * nest: the calibration property joins its entries, and each entry formats its three parts in
 * turn. Placeholders are numbered by argument position, so a change to a format string must keep
 * its arguments in step.
 */
#include "sdk/quillbex/CalibrationProperties.h"

#include "sdk/quillbex/RecordText.h"

namespace Quillbex {

std::string IntrinsicCalibrationParameter::ToString() const {
    return RecordText::Format("cx={0}, cy={1}, fx={2}, fy={3}, s={4}", cx, cy, fx, fy, s);
}

std::string DistortionCalibrationParameter::ToString() const {
    return RecordText::Format("k=[{0}, {1}, {2}, {3}, {4}, {5}], p=[{6}, {7}]", k1, k2, k3, k4, k5,
                              k6, p1, p2);
}

// Placeholders 0 to 8 are the rotation row by row, and 9 to 11 the translation.
std::string ExtrinsicCalibrationParameter::ToString() const {
    return RecordText::Format(
        "r=[{0}, {1}, {2}], [{3}, {4}, {5}], [{6}, {7}, {8}], t=[{9}, {10}, {11}]", r11, r12, r13,
        r21, r22, r23, r31, r32, r33, t1, t2, t3);
}

std::string CameraCalibrationParameters::ToString() const {
    return RecordText::Format("intrinsic={0}, distortion={1}, extrinsic={2}", Intrinsic, Distortion,
                              Extrinsic);
}

std::string CameraCalibrationProperty::ToString() const {
    return RecordText::Format("{0}({1})", Key(), RecordText::JoinEntries(Parameters));
}

// The label is the field's name, not its wire key "length_mm", so this text cannot stand in for
// the wire form.
std::string BaselineLengthProperty::ToString() const {
    return RecordText::Format("{0}(Length={1})", Key(), Length);
}

std::string DepthProperty::ToString() const {
    return RecordText::Format("{0}(scale={1}, min={2}, max={3})", Key(), Scale, MinRange, MaxRange);
}

std::string ConfidenceProperty::ToString() const {
    return RecordText::Format("{0}({1}x{2}, StrideBytes={3}, PixelFormat={4})", Key(), Width,
                              Height, StrideBytes, PixelFormat);
}

std::string PointCloudProperty::ToString() const {
    return RecordText::Format("{0}({1}x{2}, PixelFormat={3})", Key(), Width, Height, PixelFormat);
}

}  // namespace Quillbex
