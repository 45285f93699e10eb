/*
 * Answers the colour stream's properties from a recording instead of a camera. Writing
 * "play_property" hands the request to playback_, and the resolution and format readers then look
 * up what that recording's properties hold. Values from the recording are checked on each read,
 * and a bad one is reported as data loss.
 */
#include "platform/quillbex/ColorPlayerKind.h"

#include <climits>

#include "engine/core/JsonReader.h"
#include "platform/quillbex/ColorFormats.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

// Looks up one recorded property. Before a recording is played there is nothing to find, so the
// reader gets NOT_FOUND, which keeps this case apart from the DATA_LOSS of a malformed value.
const nlohmann::json& Recorded(const RecordingPlayback& playback, const char* name) {
    const nlohmann::json& properties = playback.Properties();
    auto it = properties.find(name);
    if (it == properties.end()) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, std::string("the recording holds no ") + name);
    return *it;
}

}  // namespace

void ColorPlayerKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<ColorPlayerKind>(); });
}

ColorPlayerKind::ColorPlayerKind()
    : playback_("color", [](const std::vector<std::string>& channels) {
          // A colour recording has exactly one channel. Its type is compared with the channel
          // names, so "NV21" is accepted here while "YUV420" is not.
          if (channels.size() != 1) return false;
          for (const char* type : kColorChannelTypes)
              if (channels[0] == type) return true;
          return false;
      }) {
    // The empty read handler makes this property write-only.
    properties_.Add("play_property", nullptr, [this](const PropertyRequest& value) { playback_.Play(value); });
    OfferRecording("color", [this] { return playback_.Properties(); });
    properties_.Add("kVantrixColorResolutionKey", [this](const PropertyRequest&,
                                                         ReplyWriter& reply) {
        try {
            // A recording's file: every value is checked, a bad one named with its field.
            const Engine::JsonReader r(Recorded(playback_, "resolution"), "resolution");
            // Width and height must be present and at least 1. The other two may be missing and
            // then read as camera "0" and lens facing 1.
            reply.Map(4)
                .Key("width")
                .Int(r.Field("width").Integer(1, INT32_MAX))
                .Key("height")
                .Int(r.Field("height").Integer(1, INT32_MAX))
                .Key("cameraId")
                .String(r.StringOr("cameraId", "0"))
                .Key("lensFacing")
                .Int(r.Has("lensFacing") ? r.Field("lensFacing").Integer(INT32_MIN, INT32_MAX) : 1);
        } catch (const Engine::JsonFieldError& e) {
            // Turns the reader's field error into the framework's own kind. The NOT_FOUND from
            // Recorded is no JsonFieldError and passes through unchanged.
            throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS,
                                 std::string("the recording's properties: ") + e.what());
        }
    });
    properties_.Add("kVantrixColorFormatConvertKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        const nlohmann::json& f = Recorded(playback_, "format");
        // The position in the table is the number sent, so "BGR" answers 2. A value that is not a
        // string matches no entry and ends in the error below.
        for (std::size_t i = 0; i < kColorFormatNames.size(); ++i) {
            if (f.is_string() && f.get<std::string>() == kColorFormatNames[i]) {
                reply.Map(1).Key("format").UInt(i);
                return;
            }
        }
        throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS, "the recorded format is none of YUV420, BGRA, BGR, RGB");
    });
    // Writes are accepted without any effect.
    properties_.Add("kVantrixColorSharedStreamsKey", nullptr, [](const PropertyRequest&) {});
}

}  // namespace Platform::Quillbex
