/*
 * Turns a stream of colour pictures into a sky effect on the mixing image. Start allocates the
 * mask buffers and textures, binds them to the materials and registers for snaps. A derived
 * controller then hands a picture to Segment, which fills the mask and sets newMask, and calls
 * ShowStep, which works out the alpha from triggerTime_ and has CalculationColor upload the mask
 * and clear the flag. A show step without a new mask still rebinds the picture and serves a save
 * request.
 */
#include "app/sdkfacade/skyscene/SkyDemoController.h"

#include <chrono>
#include <cstdio>
#include <exception>

#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/SkyFade.h"
#include "app/sdkfacade/SkyPhoto.h"
#include "app/sdkfacade/sky/SkySegmenter.h"
#include "engine/core/Console.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace KvApp::Sky {

using SDK::SkySegmenter;
using Vantrix::V0::Hand::GestureHand;
using Vantrix::V0::Hand::GestureIndex;
using Vantrix::V0::Hand::GestureResultProperty;

namespace {

float Now() { return Engine::Time::realtimeSinceStartup(); }

// R8 takes one byte per mask value, so the byte vectors load as raw data without conversion.
std::shared_ptr<Engine::Texture2D> MaskTexture() {
    return std::make_shared<Engine::Texture2D>(SkySegmenter::MaskWidth, SkySegmenter::MaskHeight,
                                               Engine::TextureFormat::R8, false);
}

void Show(Engine::Component* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

}  // namespace

// Defined here, where SkySegmenter is a complete type: the header only forward-declares it, and
// destroying the unique_ptr needs the full class.
SkyDemoController::SkyDemoController() = default;
SkyDemoController::~SkyDemoController() = default;

// For 1080 x 2340, 2340 * 720 / 1080 = 1560, less 1280 is 280, halved is 140. A width of 0 or less
// gives 0 and avoids the division.
float SkyDemoController::MixedY(int screenWidth, int screenHeight) {
    if (screenWidth <= 0) return 0;
    return static_cast<float>(screenHeight * 720 / screenWidth - 1280) * 0.5f;
}

// For 1080 x 2340 the 16:9 height is 1920, which leaves 420, plus 5 is 425. The / 2 * 2 drops an
// odd pixel, so 421 left over gives 425 too.
float SkyDemoController::BottomBarShift(int screenWidth, int screenHeight) {
    return static_cast<float>((screenHeight - screenWidth * 16 / 9) / 2 * 2 + 5);
}

void SkyDemoController::Start() {
    segmenter = std::make_unique<SkySegmenter>();
    maskValues_.assign(SkySegmenter::MaskSize, 0.0f);
    maskBytes.assign(SkySegmenter::MaskSize, 0);
    fadedMaskBytes.assign(SkySegmenter::MaskSize, 0);
    // Has to precede the material calls below: the derived class may choose the mixing material
    // here, and _SubTex must land on that one.
    CreatePictureTextures();
    maskTexture = MaskTexture();
    fadedMaskTexture_ = MaskTexture();
    if (im) {
        im->texture = maskTexture;
        if (auto material = im->material()) material->SetTexture("_MainTex", maskTexture);
    }
    if (mixed) {
        if (auto material = mixed->material()) material->SetTexture("_SubTex", fadedMaskTexture_);
    }
    snap_ = SDK::HandEvent::GestureCallback(this, &SkyDemoController::OnSnap);
    facade_ = SDK::SingleClass<SDK::SDKManager>::Instance();
    if (facade_) {
        facade_->AddGestureListener(snap_, GestureIndex::SnapFinger);
        listening_ = true;
    }
    const int sw = Engine::Screen::width(), sh = Engine::Screen::height();
    if (mixed) {
        if (auto* rect = mixed->gameObject().GetComponent<Engine::RectTransform>()) {
            rect->sizeDelta = MixedSize();
            rect->anchoredPosition = {0, MixedY(sw, sh)};
        }
    }
    if (BlackTop) BlackTop->anchoredPosition.y -= 5;
    if (BlackBottom) BlackBottom->anchoredPosition.y += BottomBarShift(sw, sh);
    Show(mixed.get(), false);
    Show(imBg.get(), false);
    // Five seconds back the fade has already run out, so the sky starts absent instead of fading
    // in at launch.
    triggerTime_ = Now() - 5;
}

void SkyDemoController::OnDestroy() {
    // Set only if Start found the manager; clearing it first makes a second call do nothing.
    if (!listening_) return;
    listening_ = false;
    if (facade_) facade_->RemoveGestureListener(snap_, GestureIndex::SnapFinger);
}

void SkyDemoController::OnSnap(GestureResultProperty result, GestureHand) {
    const auto g = result.gestureIndex;
    // A repeated gesture during the effect restarts the elapsed time at 0. Which hand made it does
    // not matter.
    if (g == GestureIndex::Bloom || g == GestureIndex::AirTap || g == GestureIndex::SnapFinger) triggerTime_ = Now();
}

bool SkyDemoController::Segment(std::span<const std::uint8_t> rgb, int width, int height) {
    if (!segmenter) return false;
    try {
        segmenter->SetInput(rgb, width, height);
        // The clock starts before the lock is taken, so segmentMs includes any wait for a reader;
        // SetInput is not counted.
        const auto begin = std::chrono::steady_clock::now();
        std::lock_guard guard(maskLock_);
        crop_ = segmenter->RunAndReadMask(maskValues_);
        segmentMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - begin).count();
        // Values are 0 ... 255 (the refinement keeps them there): truncation gives the bytes.
        for (std::size_t i = 0; i < maskValues_.size(); ++i)
            maskBytes[i] = static_cast<std::uint8_t>(static_cast<int>(maskValues_[i]) & 0xff);
    } catch (const std::exception& e) {
        Engine::Console::LogError(std::string("sky segmentation: ") + e.what());
        return false;
    }
    // Reached only on success: after an exception the frame size, the count and newMask keep their
    // earlier values.
    frameWidth_ = width;
    frameHeight_ = height;
    ++segmentCount_;
    newMask = true;
    return true;
}

void SkyDemoController::ShowStep() {
    if (!newMask && !shown_) return;
    // DebugSnap stays set until a mask waits. Triggering ahead of AlphaStep makes this same step
    // the start of the fade.
    if (newMask && DebugSnap) {
        DebugSnap = false;
        triggerTime_ = Now();
    }
    auto material = mixed ? mixed->material() : nullptr;
    if (!shown_) {
        Show(mixed.get(), true);
        Show(imBg.get(), true);
        if (material) BindPicture(*material, true);
        shown_ = true;
    }
    if (material) BindPicture(*material, false);
    SaveStep();
    const float alpha = AlphaStep();
    CalculationColor(alpha);
    lastAlpha_ = alpha;
}

void SkyDemoController::SaveStep() {
    const float now = Now();
    if (saveRequested) {
        // Cleared before saving, so a missing picture or a failed save is not retried without a
        // new request.
        saveRequested = false;
        const Engine::Texture2D* picture = PhotoPicture();
        if (auto name = picture ? SDK::SkyPhoto::Save(*picture) : std::nullopt) {
            lastSavedName_ = *name;
            if (txtSaved) txtSaved->text = "Saved file " + *name;
            savedTime = now;
        }
    }
    if (!txtSaved) return;
    // White for 1 s, then a 2 s fade: 2 s after the save the alpha is (3 - 2) * 0.5 = 0.5. The
    // initial savedTime of -10 keeps both branches off at startup.
    if (now < savedTime + 1)
        txtSaved->color = Engine::Color::white();
    else if (now < savedTime + 3)
        txtSaved->color = Engine::Color(1, 1, 1, (savedTime + 3 - now) * 0.5f);
}

float SkyDemoController::AlphaStep() const {
    return SDK::SkyFade::Alpha(Now() - triggerTime_, ToggleSky && ToggleSky->isOn());
}

void SkyDemoController::CalculationColor(float alpha) {
    // The faded mask and the tint therefore advance with new masks, not with every show step.
    if (!newMask) return;
    {
        std::lock_guard guard(maskLock_);
        maskTexture->LoadRawTextureData(maskBytes);
        maskTexture->Apply();
        // Scales the float values rather than the truncated bytes: alpha 0.5 and value 201 give
        // 100.5, stored as 100.
        for (std::size_t i = 0; i < maskValues_.size(); ++i)
            fadedMaskBytes[i] = static_cast<std::uint8_t>(static_cast<int>(alpha * maskValues_[i]) & 0xff);
        fadedMaskTexture_->LoadRawTextureData(fadedMaskBytes);
        fadedMaskTexture_->Apply();
    }
    if (auto material = mixed ? mixed->material() : nullptr) {
        // Alpha 0 leaves the picture untinted; alpha 1 multiplies it down to 0.55, 0.55, 0.65,
        // darker and slightly blue.
        material->SetColor("_Color", Engine::Color(1 - 0.45f * alpha, 1 - 0.45f * alpha, 1 - 0.35f * alpha, 1));
        // The part of the picture the mask covers (the segmenter's 16:9 centre crop).
        if (frameWidth_ > 0 && frameHeight_ > 0) {
            // The crop becomes fractions of the frame: 640 x 360 at y 60 in a 640 x 480 frame
            // gives 0, 0.125, 1, 0.75.
            const float w = static_cast<float>(frameWidth_), h = static_cast<float>(frameHeight_);
            material->SetVector("_MaskRect",
                                Engine::Vector4(crop_.x / w, crop_.y / h, crop_.width / w, crop_.height / h));
        }
    }
    newMask = false;
    char text[48];
    std::snprintf(text, sizeof text, "ms: %05.1f", segmentMs);
    if (txtTime) txtTime->text = text;
    std::snprintf(text, sizeof text, "%04d x %04d", frameWidth_, frameHeight_);
    if (txtReso) txtReso->text = text;
}

}  // namespace KvApp::Sky
