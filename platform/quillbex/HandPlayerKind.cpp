/*
 * Plays a recorded hand folder back as a live stream and answers configuration reads from the
 * recording's own properties. A write to "play_property" hands the folder to playback_, from which
 * frames, pace and properties then come. The configuration is looked up and checked again on each
 * read, so it follows whatever recording is playing. Writes to the two recogniser keys are
 * accepted and dropped.
 */
#include "platform/quillbex/HandPlayerKind.h"

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/HandStreamKind.h"

namespace Platform::Quillbex {

void HandPlayerKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<HandPlayerKind>(); });
}

HandPlayerKind::HandPlayerKind()
    : playback_("hand", [](const std::vector<std::string>& channels) {
          // Holds just for a list of exactly one channel, "hand_data"; an additional channel makes
          // it false.
          return channels == std::vector<std::string>{HandStreamKind::Channel};
      }) {
    properties_.Add("play_property", nullptr, [this](const PropertyRequest& value) { playback_.Play(value); });
    // Recording a playing stream passes on the source recording's properties, so its configuration
    // survives into the new one.
    OfferRecording("hand", [this] { return playback_.Properties(); });
    properties_.Add(
        "kVantrixHandRecognizeConfigKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            const nlohmann::json& properties = playback_.Properties();
            auto it = properties.find("configuration");
            if (it == properties.end() || !it->is_object())
                throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "the recording holds no hand configuration");
            HandRecognizeConfig config;
            // Recorded numbers are checked before they are converted: a value out of its field's
            // range is a damaged recording, never a wrapped or undefined conversion.
            auto number = [&](const char* key, auto& field) {
                using Field = std::remove_reference_t<decltype(field)>;
                // A missing key leaves the field at its struct default.
                auto v = it->find(key);
                if (v == it->end()) return;
                auto refuse = [&](const char* why) {
                    throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS, std::string("configuration: ") + key + ": " + why);
                };
                if constexpr (std::is_floating_point_v<Field>) {
                    if (!v->is_number()) refuse("is not a number");
                    const double d = v->get<double>();
                    // The finiteness test is needed because NaN compares false with both bounds
                    // and would pass them.
                    if (!std::isfinite(d) || d < 0 || d > 360) refuse("is out of range");
                    field = d;
                } else {
                    if (!v->is_number_integer()) refuse("is not a whole number");
                    // Unsigned values above 100000 become -1 before any signed conversion, so both
                    // 100001 and 18446744073709551615 fail the next check.
                    const std::int64_t n = v->is_number_unsigned() && v->get<std::uint64_t>() > 100000
                                               ? -1
                                               : v->get<std::int64_t>();
                    if (n < 0 || n > 100000) refuse("is out of range");
                    // At most 100000 here, so the 32-bit picture sizes take it without loss.
                    field = static_cast<Field>(n);
                }
            };
            // Seven of the 15 entries come from the recording; the rest are answered with
            // defaults, such as 1 for regionThreads.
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
