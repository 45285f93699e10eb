/*
 * Puts a fault into one line of log text: its kind, the streams it hits, then how its frames are
 * picked. The selectors are tested in the same order as in FrameSchedule::Selects, so the text
 * names the one that takes effect.
 */
#include "platform/device/FaultText.h"

#include <cstdio>

namespace kvar::device {
namespace {

std::string Number(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The last two digits are looked at first because 11, 12 and 13 take "th": 111 becomes 111th,
// while 101 becomes 101st.
std::string Ordinal(int64_t n) {
    const int64_t tens = n % 100, ones = n % 10;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : ones == 1              ? "st"
                         : ones == 2              ? "nd"
                         : ones == 3              ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

std::string Streams(const std::vector<StreamKind>& streams) {
    // Indexed by the enum's value, so the names must stay in the order of StreamKind.
    static constexpr const char* kNames[] = {"tof", "color", "hand"};
    std::string out;
    for (StreamKind s : streams)
        out += (out.empty() ? "" : " and ") + std::string(kNames[static_cast<int>(s)]);
    return out + (streams.size() > 1 ? " streams" : " stream");
}

}  // namespace

std::string DescribeFault(const Fault& f) {
    std::string text =
        f.kind == FaultKind::Stall  ? "stall"
        : f.kind == FaultKind::Drop ? "drop"
        : f.width > 0 ? "wrong size " + std::to_string(f.width) + "x" + std::to_string(f.height)
                      : std::string("wrong size (half the stream's)");
    text += " of the " + Streams(f.streams);
    if (!f.frames.empty()) {
        text += f.frames.size() == 1 ? " on frame " : " on frames ";
        // Long lists are cut after eight numbers: ten frames print the first eight, then "and 2
        // more".
        for (std::size_t i = 0; i < f.frames.size() && i < 8; ++i)
            text += (i ? ", " : "") + std::to_string(f.frames[i]);
        if (f.frames.size() > 8) text += " and " + std::to_string(f.frames.size() - 8) + " more";
    } else if (f.start >= 0) {
        text += " from " + Number(f.start) + " s for " + Number(f.duration) + " s";
    } else if (f.every > 0) {
        text += " on every " + Ordinal(f.every) + " frame";
        if (f.offset) text += " (offset " + std::to_string(f.offset) + ")";
    } else {
        text += " on a frame with probability " + Number(f.probability);
    }
    return text;
}

}  // namespace kvar::device
