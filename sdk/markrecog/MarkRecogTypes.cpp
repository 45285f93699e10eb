/*
 * Maps a mark to its printable name and a network output index to its mark, without any state.
 */
#include "sdk/markrecog/MarkRecogTypes.h"

namespace Vantrix::V0::MarkRecog {

std::string_view MarkName(ChannelIds mark) {
    switch (mark) {
        case ChannelIds::Circle: return "Circle";
        case ChannelIds::Triangle: return "Triangle";
        case ChannelIds::ReverseTriangle: return "ReverseTriangle";
        case ChannelIds::Eight: return "Eight";
        case ChannelIds::Star: return "Star";
        case ChannelIds::Heart: return "Heart";
        case ChannelIds::None: return "None";
    }
    return "Mark";
}

ChannelIds MarkOfIndex(int index) {
    // Index 5 gives Heart, while -1 and 6, the no-mark output, give None. None is 999, so a plain
    // cast of 6 would not yield it.
    return index >= 0 && index < MarkCount ? static_cast<ChannelIds>(index) : ChannelIds::None;
}

}  // namespace Vantrix::V0::MarkRecog
