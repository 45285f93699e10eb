#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/device/RecordingWriter.h"
#include "platform/quillbex/FrameContent.h"
#include "platform/quillbex/PropertyTable.h"

namespace Platform::Quillbex {

// Recording of one stream, as the framework does it: the stream's "record_property" (the SDK's
// RecordProperty {enabled, path, formats, buffer_num}). A write with `enabled` set starts a
// recording into the folder `path`, a phone path resolved under the device root, which must not
// exist yet (the folder is made with the first frame, without following links; see
// RecordingWriter); every frame the stream then announces is added to it, with the channels of
// the first; a write with `enabled` cleared finishes it (its manifest.json is written last), as
// does the end of the stream. A recording that could not be added to stops, and the write that
// ends it reports why (DATA_LOSS). Reads give the current state.
//
// Threads: the stream serialises every call into its kind, which owns the recorder.
class FrameRecorder {
public:
    // `stream` names the recording's stream ("tof", "color"); `properties` gives what the
    // player needs, asked with the first frame of a recording.
    FrameRecorder(std::string stream, std::function<nlohmann::json()> properties);
    ~FrameRecorder();

    // Adds "record_property" to the stream's table.
    void AddProperty(PropertyTable& table);
    // A frame the stream announced.
    void Announced(const FrameContent& content);
    // A recording is running (its frames go into a folder).
    bool Recording() const { return recording_; }

private:
    void Begin(const std::string& phonePath);
    void End();

    std::string stream_;
    std::function<nlohmann::json()> properties_;
    bool recording_ = false;
    std::string path_, host_;
    std::unique_ptr<kvar::device::RecordingWriter> writer_;
    std::vector<std::string> channels_;
    std::string failure_;  // why the recording stopped early
};

}  // namespace Platform::Quillbex
