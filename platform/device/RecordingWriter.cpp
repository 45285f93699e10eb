/*
 * Builds a recording step by step: Create makes the folder, each Add writes the raw files of one
 * frame and remembers their names and sizes, and Finish turns the remembered entries into the
 * manifest. Frame entries stay in memory as JSON until then. The limits on channels, frames and
 * file sizes are those the reader enforces.
 */
#include "platform/device/RecordingWriter.h"

#include <cstdio>

#include "platform/device/RecordingFormat.h"

namespace kvar::device {

using Engine::SafeDirectory;

std::unique_ptr<RecordingWriter> RecordingWriter::Create(const std::string& path,
                                                         const std::string& stream,
                                                         const std::vector<std::string>& channels,
                                                         const nlohmann::json& properties,
                                                         std::string& error) {
    if (channels.empty() || channels.size() > recording::kMaxChannels) {
        error = path + ": a recording needs 1 to 16 channels";
        return nullptr;
    }
    for (const std::string& c : channels) {
        // The 64 characters match the reader's limit for channel names and keep the file names
        // built in Add short.
        if (!SafeDirectory::IsPlainName(c) || c.size() > 64) {
            error = path + ": channel \"" + c + "\" is not a plain name";
            return nullptr;
        }
    }
    std::unique_ptr<RecordingWriter> w(new RecordingWriter());
    w->dir_ = SafeDirectory::Create(path, error);
    if (!w->dir_) return nullptr;
    w->stream_ = stream;
    w->channels_ = channels;
    // Callers may pass {}, which arrives as a null json; the reader accepts only an object here.
    w->properties_ = properties.is_object() ? properties : nlohmann::json::object();
    return w;
}

bool RecordingWriter::Add(uint64_t timestampNs, const std::vector<std::span<const uint8_t>>& data,
                          std::string& error) {
    const std::string& where = dir_->Path();
    if (finished_) {
        error = where + ": the recording is finished";
        return false;
    }
    if (data.size() != channels_.size()) {
        error = where + ": frame has " + std::to_string(data.size()) + " channels, not " +
                std::to_string(channels_.size());
        return false;
    }
    if (!frames_.empty() && timestampNs < lastTimestamp_) {
        error = where + ": time stamps must not decrease";
        return false;
    }
    if (frames_.size() >= recording::kMaxFrames) {
        error = where + ": too many frames";
        return false;
    }
    // Collected on the side and appended after the last channel is written, so the manifest cannot
    // list a frame whose Add failed halfway.
    nlohmann::json entry = {{"timestamp", timestampNs}, {"channels", nlohmann::json::array()}};
    for (size_t c = 0; c < data.size(); ++c) {
        if (data[c].size() > recording::kMaxFileBytes) {
            error = where + ": channel " + channels_[c] + " is too large";
            return false;
        }
        char name[160];
        // Frame 1 of depth_data becomes 000001.depth_data.raw. Indices end at 999999, so six
        // digits suffice, and the longest name has 6 + 1 + 64 + 4 = 75 characters, well within the
        // buffer.
        std::snprintf(name, sizeof name, "%06zu.%s.raw", frames_.size(), channels_[c].c_str());
        if (!dir_->WriteNew(name, data[c].data(), data[c].size(), error)) return false;
        entry["channels"].push_back({{"file", name}, {"size", data[c].size()}});
    }
    frames_.push_back(std::move(entry));
    lastTimestamp_ = timestampNs;
    return true;
}

bool RecordingWriter::Finish(std::string& error) {
    // A repeated call succeeds without writing the manifest again.
    if (finished_) return true;
    const nlohmann::json manifest = {{"format", recording::kFormatName},
                                     {"version", recording::kFormatVersion},
                                     {"stream", stream_},
                                     {"properties", properties_},
                                     {"channels", channels_},
                                     {"frames", frames_}};
    const std::string text = manifest.dump(1);
    if (!dir_->WriteAtomic(recording::kManifestName, text.data(), text.size(), error)) return false;
    // Set only after the manifest is written, so a failed Finish can be called again.
    finished_ = true;
    return true;
}

}  // namespace kvar::device
