#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/sky/SkyCrop.h"
#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace KvApp::SDK {
class SDKManager;
class SkySegmenter;
}  // namespace KvApp::SDK

namespace KvApp::Sky {

// What both sky demonstrations do with the colour picture they get (SkyAppController from
// the depth SDK's colour stream, SkyAppControllerDaDorira from DA Dorira's camera): segment it,
// show the raw mask, and show the picture on the mixing image with the sky cut out by the mask
// scaled by the sky alpha, which a finger snap (Bloom, AirTap or SnapFinger) or DebugSnap
// raises for a few seconds (SkyFade) unless ToggleSky keeps it on. RequestSave writes the
// shown picture as a photo (SkyPhoto). The snap listener is removed when the controller goes.
//
// Main thread only. maskLock() guards maskValues and the mask bytes: the mask step writes
// them and the mixing step reads them under it, so a reader on another thread that takes it
// sees one whole mask.
class SkyDemoController : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::RawImage> mixed;  // the mixing material: picture "_MainTex", mask "_SubTex"
    Engine::Ref<Engine::RawImage> im;     // the raw mask
    Engine::Ref<Engine::UI::Image> imBg;
    Engine::Ref<Engine::RectTransform> BlackTop, BlackBottom;
    Engine::Ref<Engine::Text> txtTime, txtReso, txtSaved;
    Engine::Ref<Engine::Toggle> ToggleSky;  // the sky always on
    bool DebugSnap = false;                 // one trigger at the next mask

    template <class T>
    static void DeclareCommonFields(Engine::FieldList<T>& f) {
        f.Field("mixed", &T::mixed)
            .Field("im", &T::im)
            .Field("imBg", &T::imBg)
            .Field("BlackTop", &T::BlackTop)
            .Field("BlackBottom", &T::BlackBottom)
            .Field("txtTime", &T::txtTime)
            .Field("txtReso", &T::txtReso)
            .Field("txtSaved", &T::txtSaved)
            .Field("ToggleSky", &T::ToggleSky)
            .Field("DebugSnap", &T::DebugSnap);
    }

    SkyDemoController();
    ~SkyDemoController() override;

    // The next show step writes a photo of the picture.
    void RequestSave() { saveRequested = true; }
    // The mixing step (when a new mask waits): the raw and the faded mask uploaded, the tint.
    void CalculationColor(float alpha);
    // The snap listener: Bloom, AirTap and SnapFinger trigger the sky.
    void OnSnap(Vantrix::V0::Hand::GestureResultProperty result, Vantrix::V0::Hand::GestureHand hand);

    // Where the mixing image sits on a screen of `screenWidth` x `screenHeight` pixels (integer
    // arithmetic, as the layout of the phone app): y = (h * 720 / w - 1280) / 2.
    static float MixedY(int screenWidth, int screenHeight);
    // How far the bottom bar moves up: the part of the screen below a 16:9 picture, plus 5.
    static float BottomBarShift(int screenWidth, int screenHeight);

    // State the scenes' reports and the tests read.
    std::mutex& maskLock() const { return maskLock_; }
    std::span<const float> maskValues() const { return maskValues_; }  // under maskLock()
    float lastAlpha() const { return lastAlpha_; }
    bool shown() const { return shown_; }
    int segmentCount() const { return segmentCount_; }
    int frameWidth() const { return frameWidth_; }
    int frameHeight() const { return frameHeight_; }
    float triggerTime() const { return triggerTime_; }
    const std::string& lastSavedName() const { return lastSavedName_; }
    const std::shared_ptr<Engine::Texture2D>& fadedMaskTexture() const { return fadedMaskTexture_; }
    bool listening() const { return listening_; }

protected:
    void Start() override;
    void OnDestroy() override;

    // The mixing image's size in canvas units.
    virtual Engine::Vector2 MixedSize() const = 0;
    // Makes the picture textures (and picks the mixing material).
    virtual void CreatePictureTextures() = 0;
    // Binds the picture to the mixing material: `first` the first time the picture is shown.
    virtual void BindPicture(Engine::Material& material, bool first) = 0;
    // The picture a photo is made of.
    virtual const Engine::Texture2D* PhotoPicture() const = 0;

    // Runs the segmenter on an RGB picture of `width` x `height` and takes the mask (the mask
    // step); false after a logged failure (the next frame tries again).
    bool Segment(std::span<const std::uint8_t> rgb, int width, int height);
    // The show step, once a mask has come: the first time the picture is shown; then the save
    // step, the alpha step and the mixing step.
    void ShowStep();

    int frameWidth_ = 0, frameHeight_ = 0;

private:
    void SaveStep();
    float AlphaStep() const;

    std::unique_ptr<SDK::SkySegmenter> segmenter;
    mutable std::mutex maskLock_;
    std::vector<float> maskValues_;
    std::vector<std::uint8_t> maskBytes, fadedMaskBytes;
    std::shared_ptr<Engine::Texture2D> maskTexture, fadedMaskTexture_;
    SDK::SkyCrop crop_;
    Engine::Ref<SDK::SDKManager> facade_;
    SDK::HandEvent::GestureCallback snap_;
    bool listening_ = false;
    float segmentMs = 0;
    bool shown_ = false, newMask = false, saveRequested = false;
    float triggerTime_ = 0, lastAlpha_ = 0, savedTime = -10;
    int segmentCount_ = 0;
    std::string lastSavedName_;
};

}  // namespace KvApp::Sky
