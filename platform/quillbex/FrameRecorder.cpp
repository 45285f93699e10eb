/*
 * Records a stream's announced frames into a folder through a RecordingWriter, driven by writes to
 * a property. A start only checks the path and sets the state; the writer is made with the first
 * frame that has channels, so a recording can be running without one. The first failure drops the
 * writer but leaves the recording flagged as running until the stop, which reports it.
 */
#include "platform/quillbex/FrameRecorder.h"

#include <span>

#include "engine/core/SafeDirectory.h"
#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {

FrameRecorder::FrameRecorder(std::string stream, std::function<nlohmann::json()> properties)
    : stream_(std::move(stream)), properties_(std::move(properties)) {}

FrameRecorder::~FrameRecorder() {
    if (writer_) {
        std::string error;
        writer_->Finish(error);  // the stream ends: keep what was recorded
    }
}

void FrameRecorder::AddProperty(PropertyTable& table) {
    table.Add(
        "record_property",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(4)
                .Key("enabled")
                .Bool(recording_)
                .Key("path")
                .String(path_)
                .Key("formats")
                .Map(1)
                .Int(0)
                .String("raw")
                .Key("buffer_num")
                .Int(0);
        },
        [this](const PropertyRequest& value) {
            // A write without "enabled" counts as a stop.
            if (value.Bool("enabled").value_or(false))
                Begin(value.Text("path").value_or(""));
            else
                End();
        });
}

void FrameRecorder::Begin(const std::string& phonePath) {
    if (recording_)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_OPERATION,
                             "the stream is recording into " + path_);
    const auto host = DeviceAccess::HostPath(phonePath);
    // A path ending in a slash has an empty filename, so it names no folder and is refused.
    if (!host || !host->has_parent_path() || host->filename().empty())
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                             "\"" + phonePath + "\" is no phone path under the device root");
    // Refused now rather than at the first frame: a folder that exists (never overwritten) or
    // whose parent is missing or reached through a link.
    std::string error;
    auto parent = Engine::SafeDirectory::Open(host->parent_path().string(), error);
    if (!parent) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, error);
    if (parent->Stat(host->filename().string()).kind != Engine::EntryKind::Missing)
        throw FrameworkError(QUILLBEX_CAUSE_ALREADY_EXISTS, phonePath + " exists already");
    // Set only after the checks have passed, so a refused start leaves the last path readable as
    // it was.
    recording_ = true;
    path_ = phonePath;
    host_ = host->string();
    failure_.clear();
    channels_.clear();
}

void FrameRecorder::Announced(const FrameContent& content) {
    // After a failure later frames are dropped, though recording_ stays true until End.
    if (!recording_ || !failure_.empty() || content.channels.empty()) return;
    std::vector<std::string> channels;
    std::vector<std::span<const std::uint8_t>> data;
    for (const auto& c : content.channels) {
        channels.push_back(c.type);
        // The spans borrow the bytes of content, so they hold only during this call.
        data.emplace_back(c.bytes.data(), c.bytes.size());
    }
    std::string error;
    if (!writer_) {
        channels_ = channels;
        writer_ =
            kvar::device::RecordingWriter::Create(host_, stream_, channels_, properties_(), error);
    } else if (channels != channels_) {
        error = "a frame came with other channels than the first";
    }
    if (writer_ && error.empty() && writer_->Add(content.channels.front().timestampNs, data, error))
        return;
    // Copied before Finish, which takes the same string and could replace the first cause.
    failure_ = error;
    if (writer_) writer_->Finish(error);  // keep the frames recorded so far
    writer_.reset();
}

void FrameRecorder::End() {
    if (!recording_) return;
    std::string error;
    // Without a writer either no frame came, and the stop succeeds with nothing written, or the
    // recording failed earlier.
    if (writer_ && !writer_->Finish(error) && failure_.empty()) failure_ = error;
    writer_.reset();
    // Cleared before the throw, so a new recording can start even when this stop reports a loss.
    recording_ = false;
    if (!failure_.empty())
        throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS,
                             "the recording into " + path_ + " stopped: " + failure_);
}

}  // namespace Platform::Quillbex
