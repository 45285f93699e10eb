// Fuzz target of the calibration texts (DeviceProfiles/Calibrations/<group>/<key>): numbers or a
// refusal that says why, never a crash; and what was read is written back by the record's text
// form and read again to the same numbers.
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "sdk/tof/TofCalibration.h"

namespace {

using Vantrix::V0::Tof::CalibrationSettingsProperty;
using Vantrix::V0::Tof::Matrix;
using Vantrix::V0::Tof::TofCalibration;

std::array<float, 20> Numbers(const TofCalibration::Text& t) {
    const auto r = Matrix::MatrixToFloatArray(t.rotation);
    return {t.color.fx, t.color.fy, t.color.cx, t.color.cy, t.depth.fx, t.depth.fy, t.depth.cx,
            t.depth.cy, r[0],       r[1],       r[2],       r[3],       r[4],       r[5],
            r[6],       r[7],       r[8],       t.translation.x, t.translation.y, t.translation.z};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    TofCalibration::Text text;
    try {
        text = TofCalibration::ParseText(input, 1280, 720);
    } catch (const std::invalid_argument& e) {
        if (std::string_view(e.what()).empty()) __builtin_trap();
        return 0;
    }
    if (text.colorWidth <= 0 || text.colorHeight <= 0) __builtin_trap();
    for (float n : Numbers(text))
        if (!std::isfinite(n)) __builtin_trap();

    CalibrationSettingsProperty record;
    record.c = text.color;
    record.d = text.depth;
    record.R = text.rotation;
    record.T = text.translation;
    record.colorWidth = text.colorWidth;
    record.colorHeight = text.colorHeight;
    const TofCalibration::Text again = TofCalibration::ParseText(record.ToString(), 1, 1);
    if (Numbers(again) != Numbers(text) || again.colorWidth != text.colorWidth ||
        again.colorHeight != text.colorHeight)
        __builtin_trap();
    return 0;
}
