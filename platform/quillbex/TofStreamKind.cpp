/*
 * Produces depth, confidence and point cloud frames either from a renderer over the phone model or
 * from a callback that an outside source registered. Writing a configuration chooses between them:
 * a listed uid goes through Select and is rendered, a special uid clears currentIsModel_ and
 * leaves frames to the function stream. ProduceFrame branches on that flag. The renderer is
 * created by the first frame that needs it and dropped when another configuration is chosen. Start
 * and Stop report the stream to TofFeed, once per run, for the streams computed from ToF frames.
 */
#include "platform/quillbex/TofStreamKind.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/device/FrameTypes.h"
#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/TofFeed.h"

namespace Platform::Quillbex {
namespace {

// The one special uid for which ProduceFrame calls the outside source. The other two can be made
// current, but asking them for a frame is refused.
constexpr std::int32_t kExternalFunction = -9997;
constexpr const char* kPointCloudFormat = "point_cloud_xyz16u";

// Covers exactly -9999, -9998 and -9997, which may become current without being in the model's
// list.
bool IsSpecial(std::int32_t uid) { return uid >= -9999 && uid <= -9997; }

// The frame an outside source's callback fills: (time stamp out, width x height int16 samples).
using FunctionStreamCallback = bool (*)(std::int64_t* timestamp, void* samples);

ChannelContent Channel(std::uint32_t id, const char* type, std::vector<std::uint8_t> bytes,
                       std::uint64_t timestampNs) {
    return {id, type, std::move(bytes), timestampNs};
}

}  // namespace

void TofStreamKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<TofStreamKind>(); });
}

TofStreamKind::TofStreamKind() : device_(DeviceAccess::Device()) {
    const kvar::device::PhoneModel& model = device_->Model();
    for (const auto& c : model.TofConfigurations()) configurations_.push_back(TofConfigurationRecord::From(c));
    if (!configurations_.empty()) {
        const auto* def = model.FindConfiguration(model.DefaultConfigurationUid());
        // If the model's default uid matches no configuration, the first listed one stands in.
        default_ = def ? TofConfigurationRecord::From(*def) : configurations_.front();
        Select(default_);
    } else {
        // No camera of its own: nothing renders until an outside source is chosen.
        currentIsModel_ = false;
    }

    properties_.Add(
        "kVantrixTofCamera2CurrentConfigurationKey",
        [this](const PropertyRequest&, ReplyWriter& reply) { current_.Write(reply); },
        [this](const PropertyRequest& value) {
            if (!value.IsMap()) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "a configuration must be a map");
            TofConfigurationRecord record = TofConfigurationRecord::From(value);
            if (IsSpecial(record.uid)) {
                // A special configuration is kept as the client sent it, size and intrinsics
                // included, because the model has no entry to take them from.
                current_ = record;
                currentIsModel_ = false;
                renderer_.reset();
                return;
            }
            // For a camera of the model only the uid counts: any size, rate or intrinsics sent
            // along are replaced by those of the listed configuration.
            auto it = std::find_if(configurations_.begin(), configurations_.end(),
                                   [&](const auto& c) { return c.uid == record.uid; });
            if (it == configurations_.end())
                throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                                     "no configuration with uid " + std::to_string(record.uid));
            Select(*it);
        });
    properties_.Add("kVantrixTofCamera2DefaultConfigurationKey",
                    [this](const PropertyRequest&, ReplyWriter& reply) { default_.Write(reply); });
    properties_.Add("kVantrixTofCamera2ConfigurationsKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        reply.Map(1).Key("configurations").Array(static_cast<std::uint32_t>(configurations_.size()));
        for (const auto& c : configurations_) c.Write(reply);
    });
    properties_.Add("kVantrixTofCamera2SetConfigurationIdKey", nullptr, [this](const PropertyRequest& value) {
        // Kept in 64 bits for the comparison, so 4294967297 does not wrap round to match uid 1. A
        // missing uid is looked up as 0. Special uids get no separate handling here; they are
        // chosen through the current configuration.
        const std::int64_t uid = value.Int("uid").value_or(0);
        auto it = std::find_if(configurations_.begin(), configurations_.end(),
                               [&](const auto& c) { return c.uid == uid; });
        if (it == configurations_.end())
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "no configuration with uid " + std::to_string(uid));
        Select(*it);
    });
    properties_.Add(
        "kVantrixTofCamera2IntrinsicParametersKey",
        [this](const PropertyRequest&, ReplyWriter& reply) { current_.WriteIntrinsics(reply); },
        [this](const PropertyRequest& value) {
            // The order is that of the record's intrinsics array. A write replaces all nine, so a
            // name left out becomes 0 and does not keep its former value. Only current_ changes;
            // the next Select brings the listed values back.
            static constexpr const char* kNames[] = {"fx", "fy", "cx", "cy", "k1", "k2", "k3", "p1", "p2"};
            for (int i = 0; i < 9; ++i)
                current_.intrinsics[i] = static_cast<float>(value.Float(kNames[i]).value_or(0));
        });
    properties_.Add(
        "kVantrixTofProcessTargetsKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(3)
                .Key("isProcessDepth").Bool(depth_)
                .Key("isProcessConfidence").Bool(confidence_)
                .Key("isProcessPointCloud").Bool(pointCloud_);
        },
        [this](const PropertyRequest& value) {
            // A flag missing from the map is stored as false, not left as it was.
            depth_ = value.Bool("isProcessDepth").value_or(false);
            confidence_ = value.Bool("isProcessConfidence").value_or(false);
            pointCloud_ = value.Bool("isProcessPointCloud").value_or(false);
        });
    properties_.Add(
        "kVantrixTofCamera2FrameRateKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            // Zero means that no rate was asked for, and the configuration's own is reported.
            // Otherwise the wish is returned as written, before the cap in Rate: 60 asked of a 30
            // configuration reads back as 60.
            reply.Map(1).Key("desiredFrameRate").Float32(desiredFrameRate_ > 0 ? desiredFrameRate_ : current_.frameRate);
        },
        [this](const PropertyRequest& value) {
            const double rate = value.Float("desiredFrameRate").value_or(0);
            // Written as a negated range so that NaN, which fails both comparisons, is refused as
            // well. Zero passes and withdraws an earlier wish.
            if (!(rate >= 0 && rate <= 1000))
                throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "desiredFrameRate " + std::to_string(rate));
            desiredFrameRate_ = static_cast<float>(rate);
        });
    properties_.Add("kVantrixTofCamera2FrameRateRangeKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        reply.Map(2).Key("minimumFrameRate").Float32(1.0f).Key("maximumFrameRate").Float32(current_.frameRate);
    });
    properties_.Add("kVantrixTofPointCloudKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        reply.Map(3)
            .Key("width").Int(current_.width)
            .Key("height").Int(current_.height)
            .Key("pixel_format").String(kPointCloudFormat);
    });
    properties_.Add("kVantrixTofCamera2SharedStreamsKey", nullptr, [](const PropertyRequest&) {});
    properties_.Add(
        "kVantrixTofCalibrationSettingsKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            // A calibration that a client wrote is returned unchanged from then on, whatever
            // configuration is current; until then it is computed from the model.
            if (calibration_) {
                reply.Object(calibration_->get());
                return;
            }
            WriteCalibration(reply);
        },
        [this](const PropertyRequest& value) {
            if (!value.IsMap()) throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "a calibration must be a map");
            // The clone owns its memory, so it does not depend on how long the request's data
            // lives.
            calibration_ = msgpack::clone(value.Value());
        });
    properties_.Add("kVantrixTofFunctionStreamParametersKey", nullptr, [this](const PropertyRequest& value) {
        // Filled as a local and stored only after both checks pass, so a refused write leaves the
        // previous function stream in force.
        FunctionStream f;
        f.functionPointer = value.Int("functionPointer").value_or(0);
        f.useExternalFunctionStream = value.Bool("useExternalFunctionStream").value_or(false);
        f.useExternalFunctionCallback = value.Bool("useExternalFunctionCallback").value_or(false);
        f.isDepthSixteen = value.Bool("isDepthSixteen").value_or(false);
        f.width = static_cast<std::int32_t>(value.Int("width").value_or(0));
        f.height = static_cast<std::int32_t>(value.Int("height").value_or(0));
        f.fx = static_cast<float>(value.Float("fx").value_or(0));
        f.fy = static_cast<float>(value.Float("fy").value_or(0));
        f.cx = static_cast<float>(value.Float("cx").value_or(0));
        f.cy = static_cast<float>(value.Float("cy").value_or(0));
        // Checked only when the stream is being switched on, so a map without size or callback can
        // switch it off. The limit of 4096 a side bounds a frame at 16777216 pixels, about 100
        // million bytes of point cloud.
        if (f.useExternalFunctionStream &&
            (f.width <= 0 || f.height <= 0 || f.width > 4096 || f.height > 4096 || f.functionPointer == 0))
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "a function stream needs a callback and a size");
        // Has to be written before Start or after Stop, which keeps the callback and its frame
        // size fixed during a run.
        if (running_)
            throw FrameworkError(QUILLBEX_CAUSE_INVALID_OPERATION,
                                 "the function stream cannot change while the stream runs");
        function_ = f;
        // An announcement made for the previous source must not count as a frame of the new one.
        signalled_ = false;
    });
    properties_.Add("kVantrixTofFunctionStreamCallbackKey", nullptr,
                    [this](const PropertyRequest&) { signalled_ = true; });
    // The key and the field names are those the player stream reads back through FromJson, so the
    // two must change together.
    OfferRecording("tof", [this] { return nlohmann::json{{"configuration", current_.ToJson()}}; });
}

// Without this, a stream destroyed while running would leave TofFeed's count raised for good.
// After an earlier Stop it changes nothing.
TofStreamKind::~TofStreamKind() { Stop(); }

// feeding_ makes a repeated Start count once in TofFeed. The uid, rate and size reported are those
// of this moment, so the configuration should be chosen first.
void TofStreamKind::Start() {
    running_ = true;
    if (feeding_) return;
    TofFeed::Instance().Started(current_.uid, Rate(), current_.width, current_.height);
    feeding_ = true;
}

void TofStreamKind::Stop() {
    running_ = false;
    if (!feeding_) return;
    TofFeed::Instance().Stopped();
    feeding_ = false;
}

void TofStreamKind::Select(const TofConfigurationRecord& record) {
    // Has to run before current_ is overwritten, since it compares the old uid with the new.
    // Choosing the same model configuration again keeps its renderer.
    if (!currentIsModel_ || record.uid != current_.uid || !renderer_) renderer_.reset();
    current_ = record;
    currentIsModel_ = true;
}

// The configuration's rate, or 30 if it has none, lowered but never raised by the desired rate:
// with a configuration at 30, a wish of 15 gives 15 and a wish of 60 gives 30. The result is above
// zero, so FramePeriodNs can divide by it.
double TofStreamKind::Rate() const {
    double rate = current_.frameRate > 0 ? current_.frameRate : 30.0;
    if (desiredFrameRate_ > 0 && desiredFrameRate_ < rate) rate = desiredFrameRate_;
    return rate;
}

// Rounded to the nearest nanosecond: 30 frames per second give 33333333, 60 give 16666667.
std::uint64_t TofStreamKind::FramePeriodNs() const { return static_cast<std::uint64_t>(std::llround(1e9 / Rate())); }

FrameContent TofStreamKind::ProduceFrame(const FrameRequest& request) {
    if (currentIsModel_) return RenderFrame(request);
    if (current_.uid == kExternalFunction && function_.useExternalFunctionStream) return PullExternalFrame(request);
    throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no frames for this configuration");
}

FrameContent TofStreamKind::RenderFrame(const FrameRequest& request) {
    // Made anew for each frame, so a changed rate applies from the next one. The sequence number
    // picks the tick, which carries the frame's time and size.
    const auto schedule = device_->Schedule(kvar::device::StreamKind::Tof, Rate());
    kvar::device::FrameTick tick;
    const auto n = static_cast<std::int64_t>(request.sequenceNumber);
    // Tested before any rendering. A withheld frame reaches the caller as an exception, not as
    // empty content.
    if (!schedule.Delivered(n, &tick)) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "frame withheld");
    if (!renderer_) renderer_ = device_->CreateTofRenderer(current_.uid);
    if (!renderer_) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no renderer for this configuration");
    int width = 0, height = 0;
    tick.DeliverySize(current_.width, current_.height, width, height);
    if (tick.wrongSize)
        renderer_->RenderAtSize(tick.timestampNs, width, height, frame_);
    else
        renderer_->Render(tick.timestampNs, frame_);
    const auto stamp = static_cast<std::uint64_t>(tick.timestampNs);
    FrameContent content;
    // The moves take the buffers out of frame_, so its contents must not be read again until the
    // next render. All three channels carry the same stamp, which lets a reader match them.
    content.channels.push_back(Channel(0, kvar::device::kDepthChannel, std::move(frame_.depth), stamp));
    content.channels.push_back(Channel(1, kvar::device::kConfidenceChannel, std::move(frame_.confidence), stamp));
    content.channels.push_back(Channel(2, kvar::device::kPointCloudChannel, std::move(frame_.pointCloud), stamp));
    return content;
}

FrameContent TofStreamKind::PullExternalFrame(const FrameRequest& request) {
    const FunctionStream& f = function_;
    if (f.useExternalFunctionCallback) {
        if (!signalled_) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no frame announced by the source");
        // Cleared before the callback runs, so one announcement pays for one attempt: it is used
        // up even if the source then returns false.
        signalled_ = false;
    }
    const std::size_t pixels = static_cast<std::size_t>(f.width) * static_cast<std::size_t>(f.height);
    // The callback is given no size, so it must write at most the width x height samples that were
    // registered with it.
    std::vector<std::int16_t> depth(pixels);
    std::int64_t timestamp = 0;
    // The framework's contract: the outside source registered this callback of its own process.
    auto callback = reinterpret_cast<FunctionStreamCallback>(static_cast<std::intptr_t>(f.functionPointer));
    if (!callback(&timestamp, depth.data())) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "the source has no frame");
    // A source that leaves the time at zero, or sets a negative one, gets the request's time
    // instead.
    const auto stamp = timestamp > 0 ? static_cast<std::uint64_t>(timestamp) : request.timestampNs;

    // Two bytes of depth, two of confidence and three 16-bit coordinates for each pixel: 640 x 480
    // gives 614400, 614400 and 1843200 bytes. The zero fill is what skipped pixels send.
    std::vector<std::uint8_t> depthBytes(pixels * 2), confidence(pixels * 2, 0), cloud(pixels * 6, 0);
    std::vector<std::int16_t> amplitude;
    if (f.isDepthSixteen) {
        amplitude.resize(pixels);
        for (std::size_t i = 0; i < pixels; ++i) {
            // Unsigned, so the shift below brings in no sign bits. The low 13 bits are depth and
            // the top 3 amplitude, spread from 0..7 to 0..4095: 0xa3e8 splits into depth 1000 and
            // level 5, which becomes 2925.
            const auto sample = static_cast<std::uint16_t>(depth[i]);
            depth[i] = static_cast<std::int16_t>(sample & 0x1fff);
            amplitude[i] = static_cast<std::int16_t>((sample >> 13) * 4095 / 7);
        }
    }
    // Comes after the split, so the depth channel carries no amplitude bits.
    std::memcpy(depthBytes.data(), depth.data(), depthBytes.size());
    // Rounds, limits to the int16 range and stores the low byte first: 40000 becomes 32767, and -2
    // becomes the bytes fe ff.
    auto put = [&cloud](std::size_t at, double value) {
        const auto v = static_cast<std::int16_t>(std::clamp(std::lround(value), -32768L, 32767L));
        cloud[at] = static_cast<std::uint8_t>(v & 0xff);
        cloud[at + 1] = static_cast<std::uint8_t>((v >> 8) & 0xff);
    };
    for (std::int32_t y = 0; y < f.height; ++y) {
        for (std::int32_t x = 0; x < f.width; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * f.width + x;
            const double z = depth[i];
            // Without depth there is no point, and without focal lengths no division, so the
            // pixel's cloud and confidence stay zero. Its depth sample has already been copied and
            // is still sent.
            if (z <= 0 || f.fx <= 0 || f.fy <= 0) continue;
            // Pinhole back-projection, in the unit of the depth: x 420 with cx 320, fx 500 and z
            // 1000 gives 100 * 1000 / 500 = 200.
            put(i * 6, (x - f.cx) * z / f.fx);
            put(i * 6 + 2, (y - f.cy) * z / f.fy);
            put(i * 6 + 4, z);
            // amplitude has elements only when isDepthSixteen is set, so this test also guards the
            // index. 0x0fff is 4095, the value the highest amplitude level maps to.
            const std::int16_t a = f.isDepthSixteen ? amplitude[i] : 0x0fff;  // else full where there is depth
            confidence[i * 2] = static_cast<std::uint8_t>(a & 0xff);
            confidence[i * 2 + 1] = static_cast<std::uint8_t>((a >> 8) & 0xff);
        }
    }
    FrameContent content;
    content.channels.push_back(Channel(0, kvar::device::kDepthChannel, std::move(depthBytes), stamp));
    content.channels.push_back(Channel(1, kvar::device::kConfidenceChannel, std::move(confidence), stamp));
    content.channels.push_back(Channel(2, kvar::device::kPointCloudChannel, std::move(cloud), stamp));
    return content;
}

// Works from the model's entry for the current uid, not from current_ itself, so intrinsics
// written by a client do not show here. A uid that the model does not know is refused.
void TofStreamKind::WriteCalibration(ReplyWriter& reply) const {
    const kvar::device::PhoneModel& model = device_->Model();
    const auto* configuration = model.FindConfiguration(current_.uid);
    const auto* color = configuration ? model.FindColorCamera(configuration->colorCameraId) : nullptr;
    const auto* depthCamera = configuration ? model.FindTofCamera(configuration->cameraId) : nullptr;
    kvar::device::Intrinsics c;
    // The pointer tests come first because the call after them dereferences color. Every lookup
    // that can refuse is done before the reply is begun.
    if (!configuration || !color || !depthCamera ||
        !model.ColorIntrinsics(color->camera.id, color->referenceWidth, color->referenceHeight, c))
        throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no calibration for this configuration");
    const kvar::device::Intrinsics& d = configuration->intrinsics;
    const kvar::device::RigidPose e = model.DepthToColor(*depthCamera, color->camera);
    auto f = [](double v) { return static_cast<float>(v); };
    // Five plain values here and the maps c, d, R and T below make up the nine pairs.
    reply.Map(9)
        .Key("colorWidth").Int(color->referenceWidth)
        .Key("colorHeight").Int(color->referenceHeight)
        .Key("depthWidth").Int(configuration->width)
        .Key("depthHeight").Int(configuration->height)
        .Key("isCalibrated").Bool(configuration->isCalibrated);
    reply.Key("c").Map(4).Key("fx").Float32(f(c.fx)).Key("fy").Float32(f(c.fy)).Key("cx").Float32(f(c.cx))
        .Key("cy").Float32(f(c.cy));
    reply.Key("d").Map(4).Key("fx").Float32(f(d.fx)).Key("fy").Float32(f(d.fy)).Key("cx").Float32(f(d.cx))
        .Key("cy").Float32(f(d.cy));
    static constexpr const char* kMatrix[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i"};
    reply.Key("R").Map(9);
    // Row by row: i = 5 reads m[1][2] and goes out under "f".
    for (int i = 0; i < 9; ++i) reply.Key(kMatrix[i]).Float32(f(e.rotation.m[i / 3][i % 3]));
    // Scaled by 1000 on the way out, so a model translation of 0.015 is sent as 15.
    reply.Key("T").Map(3)
        .Key("x").Float32(f(e.translation.x * 1000))
        .Key("y").Float32(f(e.translation.y * 1000))
        .Key("z").Float32(f(e.translation.z * 1000));
}

}  // namespace Platform::Quillbex
