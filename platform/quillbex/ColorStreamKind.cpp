/*
 * Serves colour frames rendered by the simulated device. The property handlers change the chosen
 * camera, size, format, rate and row padding, and ProduceFrame reads these members anew for each
 * frame. The renderer is built on the first frame and dropped when camera or size changes, while
 * the other settings need no new one. Rate() feeds both the frame period and the device's
 * schedule, so the two stay in step.
 */
#include "platform/quillbex/ColorStreamKind.h"

#include <algorithm>
#include <cmath>

#include "platform/quillbex/ColorFormats.h"
#include "platform/quillbex/DeviceAccess.h"
#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {
namespace {

// These are the wire numbers of the formats. format_ also indexes kColorFormatNames, so both must
// keep the same order.
constexpr std::uint8_t kYuv420 = 0, kBgra = 1, kBgr = 2, kRgb = 3;

}  // namespace

void ColorStreamKind::Register(StreamKindRegistry& registry) {
    registry.Register(std::string(Key), [](std::string_view) { return std::make_unique<ColorStreamKind>(); });
}

ColorStreamKind::ColorStreamKind() : device_(DeviceAccess::Device()) {
    const kvar::device::PhoneModel& model = device_->Model();
    // Checked first because front() below needs at least one camera.
    if (model.ColorCameras().empty())
        throw FrameworkError(QUILLBEX_CAUSE_HARDWARE_ERROR, "the phone model has no colour camera");
    const kvar::device::ColorCamera* camera = &model.ColorCameras().front();
    // The first camera is only the fallback. The one paired with the default ToF configuration
    // replaces it when both the configuration and that camera are found.
    if (const auto* def = model.FindConfiguration(model.DefaultConfigurationUid()))
        if (const auto* paired = model.FindColorCamera(def->colorCameraId)) camera = paired;
    cameraId_ = camera->camera.id;
    width_ = camera->referenceWidth;
    height_ = camera->referenceHeight;

    properties_.Add(
        "kVantrixColorResolutionKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(4)
                .Key("width").Int(width_)
                .Key("height").Int(height_)
                .Key("cameraId").String(cameraId_)
                .Key("lensFacing").Int(LensFacingOf(cameraId_));
        },
        [this](const PropertyRequest& value) {
            // Missing fields become an empty id or 0 and are then judged like any other value. A
            // lensFacing in the request is not read, since it follows from the camera.
            const std::string cameraId = value.Text("cameraId").value_or("");
            const auto width = value.Int("width").value_or(0), height = value.Int("height").value_or(0);
            const auto* camera = device_->Model().FindColorCamera(cameraId);
            const bool offered = camera && std::any_of(camera->resolutions.begin(), camera->resolutions.end(),
                                                       [&](const auto& r) { return r.first == width && r.second == height; });
            if (!offered)
                throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "camera \"" + cameraId + "\" offers no " +
                                                                          std::to_string(width) + "x" +
                                                                          std::to_string(height));
            // A renderer belongs to one camera and size, so a change discards it and the next
            // ProduceFrame builds another. The comparison must come before the members are
            // overwritten. Writing the current values again keeps the renderer.
            if (cameraId != cameraId_ || width != width_ || height != height_) renderer_.reset();
            cameraId_ = cameraId;
            width_ = static_cast<std::int32_t>(width);
            height_ = static_cast<std::int32_t>(height);
        });
    properties_.Add("kVantrixColorAvailableResolutionsKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        // The array's length has to be written before its entries, so a first pass counts them.
        // Both passes must walk the same lists, otherwise the announced length would be wrong.
        std::uint32_t count = 0;
        for (const auto& camera : device_->Model().ColorCameras()) count += static_cast<std::uint32_t>(camera.resolutions.size());
        reply.Map(1).Key("resolutions").Array(count);
        for (const auto& camera : device_->Model().ColorCameras()) {
            for (const auto& [width, height] : camera.resolutions) {
                reply.Map(4)
                    .Key("width").Int(width)
                    .Key("height").Int(height)
                    .Key("cameraId").String(camera.camera.id)
                    .Key("lensFacing").Int(static_cast<std::int32_t>(camera.camera.facing));
            }
        }
    });
    properties_.Add(
        "kVantrixColorFormatConvertKey",
        [this](const PropertyRequest&, ReplyWriter& reply) { reply.Map(1).Key("format").UInt(format_); },
        [this](const PropertyRequest& value) {
            // A request without the field selects 0, YUV420. The range check also protects the
            // lookup in kColorFormatNames.
            const auto format = value.Int("format").value_or(0);
            if (format < kYuv420 || format > kRgb)
                throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT, "no colour format " + std::to_string(format));
            format_ = static_cast<std::uint8_t>(format);
        });
    properties_.Add(
        "kVantrixColorFrameRateKey",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            // Reports the written wish even when the camera is slower: with 60 desired on a 30 fps
            // camera this reads 60, while frames come at 30. Without a wish it reports the
            // camera's rate.
            reply.Map(1).Key("desiredFrameRate").Float32(static_cast<float>(desiredFrameRate_ > 0 ? desiredFrameRate_ : Rate()));
        },
        [this](const PropertyRequest& value) {
            const double rate = value.Float("desiredFrameRate").value_or(0);
            // Written as a negated range so that NaN, for which every comparison is false, is
            // refused too. 0 is allowed and withdraws the wish.
            if (!(rate >= 0 && rate <= 1000))
                throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "desiredFrameRate " + std::to_string(rate));
            desiredFrameRate_ = static_cast<float>(rate);
        });
    properties_.Add("kVantrixColorFrameRateRangeKey", [this](const PropertyRequest&, ReplyWriter& reply) {
        const auto* camera = device_->Model().FindColorCamera(cameraId_);
        reply.Map(2).Key("minimumFrameRate").Float32(1.0f).Key("maximumFrameRate").Float32(
            static_cast<float>(camera ? camera->frameRate : 30.0));
    });
    properties_.Add("kVantrixColorSharedStreamsKey", nullptr, [](const PropertyRequest&) {});
    // Describes the stream under the same names and format strings that ColorPlayerKind reads
    // back, so a recording can answer the same properties when played.
    OfferRecording("color", [this] {
        return nlohmann::json{{"resolution",
                               {{"width", width_},
                                {"height", height_},
                                {"cameraId", cameraId_},
                                {"lensFacing", LensFacingOf(cameraId_)}}},
                              {"format", kColorFormatNames[format_]}};
    });
    properties_.Add(
        "stand_in_nv21_layout_property",
        [this](const PropertyRequest&, ReplyWriter& reply) {
            reply.Map(2).Key("rowPadding").Int(rowPadding_).Key("padLastRow").Bool(padLastRow_);
        },
        [this](const PropertyRequest& value) {
            const auto padding = value.Int("rowPadding").value_or(0);
            if (padding < 0 || padding > 4096)
                throw FrameworkError(QUILLBEX_CAUSE_OUT_OF_RANGE, "rowPadding " + std::to_string(padding));
            rowPadding_ = static_cast<std::int32_t>(padding);
            // A request that leaves out padLastRow turns it on, and one without rowPadding sets
            // the padding to 0. Neither keeps its former value.
            padLastRow_ = value.Bool("padLastRow").value_or(true);
        });
}

std::int32_t ColorStreamKind::LensFacingOf(const std::string& cameraId) const {
    const auto* camera = device_->Model().FindColorCamera(cameraId);
    return camera ? static_cast<std::int32_t>(camera->camera.facing) : 0;
}

// The camera's rate is the upper limit, or 30 when it is unknown or not positive. With a 30 fps
// camera, a wish of 15 gives 15 and a wish of 60 gives 30.
double ColorStreamKind::Rate() const {
    const auto* camera = device_->Model().FindColorCamera(cameraId_);
    double rate = camera && camera->frameRate > 0 ? camera->frameRate : 30.0;
    if (desiredFrameRate_ > 0 && desiredFrameRate_ < rate) rate = desiredFrameRate_;
    return rate;
}

// Rounded to whole nanoseconds: 30 fps gives 33333333.
std::uint64_t ColorStreamKind::FramePeriodNs() const { return static_cast<std::uint64_t>(std::llround(1e9 / Rate())); }

FrameContent ColorStreamKind::ProduceFrame(const FrameRequest& request) {
    // The schedule decides from the sequence number whether this frame is delivered, and fills
    // tick with its timestamp and size. A withheld frame leaves by exception before anything is
    // rendered.
    const auto schedule = device_->Schedule(kvar::device::StreamKind::Color, Rate());
    kvar::device::FrameTick tick;
    if (!schedule.Delivered(static_cast<std::int64_t>(request.sequenceNumber), &tick))
        throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "frame withheld");
    if (!renderer_) renderer_ = device_->CreateColorRenderer(cameraId_, width_, height_);
    if (!renderer_) throw FrameworkError(QUILLBEX_CAUSE_NOT_FOUND, "no renderer for this camera");
    // BGR has no rendering format of its own here: it is rendered as RGB and swapped below.
    const kvar::device::ColorFormat format = format_ == kYuv420 ? kvar::device::ColorFormat::NV21
                                             : format_ == kBgra ? kvar::device::ColorFormat::BGRA
                                                                : kvar::device::ColorFormat::RGB;
    const kvar::device::Nv21Layout layout{rowPadding_, padLastRow_};
    int width = 0, height = 0;
    // The tick may call for another size than the selected one. Such a frame is rendered at that
    // size, while width_ and height_ stay as they are.
    tick.DeliverySize(width_, height_, width, height);
    if (tick.wrongSize)
        renderer_->RenderAtSize(tick.timestampNs, width, height, format, frame_, layout);
    else
        renderer_->Render(tick.timestampNs, format, frame_, layout);
    std::string type = kvar::device::ColorFormatName(format);
    if (format_ == kBgr) {
        type = "BGR";
        // Exchanges the first and third byte of each pixel in place. The bound i + 2 keeps the
        // loop inside the buffer if the length is not a multiple of 3.
        for (std::size_t i = 0; i + 2 < frame_.data.size(); i += 3) std::swap(frame_.data[i], frame_.data[i + 2]);
    }
    FrameContent content;
    // The pixels are moved out, not copied, so frame_.data must not be read again until the next
    // render has filled it. The channel carries the scheduled timestamp.
    content.channels.push_back({0, type, std::move(frame_.data), static_cast<std::uint64_t>(tick.timestampNs)});
    return content;
}

}  // namespace Platform::Quillbex
