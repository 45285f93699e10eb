#pragma once

#include <cstdint>

namespace Vantrix::V0::Color {

// The channels of a colour frame, by position: the picture is the first one.
enum class ChannelIds : std::int32_t { Color = 0 };

}  // namespace Vantrix::V0::Color
