#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Android {

// Joins MP4 files one after the other into one MP4 (FFmpeg's demuxers and muxer; the packets
// are copied, not re-encoded). Every input must hold the same streams (count and codecs) as
// the first. The joined file is made in memory and returned whole, so the caller writes it
// through its own safe write. Any thread; no state.
class Mp4Concat {
public:
    // Each later input's timestamps follow the end of the one before. nullopt with the reason
    // in `error` (naming the input) for no input, an unreadable or non-MP4 input, or a stream
    // mismatch.
    static std::optional<std::string> Join(const std::vector<std::filesystem::path>& inputs,
                                           std::string& error);
};

}  // namespace Platform::Android
