#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/SafeDirectory.h"

namespace kvar::device {

// Reads a recording written by RecordingWriter. Open validates everything before use: the
// manifest's format, version, field kinds and counts, time stamps that never decrease, file
// names that are plain names inside the folder (each used once), and that every file exists as
// a regular file (no symbolic link) of exactly the listed size; nothing is followed outside the
// folder. ReadFrame checks the size again. Const operations may run on several threads.
class RecordingReader {
public:
    static std::unique_ptr<RecordingReader> Open(const std::string& path, std::string& error);

    const std::string& Stream() const { return stream_; }
    const nlohmann::json& Properties() const { return properties_; }
    const std::vector<std::string>& Channels() const { return channels_; }
    size_t FrameCount() const { return frames_.size(); }
    uint64_t Timestamp(size_t frame) const { return frames_[frame].timestamp; }
    // Byte size of one channel of a frame, as listed.
    uint64_t ChannelSize(size_t frame, size_t channel) const {
        return frames_[frame].sizes[channel];
    }

    // The channels of frame `frame` (< FrameCount()), in channel order.
    bool ReadFrame(size_t frame, std::vector<std::vector<uint8_t>>& channels,
                   std::string& error) const;

private:
    struct Frame {
        uint64_t timestamp = 0;
        std::vector<std::string> files;
        std::vector<uint64_t> sizes;
    };

    RecordingReader() = default;

    std::unique_ptr<Engine::SafeDirectory> dir_;
    std::string stream_;
    nlohmann::json properties_;
    std::vector<std::string> channels_;
    std::vector<Frame> frames_;
};

}  // namespace kvar::device
