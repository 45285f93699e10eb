#include "platform/quillbex/ColorPlayerKind.h"

#include <array>

#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

constexpr std::array<const char*, 4> kFormats = {"YUV420", "BGRA", "BGR", "RGB"};
constexpr std::array<const char*, 4> kChannelTypes = {"NV21", "BGRA", "BGR", "RGB"};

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
          if (channels.size() != 1) return false;
          for (const char* type : kChannelTypes)
              if (channels[0] == type) return true;
          return false;
      }) {
    properties_.Add("play_property", nullptr, [this](const PropertyRequest& value) { playback_.Play(value); });
    properties_.Add("kVantrixColorResolutionKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        const nlohmann::json& r = Recorded(playback_, "resolution");
        try {
            reply.Map(4)
                .Key("width").Int(r.at("width").get<std::int32_t>())
                .Key("height").Int(r.at("height").get<std::int32_t>())
                .Key("cameraId").String(r.value("cameraId", std::string("0")))
                .Key("lensFacing").Int(r.value("lensFacing", 1));
        } catch (const nlohmann::json::exception& e) {
            throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS, std::string("the recorded resolution: ") + e.what());
        }
    });
    properties_.Add("kVantrixColorFormatConvertKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        const nlohmann::json& f = Recorded(playback_, "format");
        for (std::size_t i = 0; i < kFormats.size(); ++i) {
            if (f.is_string() && f.get<std::string>() == kFormats[i]) {
                reply.Map(1).Key("format").UInt(i);
                return;
            }
        }
        throw FrameworkError(QUILLBEX_CAUSE_DATA_LOSS, "the recorded format is none of YUV420, BGRA, BGR, RGB");
    });
    properties_.Add("kVantrixColorSharedStreamsKey", nullptr, [](const PropertyRequest&) {});
}

}  // namespace Platform::Quillbex
