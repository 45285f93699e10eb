#include "platform/quillbex/RecordingPlayback.h"

#include <cmath>

#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {

RecordingPlayback::RecordingPlayback(std::string stream, ChannelCheck channels)
    : stream_(std::move(stream)), channelsOk_(std::move(channels)) {}

void RecordingPlayback::Play(const PropertyRequest& value) {
    const std::string folder = value.Text("target_directory").value_or("");
    const auto host = DeviceAccess::HostPath(folder);
    if (!host)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                             "\"" + folder + "\" is no phone path under the device root");
    std::string error;
    auto reader = kvar::device::RecordingReader::Open(host->string(), error);
    if (!reader) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, error);
    if (reader->Stream() != stream_)
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                             "\"" + folder + "\" holds a " + reader->Stream() + " recording, not " + stream_);
    if (!channelsOk_(reader->Channels()))
        throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "\"" + folder + "\" has other channels");
    if (reader->FrameCount() == 0) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "\"" + folder + "\" has no frame");
    const std::int64_t offset = value.Int("start_offset").value_or(0);
    const std::int64_t count = value.Int("count").value_or(0);
    const auto frames = static_cast<std::int64_t>(reader->FrameCount());
    if (offset < 0 || offset >= frames || count < 0)
        throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "start_offset " + std::to_string(offset) + ", count " +
                                                              std::to_string(count) + " of " + std::to_string(frames) +
                                                              " frames");
    bool repeat = false;
    if (const msgpack::object* mode = value.Find("mode"); mode && mode->type == msgpack::type::MAP)
        repeat = PropertyRequest(*mode).Bool("repeat").value_or(false);
    first_ = static_cast<std::size_t>(offset);
    count_ = static_cast<std::size_t>(count == 0 || offset + count > frames ? frames - offset : count);
    repeat_ = repeat;
    played_ = 0;
    reader_ = std::move(reader);
}

const nlohmann::json& RecordingPlayback::Properties() const {
    if (!reader_) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no recording is being played");
    return reader_->Properties();
}

FrameContent RecordingPlayback::Next() {
    if (!reader_) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no recording is being played");
    if (!repeat_ && played_ >= count_) throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "the recording is over");
    const std::uint64_t round = played_ / count_;
    const std::size_t frame = first_ + static_cast<std::size_t>(played_ % count_);
    ++played_;
    std::vector<std::vector<std::uint8_t>> channels;
    std::string error;
    if (!reader_->ReadFrame(frame, channels, error)) throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS, error);
    // Repeats go on in time: each round starts one frame step after the previous one ended.
    const std::uint64_t span = reader_->Timestamp(first_ + count_ - 1) - reader_->Timestamp(first_) +
                               FramePeriodNs(30.0);
    const std::uint64_t stamp = reader_->Timestamp(frame) + round * span;
    FrameContent content;
    for (std::size_t i = 0; i < channels.size(); ++i)
        content.channels.push_back(
            {static_cast<std::uint32_t>(i), reader_->Channels()[i], std::move(channels[i]), stamp});
    return content;
}

std::uint64_t RecordingPlayback::FramePeriodNs(double fallbackRate) const {
    if (reader_ && count_ > 1) {
        const std::uint64_t span = reader_->Timestamp(first_ + count_ - 1) - reader_->Timestamp(first_);
        if (span > 0) return span / (count_ - 1);
    }
    return static_cast<std::uint64_t>(std::llround(1e9 / fallbackRate));
}

}  // namespace Platform::Quillbex
