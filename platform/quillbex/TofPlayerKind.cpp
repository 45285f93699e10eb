/*
 * Plays a recorded folder as a stream and answers the camera configuration properties from what
 * was recorded with it. Each read of those properties goes through Recorded, which parses the
 * playback's current properties afresh, so the answers follow the recording being played. The
 * configuration cannot be written here, and the list of configurations has the recorded one as its
 * single entry.
 */
#include "platform/quillbex/TofPlayerKind.h"

#include "engine/core/JsonReader.h"
#include "platform/device/FrameTypes.h"
#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/TofConfigurationRecord.h"

namespace Platform::Quillbex {
namespace {

// Keeps two failures apart: no configuration object gives NOT_FOUND, while one with a bad field
// gives DATA_LOSS with the field's name in the text.
TofConfigurationRecord Recorded(const RecordingPlayback& playback) {
    const nlohmann::json& properties = playback.Properties();
    auto it = properties.find("configuration");
    if (it == properties.end() || !it->is_object())
        throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "the recording holds no camera configuration");
    try {
        return TofConfigurationRecord::FromJson(*it);
    } catch (const Engine::JsonFieldError& e) {
        throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS,
                             std::string("the recording's properties: ") + e.what());
    }
}

}  // namespace

void TofPlayerKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<TofPlayerKind>(); });
}

TofPlayerKind::TofPlayerKind()
    : playback_("tof", [](const std::vector<std::string>& channels) {
          // Holds only for exactly these three names in this order; a list that lacks one or is
          // reordered does not match.
          return channels == std::vector<std::string>{kvar::device::kDepthChannel, kvar::device::kConfidenceChannel,
                                                      kvar::device::kPointCloudChannel};
      }) {
    properties_.Add("play_property", nullptr, [this](const PropertyRequest& value) { playback_.Play(value); });
    OfferRecording("tof", [this] { return playback_.Properties(); });
    properties_.Add("kVantrixTofCamera2CurrentConfigurationKey",
                    [this](const PropertyRequest&, ReplyWriter& reply) { Recorded(playback_).Write(reply); });
    properties_.Add("kVantrixTofCamera2ConfigurationsKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        // Parsed before the reply is begun, so a refusal leaves no half-written map behind.
        const TofConfigurationRecord recorded = Recorded(playback_);
        reply.Map(1).Key("configurations").Array(1);
        recorded.Write(reply);
    });
    properties_.Add("kVantrixTofCamera2IntrinsicParametersKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        Recorded(playback_).WriteIntrinsics(reply);
    });
    // The value is not looked at, so clients that write it to the live stream can write it here
    // without effect.
    properties_.Add("kVantrixTofProcessTargetsKey", nullptr, [](const PropertyRequest&) {});
    properties_.Add("kVantrixTofCamera2SharedStreamsKey", nullptr, [](const PropertyRequest&) {});
}

}  // namespace Platform::Quillbex
