/*
 * Shows the time stamps of the platform and of the ToF stream as text, and takes still pictures of
 * both sources on request. Start installs a frame handler that writes to a shared atomic slot,
 * Update reads that slot on the main thread and formats it with FormatN0, and OnDestroy removes
 * the handler. The grab methods keep their textures between calls and adapt them when the source
 * or the requested size changes.
 */
#include "sdk/dadorira/sample/DaDoriraTimeStamp.h"

#include "engine/render/Graphics.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/PersistentCall.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::DaDorira::Sample {

using Platform::DaDorira::ARSession;

void DaDoriraTimeStamp::Register() {
    Engine::ComponentRegistry::Register<DaDoriraTimeStamp>(
        "Vantrix::V0::DaDorira::Sample::DaDoriraTimeStamp");
    using R = Engine::PersistentCallRegistry;
    // Scene listeners find these methods by the text given here, so changing a name breaks the
    // buttons bound to it.
    R::Register("SetUpdateText", &DaDoriraTimeStamp::SetUpdateText);
    R::Register("grabCurrentFrames", &DaDoriraTimeStamp::grabCurrentFrames);
    R::Register("SetRotation", &DaDoriraTimeStamp::SetRotation);
}

std::string DaDoriraTimeStamp::FormatN0(std::int64_t value) {
    // Digits of the magnitude without overflow for the most negative value.
    const bool negative = value < 0;
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (negative) out += '-';
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes before a digit when a multiple of three digits remains: in "1234567" at i =
        // 1 (6 left) and i = 4 (3 left). The i > 0 test keeps "999" from becoming ",999".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

int DaDoriraTimeStamp::ScreenRotationOf(Engine::ScreenOrientation orientation) {
    switch (orientation) {
        case Engine::ScreenOrientation::Portrait: return 3;
        case Engine::ScreenOrientation::PortraitUpsideDown: return 4;
        case Engine::ScreenOrientation::LandscapeLeft: return 1;
        case Engine::ScreenOrientation::LandscapeRight: return 2;
        default: return 0;
    }
}

void DaDoriraTimeStamp::Start() {
    // The handler holds the slot, not the component: a raise that began before OnDestroy
    // removed it may still run.
    handler_ = [slot = tofTimeStamp_](V0::Tof::VantrixTofManager* sender) {
        if (!sender) return;
        // The release store pairs with the acquire load in LatestTofTimeStamp. A frame without
        // depth data leaves the last stamp in place.
        if (auto depth = sender->DepthData()) slot->store(depth->Timestamp(), std::memory_order_release);
    };
    // The delegate stays in handler_ so that OnDestroy can remove the one added here.
    V0::Tof::VantrixTofManager::OnFrameArrived.Add(handler_);
    listening_ = true;
    if (TextA) TextA->text = "0";
    if (TextB) TextB->text = "0";
}

void DaDoriraTimeStamp::OnDestroy() {
    if (!listening_) return;
    V0::Tof::VantrixTofManager::OnFrameArrived.Remove(handler_);
    listening_ = false;
}

void DaDoriraTimeStamp::Update() {
    // While the flag is off the texts keep their last values, but the slot goes on receiving
    // stamps.
    if (!updateText_) return;
    if (TextA) {
        auto frame = ARSession::CurrentFrame();
        TextA->text = FormatN0(frame ? frame->TimestampNs() : 0);
    }
    if (TextB) TextB->text = FormatN0(static_cast<std::int64_t>(LatestTofTimeStamp()));
}

void DaDoriraTimeStamp::SetRotation() {
    if (rotationSet_) return;
    // Set before the orientation is read, so only the first call counts, even if its orientation
    // maps to 0 and the material stays as it was.
    rotationSet_ = true;
    const int rotation = ScreenRotationOf(Engine::Screen::orientation());
    if (rotation != 0 && RotationMaterial) RotationMaterial->SetInt("_ScreenRotation", rotation);
}

void DaDoriraTimeStamp::grabCurrentFrames() {
    if (ARSession::Status() == Platform::DaDorira::SessionStatus::RUNNING) GrabColor();
    GrabDepth();
}

void DaDoriraTimeStamp::GrabColor() {
    auto camera = ARSession::CameraTexture();
    if (!camera || colorWidth <= 0 || colorHeight <= 0 || colorWidth > Engine::Texture2D::kMaxSize ||
        colorHeight > Engine::Texture2D::kMaxSize)
        return;
    if (!grabbedColor_)
        grabbedColor_ = std::make_shared<Engine::Texture2D>(colorWidth, colorHeight, Engine::TextureFormat::RGBA32, false);
    else if (grabbedColor_->width() != colorWidth || grabbedColor_->height() != colorHeight)
        grabbedColor_->Reinitialize(colorWidth, colorHeight, Engine::TextureFormat::RGBA32, false);
    // rt points at the member itself, so assigning through it replaces background_ or rotated_.
    for (auto* rt : {&background_, &rotated_})
        if (!*rt || (*rt)->width() != colorWidth || (*rt)->height() != colorHeight)
            *rt = std::make_shared<Engine::RenderTexture>(colorWidth, colorHeight, 0);
    Engine::Graphics::Blit(camera, background_.get(), ARBackgroundMaterial.get());
    Engine::Graphics::Blit(background_, rotated_.get(), RotationMaterial.get());
    Engine::RenderTexture* previous = Engine::RenderTexture::active();
    // ReadPixels reads from the active render texture, so rotated_ is made active for the read and
    // the previous target is put back for later rendering.
    Engine::RenderTexture::active(rotated_.get());
    grabbedColor_->ReadPixels(Engine::Rect(0, 0, static_cast<float>(colorWidth), static_cast<float>(colorHeight)), 0, 0);
    Engine::RenderTexture::active(previous);
    grabbedColor_->Apply();
    if (ColorImage) ColorImage->texture = grabbedColor_;
}

void DaDoriraTimeStamp::GrabDepth() {
    auto* tof = V0::Tof::VantrixTofManager::Instance();
    auto depth = tof ? tof->DepthTexture() : nullptr;
    if (!depth) return;
    if (!grabbedDepth_)
        grabbedDepth_ = std::make_shared<Engine::Texture2D>(depth->width(), depth->height(), depth->format(), false);
    else if (grabbedDepth_->width() != depth->width() || grabbedDepth_->height() != depth->height() ||
             grabbedDepth_->format() != depth->format())
        grabbedDepth_->Reinitialize(depth->width(), depth->height(), depth->format(), false);
    // Raw bytes carry no layout of their own, so size and format have to match the source before
    // this load.
    grabbedDepth_->LoadRawTextureData(depth->GetRawTextureData());
    grabbedDepth_->Apply();
    if (DepthImage) DepthImage->texture = grabbedDepth_;
}

}  // namespace Vantrix::V0::DaDorira::Sample
