/*
 * Turns ToF frames of the running feed into hand records. ProduceFrame takes one snapshot of the
 * feed, asks the device's schedules whether the frame is delivered, and has a cached recogniser
 * compute the hands at the ToF timestamp. The recogniser is rebuilt when the feed's source
 * changes, which also refreshes the picture size and fields of view in config_. Configuration
 * reads bring those fields up to date as well, so they can be right before the first frame is
 * produced.
 */
#include "platform/quillbex/HandStreamKind.h"

#include <cmath>

#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"
#include "platform/quillbex/TofFeed.h"

namespace Platform::Quillbex {
namespace {

constexpr double kDegrees = 180.0 / 3.14159265358979323846;
constexpr std::int32_t kExternalFunction = -9997;

}  // namespace

void HandStreamKind::Register(StreamKindRegistry& registry) {
    // Both keys share one factory; the key it receives tells the constructor which build is being
    // opened.
    for (std::string_view key : {TfliteKey, SnpeKey})
        registry.Register(std::string(key),
                          [](std::string_view k) { return std::make_unique<HandStreamKind>(k); });
}

HandStreamKind::HandStreamKind(std::string_view key) : device_(DeviceAccess::Device()) {
    // The SNPE build needs both the phone's library and the scenario's permission; the other key
    // skips this test. Throwing here leaves no stream object behind.
    if (key == SnpeKey &&
        (!device_->Model().HasHandLibrary("SNPE") || !device_->GetWorld().GetScenario().snpeAllowed))
        throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "this phone does not run the SNPE hand recognizer");
    // Gives reads a picture size and fields of view before a feed has run.
    FillCameraFields(device_->Model().DefaultConfigurationUid());

    properties_.Add(
        "kVantrixHandRecognizeConfigKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            const TofFeed::State feed = TofFeed::Instance().Current();
            // An ordinary configuration is a lookup by uid, so no recogniser has to be built to
            // answer a read.
            if (feed.running > 0 && feed.uid != kExternalFunction) FillCameraFields(feed.uid);
            if (feed.running > 0 && feed.uid == kExternalFunction) {
                try {
                    // Called for its side effect: an outside source's camera is chosen while the
                    // recogniser is made, and that fills the camera fields. If it is refused, the
                    // read still succeeds with the fields as they were.
                    Recognizer(feed);
                } catch (const FrameworkError&) {
                }
            }
            config_.Write(reply);
        },
        [this](const PropertyRequest& value) {
            // Works on a copy, so a write with one bad entry changes nothing.
            HandRecognizeConfig next = config_;
            next.Apply(value);
            config_ = next;
        });
    properties_.Add(
        "kVantrixHandCameraOrientationKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(1).Key("cameraOrientation").Int(cameraOrientation_);
        },
        [this](const PropertyRequest& value) {
            // A write without the entry counts as 0 and so resets the orientation.
            const std::int64_t v = value.Int("cameraOrientation").value_or(0);
            if (v < 0 || v > 3)
                throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                                     "cameraOrientation " + std::to_string(v) + " is out of range");
            cameraOrientation_ = v;
        });
    properties_.Add("frame_rate_property", nullptr, [](const PropertyRequest&) {});
    OfferRecording("hand", [this] { return nlohmann::json{{"configuration", config_.ToJson()}}; });
}

void HandStreamKind::FillCameraFields(std::int32_t uid) {
    const kvar::device::TofConfiguration* c = device_->Model().FindConfiguration(uid);
    // An unknown uid keeps the previous fields, which may come from the fallback chosen in
    // Recognizer.
    if (!c) return;
    config_.imageWidth = c->width;
    config_.imageHeight = c->height;
    // Pinhole field of view, twice the angle of half the picture: width 240 with fx 120 gives 2 *
    // atan(1), which is 90 degrees.
    config_.horizontalFovDeg = 2 * std::atan(c->width / (2 * c->intrinsics.fx)) * kDegrees;
    config_.verticalFovDeg = 2 * std::atan(c->height / (2 * c->intrinsics.fy)) * kDegrees;
}

void HandStreamKind::FillCameraFields(const kvar::device::CameraModel& camera) {
    config_.imageWidth = camera.Width();
    config_.imageHeight = camera.Height();
    config_.horizontalFovDeg = 2 * std::atan(camera.Width() / (2 * camera.GetIntrinsics().fx)) * kDegrees;
    config_.verticalFovDeg = 2 * std::atan(camera.Height() / (2 * camera.GetIntrinsics().fy)) * kDegrees;
}

const kvar::device::HandRecognizer& HandStreamKind::Recognizer(const TofFeed::State& feed) {
    const std::int32_t asked = feed.uid;
    const bool outside = asked == kExternalFunction;
    // Size matters just for an outside source, because its camera is picked by size; for other
    // feeds the uid alone decides.
    if (!recognizer_ || recognizerUid_ != asked ||
        (outside && (recognizerWidth_ != feed.width || recognizerHeight_ != feed.height))) {
        std::string cameraId;
        kvar::device::CameraModel camera;
        double range = 0;
        // An outside source's depth is seen through the phone's AR depth camera of its size;
        // other special configurations (and an outside source on a phone without such a camera)
        // as the phone's own ToF camera would see the scene.
        const bool arDepth = outside && kvar::device::HandRecognizer::ForOutsideDepth(
                                            *device_, feed.width, feed.height, cameraId, camera, range);
        std::int32_t uid = asked;
        if (!arDepth) {
            // Also the way for an outside source without a matching AR camera: if its uid has no
            // configuration, the phone's default stands in.
            if (!device_->Model().FindConfiguration(uid)) uid = device_->Model().DefaultConfigurationUid();
            if (!kvar::device::HandRecognizer::ForConfiguration(*device_, uid, cameraId, camera, range))
                throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no ToF configuration " + std::to_string(uid));
        }
        // Built before the cache keys below are updated, so a throw leaves the old recogniser
        // together with its old keys.
        recognizer_ = std::make_unique<kvar::device::HandRecognizer>(*device_, cameraId, camera, range);
        // Keeps the uid asked for, not the fallback. With the fallback stored, a feed of unknown
        // uid would never match and would rebuild the recogniser on each frame.
        recognizerUid_ = asked;
        recognizerWidth_ = feed.width;
        recognizerHeight_ = feed.height;
        if (arDepth)
            FillCameraFields(camera);
        else
            FillCameraFields(uid);
    }
    return *recognizer_;
}

std::uint64_t HandStreamKind::FramePeriodNs() const {
    // Nanoseconds rounded to the nearest whole number: 30 frames a second give 33333333.
    return static_cast<std::uint64_t>(std::llround(1e9 / TofFeed::Instance().Current().frameRate));
}

FrameContent HandStreamKind::ProduceFrame(const FrameRequest& request) {
    const TofFeed::State feed = TofFeed::Instance().Current();
    if (feed.running == 0) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no ToF frames reach the hand recognizer");
    const auto n = static_cast<std::int64_t>(request.sequenceNumber);
    kvar::device::FrameTick tick;
    // A hand frame needs both schedules to deliver number n. The tick comes from the ToF schedule,
    // and its time is used both to recognise the hands and to stamp the channel.
    if (!device_->Schedule(kvar::device::StreamKind::Tof, feed.frameRate).Delivered(n, &tick) ||
        !device_->Schedule(kvar::device::StreamKind::Hand, feed.frameRate).Delivered(n))
        throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "frame withheld");
    kvar::device::HandRecognizerSettings settings;
    // Of the stored configuration, processLevel alone reaches the recogniser here; the other
    // entries are kept for reads and recordings.
    settings.processLevel = static_cast<int>(config_.processLevel);
    settings.cameraOrientation = static_cast<int>(cameraOrientation_);
    const kvar::device::HandRecord record = Recognizer(feed).Recognize(tick.timestampNs, settings);
    FrameContent content;
    content.channels.push_back({0, Channel, record.Encode(), static_cast<std::uint64_t>(tick.timestampNs)});
    return content;
}

}  // namespace Platform::Quillbex
