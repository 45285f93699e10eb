#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class DaDoriraColorDataHelper;

namespace KvApp::SDK {
class SkySegmenter;
}

// The DA Dorira sky-replacement demonstration: every frame it shows the newest colour picture
// of the DaDoriraColorDataHelper on its scene object, runs the sky segmenter on it (timed),
// shows the mask and the picture with the sky cut out where the mask says sky once a finger
// snap chose a sky; each snap switches between the two skies and their music. RequestSave
// saves the shown picture as a PNG photo. Main thread only.
class AppControllerDaDorira : public Engine::Component {
public:
    // Editor-set.
    Engine::Ref<Engine::RawImage> mixed;  // the picture with the sky cut out ("_MainTex", "_SubTex")
    Engine::Ref<Engine::RawImage> im;     // the mask
    Engine::Ref<Engine::UI::Image> imBg;
    Engine::Ref<Engine::RectTransform> BlackTop, BlackBottom;
    Engine::Ref<Engine::Text> txtTime, txtAveTime, txtReso, txtLogs, txtSaved;
    Engine::Ref<Engine::Toggle> cvToggle;
    std::vector<Engine::Ref<Engine::GameObject>> skys;
    std::vector<Engine::Ref<Engine::AudioSource>> bgms;

    static void DeclareFields(Engine::FieldList<AppControllerDaDorira>& f);

    AppControllerDaDorira();
    ~AppControllerDaDorira() override;

    // The next frame's late work saves a photo.
    void RequestSave() { saveRequested = true; }

    // State the scene and its tests read.
    bool skyOn() const { return skyOn_; }
    const std::string& currentSkyName() const { return currentSkyName_; }
    float averageMs() const { return averageMs_; }
    int runCount() const { return static_cast<int>(runCount_); }
    const std::string& lastSavedName() const { return lastSavedName_; }
    const std::shared_ptr<Engine::Texture2D>& frameTexture() const { return frameTexture_; }
    const std::shared_ptr<Engine::Texture2D>& skyMaskTexture() const { return skyMaskTexture_; }

    // The snap listener (gesture indices 2 to 4 act).
    void OnSnap(Vantrix::V0::Hand::GestureResultProperty result, Vantrix::V0::Hand::GestureHand hand);

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Layout(float width, float height);

    Engine::Ref<DaDoriraColorDataHelper> colorSource;
    std::unique_ptr<KvApp::SDK::SkySegmenter> segmenter;
    KvApp::SDK::HandEvent::GestureCallback snap_;
    bool listening_ = false;
    std::vector<float> maskValues;
    std::vector<std::uint8_t> maskBytes, skyMaskBytes;
    std::shared_ptr<Engine::Texture2D> maskTexture, skyMaskTexture_, frameTexture_;
    std::shared_ptr<const void> lastPicture_;
    int frameWidth = 0, frameHeight = 0;
    bool maskReady = false, overlayShown = false, saveRequested = false, cvSwitched_ = false;
    float savedTime = -10;
    float lastMs = 0, averageMs_ = 0, totalMs = 0, runCount_ = 0;
    std::string currentSkyName_;
    bool skyOn_ = false;
    std::vector<std::string> logLines;
    std::string lastSavedName_;
};
