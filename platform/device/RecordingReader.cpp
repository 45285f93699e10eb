/*
 * Loads a recording folder in two stages. Open parses the manifest into stream, properties,
 * channels and frames while comparing it with the files on disk, and ReadFrame later loads the
 * bytes of one frame on request. Both work through the SafeDirectory opened first, which stays
 * owned by the reader for its whole life. Field errors travel as JsonFieldError and end in Open as
 * a null result with a message, so a partly filled reader never reaches the caller.
 */
#include "platform/device/RecordingReader.h"

#include <set>

#include "engine/core/JsonDocument.h"
#include "engine/core/JsonReader.h"
#include "platform/device/RecordingFormat.h"

namespace kvar::device {

using Engine::JsonFieldError;
using Engine::JsonReader;
using Engine::SafeDirectory;

std::unique_ptr<RecordingReader> RecordingReader::Open(const std::string& path,
                                                       std::string& error) {
    std::unique_ptr<RecordingReader> r(new RecordingReader());
    r->dir_ = SafeDirectory::Open(path, error);
    if (!r->dir_) return nullptr;
    std::string text;
    if (!r->dir_->Read(recording::kManifestName, recording::kMaxManifestBytes, text, error)) {
        return nullptr;
    }
    const std::string where = path + "/" + recording::kManifestName;
    Engine::FileError parseError;
    const auto parsed = Engine::JsonDocument::Parse(text, where, parseError);
    if (!parsed) {
        error = parseError.Message();
        return nullptr;
    }
    const nlohmann::json& doc = *parsed;
    try {
        const JsonReader root(doc, "");
        // The list names the keys that may appear, so properties belongs in it although it is
        // optional below.
        root.ExpectObject({"format", "version", "stream", "properties", "channels", "frames"});
        if (root.Field("format").String() != recording::kFormatName) {
            root.Field("format").Fail(std::string("must be \"") + recording::kFormatName + "\"");
        }
        // Equal lower and upper bounds let only the current version through.
        root.Field("version").Integer(recording::kFormatVersion, recording::kFormatVersion);
        r->stream_ = root.Field("stream").String(64);
        if (auto p = root.Optional("properties")) {
            if (!p->IsObject()) p->Fail("must be an object");
            r->properties_ = p->Raw();
        } else {
            // A default-constructed json would be null; an empty object keeps Properties() an
            // object in both cases.
            r->properties_ = nlohmann::json::object();
        }
        const JsonReader channels = root.Field("channels");
        for (size_t c = 0, n = channels.ArraySize(1, recording::kMaxChannels); c < n; ++c) {
            const std::string name = channels.Element(c).String(64);
            if (!SafeDirectory::IsPlainName(name)) channels.Element(c).Fail("is not a plain name");
            r->channels_.push_back(name);
        }
        const JsonReader frames = root.Field("frames");
        // Spans all frames and channels, so two frames cannot share a file even when their bytes
        // are equal.
        std::set<std::string> used;
        const size_t count = frames.ArraySize(0, recording::kMaxFrames);
        r->frames_.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            const JsonReader f = frames.Element(i);
            f.ExpectObject({"timestamp", "channels"});
            Frame frame;
            frame.timestamp = f.Field("timestamp").Unsigned();
            // Equal time stamps pass: 10, 20, 20 is accepted, while 10, 20, 19 fails at the third
            // frame. The test on i keeps back() off an empty vector.
            if (i > 0 && frame.timestamp < r->frames_.back().timestamp) {
                f.Field("timestamp").Fail("must not be earlier than the previous frame's");
            }
            const JsonReader files = f.Field("channels");
            // Called for its check alone: exactly one entry per channel, so that files[c] and
            // sizes[c] belong to channels_[c].
            files.ArraySize(r->channels_.size(), r->channels_.size());
            for (size_t c = 0; c < r->channels_.size(); ++c) {
                const JsonReader entry = files.Element(c);
                entry.ExpectObject({"file", "size"});
                const std::string file = entry.Field("file").String(128);
                if (!SafeDirectory::IsPlainName(file) || file == recording::kManifestName) {
                    entry.Field("file").Fail("must be a plain file name inside the folder");
                }
                if (!used.insert(file).second) entry.Field("file").Fail("is listed twice");
                const uint64_t size = entry.Field("size").Unsigned();
                // This cap also bounds later reads, because ReadFrame passes the listed size as
                // its read limit.
                if (size > recording::kMaxFileBytes) entry.Field("size").Fail("is too large");
                uint64_t actual = 0;
                std::string why;
                if (!r->dir_->FileSize(file, actual, why)) entry.Field("file").Fail(why);
                if (actual != size) {
                    entry.Field("size").Fail("is " + std::to_string(size) + " but the file holds " +
                                             std::to_string(actual) + " bytes");
                }
                frame.files.push_back(file);
                frame.sizes.push_back(size);
            }
            r->frames_.push_back(std::move(frame));
        }
    } catch (const JsonFieldError& e) {
        error = where + ": " + e.what();
        return nullptr;
    }
    return r;
}

bool RecordingReader::ReadFrame(size_t frame, std::vector<std::vector<uint8_t>>& channels,
                                std::string& error) const {
    if (frame >= frames_.size()) {
        error = dir_->Path() + ": no frame " + std::to_string(frame);
        return false;
    }
    const Frame& f = frames_[frame];
    // When a later channel fails, earlier entries already hold this frame's bytes, so the output
    // counts only if the call returns true.
    channels.resize(f.files.size());
    for (size_t c = 0; c < f.files.size(); ++c) {
        if (!dir_->Read(f.files[c], f.sizes[c], channels[c], error)) return false;
        // Catches a file that has shrunk since Open, which the read limit alone would let through.
        if (channels[c].size() != f.sizes[c]) {
            error = dir_->Path() + "/" + f.files[c] + ": holds " +
                    std::to_string(channels[c].size()) + " bytes, not " +
                    std::to_string(f.sizes[c]);
            return false;
        }
    }
    return true;
}

}  // namespace kvar::device
