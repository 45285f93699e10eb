#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/device/RecordingReader.h"
#include "platform/quillbex/FrameContent.h"
#include "platform/quillbex/PropertyRequest.h"

namespace Platform::Quillbex {

// What a player stream plays: the recorded folder named by its "play_property"
// ({target_directory, start_offset, count, speed, mode: {repeat}}), a phone path resolved under
// the device root (DeviceAccess). The recording is opened without following any symbolic link
// and validated whole before use (RecordingReader); its stream name and channels must be the
// player's. Frames come in recorded order from start_offset, count of them (0: all to the
// end), again from start_offset when repeating; time stamps keep increasing across repeats.
class RecordingPlayback {
public:
    using ChannelCheck = std::function<bool(const std::vector<std::string>& channels)>;
    // The recording's stream name ("tof", "color") and which channel types (in order) it may
    // have.
    RecordingPlayback(std::string stream, ChannelCheck channels);

    // Applies a play_property; refuses (FrameworkError) a path that cannot be resolved, a
    // recording that cannot be opened or is another stream's, and offsets outside it.
    void Play(const PropertyRequest& value);
    bool Loaded() const { return reader_ != nullptr; }
    // The recording's properties; refused (NotFound) while none is loaded.
    const nlohmann::json& Properties() const;
    // The next frame; refused (skipped) when nothing is loaded or the playback is over.
    FrameContent Next();
    // Time between recorded frames (the mean step), else 1 / fallbackRate.
    std::uint64_t FramePeriodNs(double fallbackRate) const;

private:
    std::string stream_;
    ChannelCheck channelsOk_;
    std::unique_ptr<kvar::device::RecordingReader> reader_;
    std::size_t first_ = 0, count_ = 0;
    bool repeat_ = false;
    std::uint64_t played_ = 0;
};

}  // namespace Platform::Quillbex
