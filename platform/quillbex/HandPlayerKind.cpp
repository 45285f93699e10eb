#include "platform/quillbex/HandPlayerKind.h"

#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/HandStreamKind.h"

namespace Platform::Quillbex {

void HandPlayerKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<HandPlayerKind>(); });
}

HandPlayerKind::HandPlayerKind()
    : playback_("hand", [](const std::vector<std::string>& channels) {
          return channels == std::vector<std::string>{HandStreamKind::Channel};
      }) {
    properties_.Add("play_property", nullptr, [this](const PropertyRequest& value) { playback_.Play(value); });
    OfferRecording("hand", [this] { return playback_.Properties(); });
    properties_.Add(
        "kVantrixHandRecognizeConfigKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            const nlohmann::json& properties = playback_.Properties();
            auto it = properties.find("configuration");
            if (it == properties.end() || !it->is_object())
                throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "the recording holds no hand configuration");
            HandRecognizeConfig config;
            auto number = [&](const char* key, auto& field) {
                auto v = it->find(key);
                if (v == it->end()) return;
                if (!v->is_number())
                    throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS, std::string("configuration: ") + key + ": is not a number");
                field = v->get<std::remove_reference_t<decltype(field)>>();
            };
            number("processMode", config.processMode);
            number("processLevel", config.processLevel);
            number("imageWidth", config.imageWidth);
            number("imageHeight", config.imageHeight);
            number("horizontalFovDeg", config.horizontalFovDeg);
            number("verticalFovDeg", config.verticalFovDeg);
            number("recogMode", config.recogMode);
            config.Write(reply);
        },
        [](const PropertyRequest&) {});
    properties_.Add("kVantrixHandCameraOrientationKey", nullptr, [](const PropertyRequest&) {});
}

}  // namespace Platform::Quillbex
