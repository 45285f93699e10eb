/*
 * Gives the raw channel to the base and keeps ToArray's bytes.
 */
#include "sdk/color/ColorData.h"

namespace Vantrix::V0::Color {

ColorData::ColorData(const Quillbex::RawData& rawData)
    : ChannelData(rawData), data_(rawData.ToArray()) {}

}  // namespace Vantrix::V0::Color
