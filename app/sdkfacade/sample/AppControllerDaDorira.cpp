/*
 * Turns each new camera picture into a frame texture and a sky mask, and lets a finger snap switch
 * the sky shown behind it. Update fetches the picture, runs the segmenter and raises maskReady;
 * LateUpdate uploads the mask, refreshes the texts and lowers the flag again. The textures are
 * created and bound once in Start, after which their pixels are replaced in place. The snap
 * callback changes only sky, music and log state, so the mask and tint follow with the next
 * finished mask.
 */
#include "app/sdkfacade/sample/AppControllerDaDorira.h"

#include <chrono>
#include <cstdio>

#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/SkyPhoto.h"
#include "app/sdkfacade/sample/DaDoriraColorDataHelper.h"
#include "app/sdkfacade/sky/SkySegmenter.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

using KvApp::SDK::SkySegmenter;
using Vantrix::V0::Hand::GestureHand;
using Vantrix::V0::Hand::GestureIndex;
using Vantrix::V0::Hand::GestureResultProperty;

namespace {

// Number of mask pixels. It sizes the float and byte buffers alike, and the R8 textures take one
// byte per pixel, so it has to equal MaskWidth x MaskHeight.
constexpr int kMaskLength = SkySegmenter::MaskSize;

std::shared_ptr<Engine::Texture2D> MaskTexture() {
    return std::make_shared<Engine::Texture2D>(SkySegmenter::MaskWidth, SkySegmenter::MaskHeight,
                                               Engine::TextureFormat::R8, false);
}

std::string Fixed3(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Switches the whole game object, not just the component, and tolerates a reference left unset in
// the editor.
void Show(Engine::Component* component, bool on) {
    if (component) component->gameObject().SetActive(on);
}

}  // namespace

// Declares the editor-set references only; colorSource is looked up in Start, and the rest is
// runtime state.
void AppControllerDaDorira::DeclareFields(Engine::FieldList<AppControllerDaDorira>& f) {
    f.Field("mixed", &AppControllerDaDorira::mixed)
        .Field("im", &AppControllerDaDorira::im)
        .Field("imBg", &AppControllerDaDorira::imBg)
        .Field("BlackTop", &AppControllerDaDorira::BlackTop)
        .Field("BlackBottom", &AppControllerDaDorira::BlackBottom)
        .Field("txtTime", &AppControllerDaDorira::txtTime)
        .Field("txtAveTime", &AppControllerDaDorira::txtAveTime)
        .Field("txtReso", &AppControllerDaDorira::txtReso)
        .Field("txtLogs", &AppControllerDaDorira::txtLogs)
        .Field("txtSaved", &AppControllerDaDorira::txtSaved)
        .Field("cvToggle", &AppControllerDaDorira::cvToggle)
        .Field("skys", &AppControllerDaDorira::skys)
        .Field("bgms", &AppControllerDaDorira::bgms);
}

AppControllerDaDorira::AppControllerDaDorira() = default;
// Defined here because the header only forward-declares SkySegmenter, and unique_ptr needs the
// complete type to delete it.
AppControllerDaDorira::~AppControllerDaDorira() = default;

void AppControllerDaDorira::Start() {
    segmenter = std::make_unique<SkySegmenter>();
    colorSource = gameObject().GetComponent<DaDoriraColorDataHelper>();
    maskValues.assign(kMaskLength, 0.0f);
    maskBytes.assign(kMaskLength, 0);
    skyMaskBytes.assign(kMaskLength, 0);
    maskTexture = MaskTexture();
    skyMaskTexture_ = MaskTexture();
    // The size is a placeholder; Update resizes the texture to the first picture.
    frameTexture_ = std::make_shared<Engine::Texture2D>(320, 240, Engine::TextureFormat::RGB24, false);
    if (im) {
        im->texture = maskTexture;
        if (auto material = im->material()) material->SetTexture("_MainTex", maskTexture);
    }
    if (mixed) {
        if (auto material = mixed->material()) material->SetTexture("_SubTex", skyMaskTexture_);
    }
    // Kept as a member because OnDestroy has to hand the same callback back for removal.
    snap_ = [this](GestureResultProperty result, GestureHand hand) { OnSnap(result, hand); };
    KvApp::SDK::SingleClass<KvApp::SDK::SDKManager>::Instance()->AddGestureListener(snap_, GestureIndex::SnapFinger);
    listening_ = true;
    Layout(1920, 1080);
    // Both stay hidden until LateUpdate sees the first mask, so no blank overlay appears.
    Show(mixed.get(), false);
    Show(imBg.get(), false);
}

void AppControllerDaDorira::Layout(float width, float height) {
    const int sw = Engine::Screen::width(), sh = Engine::Screen::height();
    if (mixed && sw > 0) {
        if (auto* rect = mixed->gameObject().GetComponent<Engine::RectTransform>()) {
            rect->sizeDelta = {width, height};
            // Integer arithmetic scales the screen height to a 720 wide layout: 1080 x 2400 gives
            // 1600, and (1600 - 1280) * 0.5 = 160.
            rect->anchoredPosition = {0, static_cast<float>((sh * 720 / sw) - 1280) * 0.5f};
        }
    }
    if (BlackTop) BlackTop->anchoredPosition.y -= 5;
    // The offset comes from the height beyond 16:9 portrait: for 1080 x 2400 that is 2400 - 1920 =
    // 480, so the bar moves by 2 * 240 + 5 = 485 from its present position.
    if (BlackBottom && sw > 0) BlackBottom->anchoredPosition.y += static_cast<float>(2 * ((sh - 16 * sw / 9) / 2) + 5);
}

void AppControllerDaDorira::Update() {
    if (!colorSource || !segmenter) return;
    const auto picture = colorSource->Latest();
    // A picture already handled is recognised by its address. lastPicture_ keeps it alive, so a
    // new picture cannot reuse that address and be skipped by mistake.
    if (!picture || picture->ColorData.empty() || picture.get() == lastPicture_.get()) return;
    lastPicture_ = picture;
    // Judged from the picture rather than from useOpencv, because LateUpdate may flip that switch
    // while a picture of the other pass is still the latest.
    const bool opencv = !picture->ColorDatas.empty();
    frameWidth = opencv ? picture->Tex_Cliped_Width : picture->Tex_Width;
    frameHeight = opencv ? picture->Tex_Cliped_Height : picture->Tex_Height;
    // The raw data loaded next must match the texture's size, so the resize comes first.
    if (frameTexture_->width() != frameWidth || frameTexture_->height() != frameHeight)
        frameTexture_->Resize(frameWidth, frameHeight);
    frameTexture_->LoadRawTextureData(picture->ColorData);
    frameTexture_->Apply();
    if (opencv)
        segmenter->SetInput(picture->ColorDatas, SkySegmenter::MaskWidth, SkySegmenter::MaskHeight);
    else
        segmenter->SetInput(picture->ColorData, frameWidth, frameHeight);
    // Only the run and the mask readback are timed; the texture upload and SetInput lie outside
    // the figure.
    const auto begin = std::chrono::steady_clock::now();
    const KvApp::SDK::SkyCrop crop = segmenter->RunAndReadMask(maskValues);
    lastMs = std::chrono::duration<float, std::milli>(std::chrono::steady_clock::now() - begin).count();
    totalMs += lastMs;
    runCount_ += 1;
    // A plain mean over every run since Start: 10, 20 and 30 ms give 20.
    averageMs_ = totalMs / runCount_;
    // Fractions are cut off, so 254.9 becomes 254. Going through int keeps the float conversion
    // defined for values a byte cannot hold.
    for (int i = 0; i < kMaskLength; ++i) maskBytes[i] = static_cast<std::uint8_t>(static_cast<int>(maskValues[i]));
    // The rectangle of the shown picture that the mask covers: the whole crop from OpenCV's
    // pass, the 16:9 centre of the whole picture from the built-in one.
    if (mixed) {
        if (auto material = mixed->material()) {
            const float inputW = opencv ? SkySegmenter::MaskWidth : static_cast<float>(frameWidth);
            const float inputH = opencv ? SkySegmenter::MaskHeight : static_cast<float>(frameHeight);
            // Stored as fractions of the input: a crop of 0, 60, 640, 360 in a 640 x 480 picture
            // becomes 0, 0.125, 1, 0.75.
            material->SetVector("_MaskRect", Engine::Vector4(crop.x / inputW, crop.y / inputH, crop.width / inputW,
                                                             crop.height / inputH));
        }
    }
    maskReady = true;
}

void AppControllerDaDorira::LateUpdate() {
    if (maskReady && !overlayShown) {
        Show(mixed.get(), true);
        Show(imBg.get(), true);
        if (mixed) {
            if (auto material = mixed->material()) material->SetTexture("_MainTex", frameTexture_);
        }
        overlayShown = true;
    }
    // Gets past here only once a first mask has arrived; until then a save request simply stays
    // pending.
    if (!maskReady && !overlayShown) return;
    if (mixed) mixed->texture = frameTexture_;
    const float now = Engine::Time::realtimeSinceStartup();
    if (saveRequested) {
        // Cleared before the attempt, so a failed save is not repeated each frame and leaves the
        // previous name and text in place.
        saveRequested = false;
        if (auto name = KvApp::SDK::SkyPhoto::Save(*frameTexture_)) {
            lastSavedName_ = *name;
            if (txtSaved) txtSaved->text = "Saved file " + *name;
            savedTime = now;
        }
    }
    if (txtSaved) {
        // The message stays opaque for one second, then fades over two: alpha is 0.5 at two
        // seconds. savedTime starts at -10, so neither branch applies before the first save.
        if (now < savedTime + 1)
            txtSaved->color = Engine::Color::white();
        else if (now < savedTime + 3)
            txtSaved->color = Engine::Color(1, 1, 1, (savedTime + 3 - now) * 0.5f);
    }
    // Moves a scene that started with the built-in conversion over to OpenCV, once. The latch
    // keeps a later change of useOpencv from being overridden.
    if (colorSource && !colorSource->useOpencv && !cvSwitched_) {
        cvSwitched_ = true;
        colorSource->useOpencv = true;
        const bool keepAspect = cvToggle && cvToggle->isOn() && frameTexture_->width() > 0;
        // With the toggle on, the height follows the current texture: 1920 x 1080 gives 1080 *
        // 1440 / 1920 = 810.
        Layout(1440, keepAspect ? static_cast<float>(frameTexture_->height()) * 1440 / frameTexture_->width() : 1080);
    }
    if (maskReady) {
        maskTexture->LoadRawTextureData(maskBytes);
        maskTexture->Apply();
        // Until the first accepted snap the gate is 0, which blanks the sky mask while maskTexture
        // still shows the real one.
        const int gate = skyOn_ ? 1 : 0;
        for (int i = 0; i < kMaskLength; ++i)
            skyMaskBytes[i] = static_cast<std::uint8_t>(static_cast<int>(maskValues[i] * static_cast<float>(gate)));
        skyMaskTexture_->LoadRawTextureData(skyMaskBytes);
        skyMaskTexture_->Apply();
        const float g = skyOn_ ? 1.0f : 0.0f;
        if (mixed) {
            // With a sky on, the picture is darkened to 0.55, 0.55, 0.65, slightly blue; otherwise
            // the tint is white.
            if (auto material = mixed->material()) material->SetColor("_Color", Engine::Color(1 - 0.45f * g, 1 - 0.45f * g, 1 - 0.35f * g, 1));
        }
        // Marks this mask as consumed, so uploads and texts wait for the next run.
        maskReady = false;
        if (txtAveTime) txtAveTime->text = "avems: " + Fixed3(averageMs_);
        if (txtTime) txtTime->text = "ms: " + Fixed3(lastMs);
        if (txtReso) {
            char text[32];
            std::snprintf(text, sizeof text, "%04d x %04d", frameWidth, frameHeight);
            txtReso->text = text;
        }
    }
    if (txtLogs) {
        std::string joined;
        for (std::size_t i = 0; i < logLines.size(); ++i) joined += (i ? "\n" : "") + logLines[i];
        txtLogs->text = joined;
    }
}

void AppControllerDaDorira::OnSnap(GestureResultProperty result, GestureHand) {
    const int index = static_cast<int>(result.gestureIndex);
    if (index < 2 || index > 4) return;
    logLines.push_back("识别手势成功");
    // Nothing here resets this, so from the first accepted snap on a sky stays selected.
    skyOn_ = true;
    // These helpers check index and reference, so a scene with fewer skies or tracks than two
    // still works.
    auto name = [this](std::size_t i) { return i < skys.size() && skys[i] ? skys[i]->name() : std::string(); };
    auto show = [this](std::size_t i, bool on) {
        if (i < skys.size() && skys[i]) skys[i]->SetActive(on);
    };
    auto music = [this](std::size_t i, bool play) {
        if (i < bgms.size() && bgms[i]) play ? bgms[i]->Play() : bgms[i]->Stop();
    };
    // The current sky is known by name, so the two need different names. The first snap normally
    // finds no name stored and picks sky 0; later ones alternate. The emptiness check matters
    // because a missing sky also yields an empty name, which would match the initial one.
    if (!skys.empty() && currentSkyName_ == name(0)) {
        show(0, false);
        show(1, true);
        currentSkyName_ = name(1);
        music(0, false);
        music(1, true);
    } else {
        currentSkyName_ = name(0);
        show(0, true);
        show(1, false);
        music(1, false);
        music(0, true);
    }
}

void AppControllerDaDorira::OnDestroy() {
    if (listening_) {
        // The callback captures this, so it must be removed before the component goes. The facade
        // is searched for and checked, as it may already have been destroyed.
        if (auto* facade = Engine::Object::FindObjectOfType<KvApp::SDK::SDKManager>())
            facade->RemoveGestureListener(snap_, GestureIndex::SnapFinger);
        listening_ = false;
    }
}
