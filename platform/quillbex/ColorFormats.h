#pragma once

#include <array>

namespace Platform::Quillbex {

// The colour stream's formats, by their number on the wire (kVantrixColorFormatConvertKey):
// the names a recording's "format" holds, and the raw data type of the frames' channel.
inline constexpr std::array<const char*, 4> kColorFormatNames = {"YUV420", "BGRA", "BGR", "RGB"};
inline constexpr std::array<const char*, 4> kColorChannelTypes = {"NV21", "BGRA", "BGR", "RGB"};

}  // namespace Platform::Quillbex
