#include "platform/quillbex/ScenePlayerKind.h"

#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

// A recorded JSON value as MessagePack: integers as integers, other numbers as float32.
void WriteJson(const nlohmann::json& value, ReplyWriter& reply) {
    switch (value.type()) {
        case nlohmann::json::value_t::object:
            reply.Map(static_cast<std::uint32_t>(value.size()));
            for (const auto& [k, v] : value.items()) {
                reply.Key(k);
                WriteJson(v, reply);
            }
            break;
        case nlohmann::json::value_t::array:
            reply.Array(static_cast<std::uint32_t>(value.size()));
            for (const auto& v : value) WriteJson(v, reply);
            break;
        case nlohmann::json::value_t::boolean: reply.Bool(value.get<bool>()); break;
        case nlohmann::json::value_t::number_integer: reply.Int(value.get<std::int64_t>()); break;
        case nlohmann::json::value_t::number_unsigned: reply.UInt(value.get<std::uint64_t>()); break;
        case nlohmann::json::value_t::number_float: reply.Float32(static_cast<float>(value.get<double>())); break;
        case nlohmann::json::value_t::string: reply.String(value.get_ref<const std::string&>()); break;
        default: reply.Nil(); break;
    }
}

const std::vector<ScenePlayerKind::Config>& Players() {
    static const std::vector<ScenePlayerKind::Config> players = {
        {"player_slam_stream", "slam", "slam_data", {{"kVantrixSlamCameraPoseSourceKey", "cameraPoseSource"}}},
        {"player_plane_stream", "plane", "plane_data",
         {{"kVantrixPlaneAlgorithmConfigKey", "algorithmConfig"},
          {"kVantrixPlaneAlgorithmConfigsKey", "algorithmConfigs"}}},
        {"player_mesh_stream", "mesh", "mesh_data", {{"kVantrixMeshAlgorithmConfigKey", "algorithmConfig"}}},
    };
    return players;
}

}  // namespace

void ScenePlayerKind::Register(StreamKindRegistry& registry) {
    for (const Config& config : Players())
        registry.Register(std::string(config.key),
                          [&config](std::string_view) { return std::make_unique<ScenePlayerKind>(config); });
}

ScenePlayerKind::ScenePlayerKind(const Config& config)
    : playback_(config.stream, [channel = std::string(config.channel)](const std::vector<std::string>& channels) {
          return channels == std::vector<std::string>{channel};
      }) {
    properties_.Add("play_property", nullptr, [this](const PropertyRequest& value) { playback_.Play(value); });
    OfferRecording(config.stream, [this] { return playback_.Properties(); });
    for (const Answer& answer : config.answers) {
        const std::string property = answer.property;
        properties_.Add(
            answer.key,
            [this, property](const PropertyRequest&, ReplyWriter& reply) {
                const nlohmann::json& recorded = playback_.Properties();
                auto it = recorded.find(property);
                if (it == recorded.end() || !it->is_object())
                    throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "the recording holds no " + property);
                WriteJson(*it, reply);
            },
            [](const PropertyRequest&) {});
    }
}

}  // namespace Platform::Quillbex
