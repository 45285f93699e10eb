/*
 * Writes a depth-to-colour calibration as 22 comma-separated numbers, in the order in which
 * ParseSettingsString of the stream manager reads them; the depth size and isCalibrated are left
 * out.
 */
#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Tof {

std::string CalibrationSettingsProperty::ToString() const {
    return Quillbex::RecordText::Format(
        "{0},{1},{2},{3},\n{4},{5},{6},{7},\n{8},{9},{10},{11},{12},{13},{14},{15},{16},\n"
        "{17},{18},{19},\n{20},{21}",
        c.fx, c.fy, c.cx, c.cy, d.fx, d.fy, d.cx, d.cy, R.a, R.b, R.c, R.d, R.e, R.f, R.g, R.h, R.i,
        T.x, T.y, T.z, colorWidth, colorHeight);
}

}  // namespace Vantrix::V0::Tof
