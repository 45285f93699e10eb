#pragma once

#include <memory>

#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/skyscene/ISkyEffect.h"
#include "app/sdkfacade/skyscene/SkyRecordBinder.h"
#include "app/shell/IRecord.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"

namespace KvApp::SDK {
class SDKManager;
}

namespace KvApp::Sky {

// The sky-change scene's view, on SkySceneDef's scene (SkySceneDef::Inst must exist when it
// starts). When it starts it renders the effect camera into the recording panel's texture with
// itself as the panel's IRecord, sizes the mixing image "SkyRttUI/Img_Mixed" of "CanvasRTT",
// listens for finger snaps (outside the editor) and loads the whale. Every frame it reads the
// facade's sky record and binds its textures to the mixing image once. The sky alpha ("_Alph")
// is set by SetSkyAlph or tweened by SkyAlphAm. Snaps go to the whale's SlapFinger; the
// panel's calls to the whale or the scene. Dispose (also when the view is destroyed) ends the
// whale and the view once. Main thread only.
class SkyChangeView : public Engine::Component, public Common::IRecord {
public:
    SkyChangeView();
    ~SkyChangeView() override;

    // The last created view; none once destroyed.
    static SkyChangeView* Inst();

    // Whether more than `threshold` of the current mask is sky (every 100th byte above 50, over
    // 368.64); false without a record or mask.
    bool CheckSky(float threshold) const;
    // "_Alph" of the mixing material and mixedAlphAm.
    void SetSkyAlph(float alpha);
    // A tween of the sky alpha from its current value to 1 (show) or 0 over `seconds` (scaled
    // time), each step through SetSkyAlph; it ends with the view.
    std::shared_ptr<Engine::Tween> SkyAlphAm(bool show, float seconds);
    float mixedAlphAm() const { return mixedAlphAm_; }

    // Common::IRecord: the scene's sound and the whale.
    Engine::AudioSource* audioSource() override;
    bool IsRecordMicrophone() override { return false; }
    void EnableEff(bool enable) override;
    void RestartEff() override;
    void HideGuid(bool hide) override;
    void StopSound() override;
    void Dispose() override;

    // The snap listener: logs the gesture and forwards it to the whale.
    void OnGesture(Vantrix::V0::Hand::GestureResultProperty result, Vantrix::V0::Hand::GestureHand hand);

    ISkyEffect* skyEffect() const;
    Engine::RawImage* mixed() const { return mixed_.get(); }
    const std::shared_ptr<SDK::SkyData>& skyData() const { return binder_.skyData(); }
    bool texturesBound() const { return binder_.texturesBound(); }
    bool listening() const { return listening_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StopListening();

    SkyRecordBinder binder_;
    Engine::Ref<Engine::RawImage> mixed_;
    Engine::Ref<Engine::GameObject> rttUi_;
    Engine::Ref<Engine::Component> skyEffect_;
    Engine::Ref<SDK::SDKManager> facade_;  // where the snap listener is registered
    SDK::HandEvent::GestureCallback snap_;
    float mixedAlphAm_ = 0;
    bool listening_ = false;
    bool disposed_ = false;
    bool destroying_ = false;
};

}  // namespace KvApp::Sky
