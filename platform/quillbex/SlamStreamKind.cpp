#include "platform/quillbex/SlamStreamKind.h"

#include <chrono>
#include <cstring>

#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

kvar::device::SlamTrack MakeTrack(const SceneDepthSource& depth) {
    const auto& device = depth.Device();
    const auto& configuration = depth.Configuration();
    kvar::device::RigidPose mount;
    device.Model().MountOf(configuration.cameraId, false, mount);
    return kvar::device::SlamTrack(device.GetWorld(), mount, configuration.intrinsics, configuration.width,
                                   configuration.height, device.Seed());
}

}  // namespace

void SlamStreamKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<SlamStreamKind>(); });
}

SlamStreamKind::SlamStreamKind() : depth_(DeviceAccess::Device()), track_(MakeTrack(depth_)) {
    properties_.Add(
        "kVantrixSlamCameraPoseSourceKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(1).Key("cameraPoseSource").UInt(cameraPoseSource_);
        },
        [this](const PropertyRequest& value) {
            const std::int64_t source = value.Int("cameraPoseSource").value_or(0);
            if (source < 0 || source > 255)
                throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "cameraPoseSource " + std::to_string(source));
            cameraPoseSource_ = static_cast<std::uint8_t>(source);
        });
    properties_.Add(
        "kVantrixSlamDepthResolutionKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(3)
                .Key("matchToColor").Bool(matchToColor_)
                .Key("depthWidth").Int(depthWidth_)
                .Key("depthHeight").Int(depthHeight_);
        },
        [this](const PropertyRequest& value) {
            const std::int64_t w = value.Int("depthWidth").value_or(0), h = value.Int("depthHeight").value_or(0);
            if (!kvar::device::IsStreamSize(static_cast<int>(std::clamp<std::int64_t>(w, 0, 1 << 20)),
                                            static_cast<int>(std::clamp<std::int64_t>(h, 0, 1 << 20))))
                throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "no depth resolution " + std::to_string(w) + "x" +
                                                                      std::to_string(h));
            matchToColor_ = value.Bool("matchToColor").value_or(false);
            depthWidth_ = static_cast<std::int32_t>(w);
            depthHeight_ = static_cast<std::int32_t>(h);
        });
    AddPath("kVantrixSlamVocabularyFileKey", "filePath", vocabulary_);
    AddPath("kVantrixSlamSaveMapKey", "filePath", saveMap_);
    AddPath("kVantrixSlamLoadMapKey", "filePath", loadMap_);
    AddPath("kVantrixSlamSaveFrameKey", "savePath", saveFrame_);
    properties_.Add("kVantrixSlamProcessingTimeKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        reply.Map(4)
            .Key("slamProcessTime").Float32(processMs_)
            .Key("dataCollectionTime").Float32(0.0f)
            .Key("dataProcessingTime").Float32(processMs_)
            .Key("vantrixWaitTime").Float32(0.0f);
    });
    OfferRecording("slam", [this] {
        return nlohmann::json{{"cameraPoseSource", {{"cameraPoseSource", cameraPoseSource_}}}};
    });
}

void SlamStreamKind::AddPath(const char* key, const char* field, std::string& value) {
    properties_.Add(
        key, [field, &value](const PropertyRequest&, ReplyWriter& reply) { reply.Map(1).Key(field).String(value); },
        [field, &value](const PropertyRequest& request) { value = request.Text(field).value_or(""); });
}

std::vector<std::uint8_t> SlamStreamKind::Record(const kvar::device::SlamSample& s) {
    const float values[7] = {static_cast<float>(s.position.x), static_cast<float>(s.position.y),
                             static_cast<float>(s.position.z), static_cast<float>(s.qx),
                             static_cast<float>(s.qy), static_cast<float>(s.qz),
                             static_cast<float>(s.qw)};
    std::vector<std::uint8_t> bytes(29);
    std::memcpy(bytes.data(), values, sizeof(values));
    bytes[28] = static_cast<std::uint8_t>(s.status);
    return bytes;
}

FrameContent SlamStreamKind::ProduceFrame(const FrameRequest& request) {
    const auto begin = std::chrono::steady_clock::now();
    const auto n = static_cast<std::int64_t>(request.sequenceNumber);
    const std::int64_t t = depth_.TimestampOf(n);
    const kvar::device::SlamSample sample = track_.At(t, depth_.Delivered(n));
    processMs_ = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - begin).count();
    FrameContent content;
    content.channels.push_back({0, Channel, Record(sample), static_cast<std::uint64_t>(t)});
    return content;
}

}  // namespace Platform::Quillbex
