/*
 * Measures how far two depth sources disagree and draws the result. While enabled, OnTofFrame
 * hands over ToF frames from the stream's thread through latestTof_, the only member that thread
 * writes. Update copies the platform's samples, runs Compare against the newest ToF frame with the
 * invalid value Start worked out, writes the text and lets Show upload the differences.
 * InvalidDepthOf and Compare are static and touch no component state, so they run without a scene.
 */
#include "sdk/dadorira/sample/CompareDaDorira.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

#include "engine/core/JsonDocument.h"
#include "engine/core/JsonReader.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/core/CoreProperties.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {
namespace {

constexpr std::size_t kCapabilityBufferBytes = 4096;

// Accepts a number only if it fills the whole text: "32001" parses, while "12a", " 5", "+5", an
// empty text and a value beyond 32 bits give nullopt.
std::optional<std::int32_t> Integer(const std::string& text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::int32_t CompareDaDorira::InvalidDepthOf(const std::string& deviceAttributes) {
    // Only the ends are trimmed. For " [{}]" first is 2 and the last kept index is 3, so "{}"
    // remains.
    const auto trimmed = [&] {
        constexpr std::string_view kTrim = " []\n\r";
        const auto first = deviceAttributes.find_first_not_of(kTrim);
        if (first == std::string::npos) return std::string();
        return deviceAttributes.substr(first, deviceAttributes.find_last_not_of(kTrim) - first + 1);
    }();
    Engine::FileError error;
    const auto json = Engine::JsonDocument::Parse(trimmed, "deviceAttributesString", error);
    if (!json || !json->is_object()) return kDefaultInvalidDepth;
    try {
        const Engine::JsonReader root(*json, "deviceAttributesString");
        // A missing field and one that is not a string both read as empty. An unquoted true
        // therefore does not select the "To" value, and an unquoted number ends in the default.
        auto text = [&](const char* key) -> std::string {
            auto field = root.Optional(key);
            return field && field->IsString() ? field->String() : std::string();
        };
        const bool convert = text("useDepthInvalidValueConvert") == "true";
        return Integer(text(convert ? "depthInvalidValueTo" : "depthInvalidValueFrom")).value_or(kDefaultInvalidDepth);
    } catch (const Engine::JsonFieldError&) {
        return kDefaultInvalidDepth;
    }
}

std::int64_t CompareDaDorira::Compare(const std::vector<std::int16_t>& tof, const std::vector<std::uint16_t>& daDorira,
                                      std::int32_t invalidDepth, float multiplier,
                                      std::vector<std::int16_t>& differences, std::size_t& compared) {
    differences.assign(daDorira.size(), 0);
    compared = std::min(tof.size(), daDorira.size());
    std::int64_t total = 0;
    for (std::size_t i = 0; i < compared; ++i) {
        // Has to come before the masking: 32001 & 8191 is 7425, which would count as a real depth.
        // The skipped sample keeps the 0 from assign.
        if (tof[i] == invalidDepth) continue;
        const int a = static_cast<std::uint16_t>(tof[i]) & kDepthMask;
        const int b = daDorira[i] & kDepthMask;
        const int difference = std::abs(a - b);
        // The sum takes the unscaled difference: with a multiplier of 4, samples 1010 and 1000 add
        // 10 here and store 40 below.
        total += difference;
        differences[i] = static_cast<std::int16_t>(static_cast<int>(multiplier * static_cast<float>(difference)));
    }
    return total;
}

void CompareDaDorira::Start() {
    auto* core = V0::VantrixManager::Instance();
    std::shared_ptr<V0::DeviceCapabilityProperty> capability;
    try {
        if (core)
            capability = core->GetProperty<V0::DeviceCapabilityProperty>(std::make_shared<V0::DeviceCapabilityProperty>(),
                                                                         kCapabilityBufferBytes);
    } catch (const std::exception&) {
        capability.reset();  // any failure here means the default value
    }
    invalidDepth_ = capability && capability->deviceAttributesString ? InvalidDepthOf(*capability->deviceAttributesString)
                                                                    : kDefaultInvalidDepth;
}

void CompareDaDorira::OnEnable() {
    if (listening_) return;
    V0::Tof::VantrixTofManager::OnFrameArrived.Add(
        V0::Tof::VantrixTofManager::FrameArrivedEventHandler(this, &CompareDaDorira::OnTofFrame));
    listening_ = true;
}

void CompareDaDorira::OnDisable() {
    if (!listening_) return;
    // Remove waits for nothing: a raise already running keeps its own list, and the handler only
    // publishes into this component's slot, which lives until the component is freed.
    V0::Tof::VantrixTofManager::OnFrameArrived.Remove(
        V0::Tof::VantrixTofManager::FrameArrivedEventHandler(this, &CompareDaDorira::OnTofFrame));
    listening_ = false;
}

// Does nothing when OnDisable already ran, because listening_ is false by then.
void CompareDaDorira::OnDestroy() { OnDisable(); }

void CompareDaDorira::OnTofFrame(V0::Tof::VantrixTofManager* sender) {
    if (sender) PublishTofDepth(sender->DepthData());
}

void CompareDaDorira::Update() {
    auto frame = Platform::DaDorira::ARSession::CurrentFrame();
    auto depth = frame ? frame->AcquireDepthImage() : nullptr;
    // The product is formed in size_t, so large dimensions do not overflow an int. An early return
    // leaves the previous sum, text and picture in place.
    if (!depth || depth->width <= 0 || depth->height <= 0 ||
        depth->samples.size() < static_cast<std::size_t>(depth->width) * static_cast<std::size_t>(depth->height))
        return;
    daDoriraSamples_.assign(depth->samples.begin(),
                            depth->samples.begin() + static_cast<std::ptrdiff_t>(depth->width) * depth->height);
    // Loaded once, so the comparison and the text describe the same ToF frame even if another is
    // published meanwhile. Without one, kNone stands in and every difference is 0.
    const auto tof = latestTof_.load();
    static const std::vector<std::int16_t> kNone;
    std::size_t compared = 0;
    totalDifference_ = Compare(tof ? tof->Data() : kNone, daDoriraSamples_, invalidDepth_, displayMultiplier_,
                               differences_, compared);
    if (differenceText) {
        std::string text = "Total Pixel difference is " + std::to_string(totalDifference_);
        // The note appears only when the ToF frame is the shorter one: 4 ToF samples against 6
        // give "compared 4 of 6", 6 against 4 give no note.
        if (compared != daDoriraSamples_.size())
            text += " (compared " + std::to_string(compared) + " of " + std::to_string(daDoriraSamples_.size()) +
                    " samples: the ToF frame holds " + std::to_string(tof ? tof->Data().size() : 0) + ")";
        differenceText->text = text;
    }
    Show(depth->width, depth->height);
}

void CompareDaDorira::Show(std::int32_t width, std::int32_t height) {
    if (!differenceImage) return;
    // The material is assigned only together with a new texture, so a displayMaterial set later
    // waits for the next size change.
    if (!differenceTexture_ || differenceTexture_->width() != width || differenceTexture_->height() != height) {
        differenceTexture_ = std::make_shared<Engine::Texture2D>(width, height, Engine::TextureFormat::RGBA4444, false);
        differenceImage->material(displayMaterial);
        differenceImage->texture = differenceTexture_;
    }
    // Each difference fills one 16-bit texel. Update cut the samples to width * height, so the
    // byte count matches the texture.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(differences_.data());
    differenceTexture_->LoadRawTextureData(std::span<const std::uint8_t>(bytes, differences_.size() * 2));
    differenceTexture_->Apply(false);
}

}  // namespace Vantrix::V0::DaDorira::Sample
