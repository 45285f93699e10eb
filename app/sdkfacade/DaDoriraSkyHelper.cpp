/*
 * Turns each new colour picture into textures, a sky mask and, outside YUV mode, a published
 * record. StartStream supplies the segmenter and sets the running flag; Update then picks up the
 * newest picture, uploads it, segments it and writes out the mask. The frame size, mask values and
 * mask rectangle pass between these steps as members, so their order matters. OnEnable makes the
 * textures that the steps fill.
 */
#include "app/sdkfacade/DaDoriraSkyHelper.h"

#include "app/sdkfacade/ColorDataHelper.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/sky/SkySegmenter.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace KvApp::SDK {

namespace {
constexpr float kRestartSeconds = 2.0f;

std::shared_ptr<Engine::Texture2D> MakeTexture(int w, int h, Engine::TextureFormat format) {
    auto t = std::make_shared<Engine::Texture2D>(w, h, format, false);
    // Clamping keeps samples at a border from blending in the opposite edge.
    t->wrapMode(Engine::TextureWrapMode::Clamp);
    return t;
}

void Load(Engine::Texture2D& texture, int w, int h, std::span<const std::uint8_t> bytes) {
    // The bytes are laid out for w x h, so the texture takes that size before they are loaded. It
    // is resized in place, so pointers handed out by the getters stay good.
    if (texture.width() != w || texture.height() != h) texture.Resize(w, h);
    texture.LoadRawTextureData(bytes);
    texture.Apply();
}
}  // namespace

DaDoriraSkyHelper::DaDoriraSkyHelper() = default;
// Defined here, where SkySegmenter is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
DaDoriraSkyHelper::~DaDoriraSkyHelper() = default;

void DaDoriraSkyHelper::OnEnable() {
    // maskTexture_ is made last and stands for the whole set, so enabling the component again
    // keeps the existing textures.
    if (!maskTexture_) {
        maskValues_.assign(SkyData::kMaskLength, 0.0f);
        maskBytes_ = std::make_shared<std::vector<std::uint8_t>>(SkyData::kMaskLength);
        yTexture_ = MakeTexture(8, 8, Engine::TextureFormat::R8);
        uTexture_ = MakeTexture(8, 8, Engine::TextureFormat::R8);
        vTexture_ = MakeTexture(8, 8, Engine::TextureFormat::R8);
        colorTexture_ = MakeTexture(256, 144, Engine::TextureFormat::RGB24);
        maskTexture_ = MakeTexture(SkyData::kMaskWidth, SkyData::kMaskHeight, Engine::TextureFormat::R8);
    }
}

ColorDataHelper* DaDoriraSkyHelper::FindColorHelper() {
    // Only a found component is kept; after a miss the next call searches again.
    if (!colorHelper_) colorHelper_ = gameObject().GetComponent<ColorDataHelper>();
    return colorHelper_.get();
}

void DaDoriraSkyHelper::StartStream(const std::shared_ptr<const SDKScreenConfig>& config) {
    if (!config || !config->Sky) return;
    config_ = config;
    auto* color = FindColorHelper();
    if (!segmenter_) segmenter_ = std::make_unique<SkySegmenter>();
    if (color) color->StartStream(true);
    running_ = true;
    segmented_ = false;
}

// The last record and textures stay readable after the stream closes.
void DaDoriraSkyHelper::CloseStream(const std::shared_ptr<const SDKScreenConfig>&) {
    auto* color = FindColorHelper();
    segmenter_.reset();
    if (color) color->StartStream(false);
    running_ = false;
    segmented_ = false;
}

void DaDoriraSkyHelper::Update() {
    // Comes before the running check, because the pause closed the stream and this is what starts
    // it again. If the current configuration is null or has no Sky, StartStream does nothing and
    // the stream stays closed.
    if (resumed_) {
        resumeTimer_ += Engine::Time::deltaTime();
        if (resumeTimer_ >= kRestartSeconds) {
            resumeTimer_ = 0;
            paused_ = resumed_ = false;
            StartStream(SingleClass<SDKManager>::Instance()->CurConfig());
        }
    }
    if (paused_ || !running_) return;
    auto* color = FindColorHelper();
    if (!color || !segmenter_) return;
    const auto picture = color->Latest();
    // A picture is segmented once; the colour component publishes a new one per camera image.
    if (!picture || picture == lastPicture_) return;
    // Remembered before the upload, so a picture the upload turns down is not tried again in the
    // next frame. Holding the pointer also keeps its address from being reused, which makes the
    // comparison above reliable.
    lastPicture_ = picture;
    if (color->useYUVShader)
        UploadYuvAndSegment(*picture);
    else
        UploadRgbAndSegment(*picture);
    // Set only when Segment ran in this pass; otherwise the earlier mask and record stay.
    if (segmented_) {
        MaskToTexture();
        if (!color->useYUVShader) PublishSkyData(*picture);
        segmented_ = false;
    }
}

void DaDoriraSkyHelper::UploadYuvAndSegment(const ColorPicture& picture) {
    if (picture.Bytes_Y().empty()) return;
    frameWidth_ = picture.Tex_Width;
    frameHeight_ = picture.Tex_Height;
    Load(*yTexture_, frameWidth_, frameHeight_, picture.Bytes_Y());
    Load(*uTexture_, frameWidth_ / 2, frameHeight_ / 2, picture.Bytes_U());
    Load(*vTexture_, frameWidth_ / 2, frameHeight_ / 2, picture.Bytes_V());
    // The planes are uploaded even when the picture has no network input; only the mask is left
    // out.
    if (!picture.ColorDatas.empty()) Segment(picture.ColorDatas);
}

void DaDoriraSkyHelper::UploadRgbAndSegment(const ColorPicture& picture) {
    // Both are needed: the record pairs the colour picture with a mask made from the same picture.
    if (picture.ColorData.empty() || picture.ColorDatas.empty()) return;
    frameWidth_ = picture.Tex_Cliped_Width;
    frameHeight_ = picture.Tex_Cliped_Height;
    Load(*colorTexture_, frameWidth_, frameHeight_, picture.ColorData);
    Segment(picture.ColorDatas);
}

void DaDoriraSkyHelper::Segment(std::span<const std::uint8_t> input) {
    segmenter_->SetInput(input, SkyData::kMaskWidth, SkyData::kMaskHeight);
    const SkyCrop crop = segmenter_->RunAndReadMask(maskValues_);
    // The network input is the picture shrunk to 256 x 144: the crop, in input pixels, scaled
    // back to the picture.
    maskX_ = crop.x * frameWidth_ / SkyData::kMaskWidth;
    // For a picture 360 high, a crop y of 36 becomes 36 * 360 / 144 = 90. Multiplying first
    // matters in whole numbers, where 360 / 144 alone would be cut from 2.5 to 2.
    maskY_ = crop.y * frameHeight_ / SkyData::kMaskHeight;
    maskW_ = crop.width * frameWidth_ / SkyData::kMaskWidth;
    maskH_ = crop.height * frameHeight_ / SkyData::kMaskHeight;
    segmented_ = true;
}

void DaDoriraSkyHelper::MaskToTexture() {
    // A new array per mask: the record published with the last one keeps its own.
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(maskValues_.size());
    // Drops the fraction and keeps the low eight bits, without clamping: 254.9 becomes 254, and
    // 300 would become 44.
    for (std::size_t i = 0; i < maskValues_.size(); ++i)
        (*bytes)[i] = static_cast<std::uint8_t>(static_cast<int>(maskValues_[i]) & 0xff);
    maskBytes_ = std::move(bytes);
    Load(*maskTexture_, SkyData::kMaskWidth, SkyData::kMaskHeight, *maskBytes_);
}

void DaDoriraSkyHelper::PublishSkyData(const ColorPicture& picture) {
    if (picture.ColorData.empty()) {
        skyDatas_ = nullptr;
        return;
    }
    // Filled completely before it replaces the old record. The colour bytes are copied and the
    // mask array is shared, so both stay as they are for a holder; the textures are shared too,
    // but the next picture overwrites their content.
    auto record = std::make_shared<SkyData>();
    record->width = frameWidth_;
    record->height = frameHeight_;
    record->colorBytes = std::make_shared<const std::vector<std::uint8_t>>(picture.ColorData.begin(), picture.ColorData.end());
    record->maskBytes = maskBytes_;
    record->colorTexture = colorTexture_;
    record->maskTexture = maskTexture_;
    record->maskX = maskX_;
    record->maskY = maskY_;
    record->maskWidth = maskW_;
    record->maskHeight = maskH_;
    skyDatas_ = std::move(record);
}

void DaDoriraSkyHelper::OnApplicationPause(bool paused) {
    if (paused)
        paused_ = true;
    else
        resumed_ = true;
    // Leaving and returning both restart the wait from zero and close the stream. paused_ stays
    // set on the return until Update has counted the wait.
    resumeTimer_ = 0;
    CloseStream();
}

void DaDoriraSkyHelper::OnDestroy() {
    segmenter_.reset();
    colorHelper_ = nullptr;
}

}  // namespace KvApp::SDK
