#pragma once

#include <cstdint>
#include <string_view>

// The mark classes the drawn-mark network scores, in the order of its outputs; the output after
// the last mark stands for no mark (None).
namespace Vantrix::V0::MarkRecog {

enum class ChannelIds : std::int32_t {
    Circle = 0,
    Triangle = 1,
    ReverseTriangle = 2,
    Eight = 3,
    Star = 4,
    Heart = 5,
    None = 999,
};

// Marks the network knows; its outputs are these plus the no-mark score.
inline constexpr int MarkCount = 6;
inline constexpr int OutputCount = MarkCount + 1;

// The mark recognition assembly's version, returned by the manager's Version.
inline constexpr std::string_view ComponentVersion = "2.0.0";

// The member name ("Circle", "None"); "Mark N" for a number outside the enumeration.
std::string_view MarkName(ChannelIds mark);
// The class of an output index: the marks by position, None for the no-mark output and beyond.
ChannelIds MarkOfIndex(int index);

}  // namespace Vantrix::V0::MarkRecog
