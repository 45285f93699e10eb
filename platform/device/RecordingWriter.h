#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

#include "engine/core/SafeDirectory.h"

namespace kvar::device {

// Writes a recording: a new folder with one raw file per frame and channel and a manifest.json
// that lists them (format in platform/device/README.md). The manifest is written last, under a
// temporary name renamed into place, so a folder without one is an unfinished recording. Not
// thread-safe; every failure returns false with a message.
class RecordingWriter {
public:
    // Creates `path` (which must not exist). `stream` names the stream kind ("tof", "color",
    // ...), `channels` the raw-data types of every frame in order, `properties` whatever the
    // player needs (configuration, resolution, format).
    static std::unique_ptr<RecordingWriter> Create(const std::string& path,
                                                   const std::string& stream,
                                                   const std::vector<std::string>& channels,
                                                   const nlohmann::json& properties,
                                                   std::string& error);

    // Appends a frame: one buffer per channel; time stamps must not decrease.
    bool Add(uint64_t timestampNs, const std::vector<std::span<const uint8_t>>& channels,
             std::string& error);
    // Writes the manifest; no frame can be added afterwards.
    bool Finish(std::string& error);

    size_t FrameCount() const { return frames_.size(); }

private:
    RecordingWriter() = default;

    std::unique_ptr<Engine::SafeDirectory> dir_;
    std::string stream_;
    std::vector<std::string> channels_;
    nlohmann::json properties_;
    nlohmann::json frames_ = nlohmann::json::array();
    uint64_t lastTimestamp_ = 0;
    bool finished_ = false;
};

}  // namespace kvar::device
