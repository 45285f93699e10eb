/*
 * Joins the recording panel, the mixing image, the snap listener and the whale into one view.
 * Start sets them up in an order that matters: the instance is published first and the whale is
 * loaded last, since the whale looks the view up as it wakes. From then on Update feeds sky
 * records to the binder, and gestures and panel calls are passed on to the whale. The end can
 * begin with Dispose or with the view's destruction; the flags disposed_ and destroying_ let the
 * two paths meet without repeating work.
 */
#include "app/sdkfacade/skyscene/SkyChangeView.h"

#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/skyscene/SkySceneDef.h"
#include "app/shell/LatestInstance.h"
#include "app/shell/Log.h"
#include "app/shell/RecordView.h"
#include "app/shell/UIMain.h"
#include "engine/core/Application.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "sdk/hand/HandTypes.h"

namespace KvApp::Sky {

using Vantrix::V0::Hand::GestureHand;
using Vantrix::V0::Hand::GestureIndex;
using Vantrix::V0::Hand::GestureResultProperty;

SkyChangeView::SkyChangeView()
    : binder_([](const std::string& line) { Common::Log::LogInfo({line}); }) {}

SkyChangeView::~SkyChangeView() = default;

SkyChangeView* SkyChangeView::Inst() { return Common::LatestInstance<SkyChangeView>::Get(); }

void SkyChangeView::Start() {
    // Comes before LoadWhale, because AnimalCtrl::Awake sets the sky alpha to 0 through Inst.
    Common::LatestInstance<SkyChangeView>::Set(this);
    SkySceneDef* def = SkySceneDef::Inst();
    if (def && def->effCa) {
        // The panel's texture must be in place before the scale is computed below, which reads its
        // width.
        if (auto* panel = Common::RecordView::Inst()) def->effCa->targetTexture = panel->Init(this);
    }
    if (def && def->canvasRTT) {
        if (auto* rtt = def->canvasRTT->transform().Find("SkyRttUI")) {
            rttUi_ = &rtt->gameObject();
            if (auto* image = rtt->Find("Img_Mixed")) mixed_ = image->gameObject().GetComponent<Engine::RawImage>();
        }
    }
    if (mixed_) {
        // The picture is 16:9 landscape at 1920 x 1080 canvas units of a screen-wide texture.
        const int screenWidth = Engine::Screen::width();
        const auto& target = def && def->effCa ? def->effCa->targetTexture : nullptr;
        // A 720 wide texture on a 1440 wide screen gives 0.5, so the image becomes 960 x 540. With
        // no screen width or no target the scale is 1.
        const float scale =
            screenWidth > 0 && target ? static_cast<float>(target->width()) / static_cast<float>(screenWidth) : 1.0f;
        if (auto* rect = mixed_->gameObject().GetComponent<Engine::RectTransform>()) {
            rect->sizeDelta = {scale * 1920, scale * 1080};
            rect->anchoredPosition = {0, 0};
        }
        if (auto material = mixed_->material()) material->SetFloat("_UseAlph", 1);
        mixed_->gameObject().SetActive(true);
    }
    if (!Engine::Application::isEditor()) {
        // Kept in a member because StopListening has to hand the same callback back to the facade.
        snap_ = SDK::HandEvent::GestureCallback(this, &SkyChangeView::OnGesture);
        facade_ = SDK::SingleClass<SDK::SDKManager>::Instance();
        if (facade_) {
            facade_->AddGestureListener(snap_, GestureIndex::SnapFinger);
            listening_ = true;
        }
    }
    // Held as a Component reference, which goes empty when the whale is destroyed elsewhere, for
    // instance by a later LoadWhale. skyEffect casts it back and gives null if there is none.
    if (def) skyEffect_ = dynamic_cast<Engine::Component*>(def->LoadWhale());
}

void SkyChangeView::Update() { binder_.Step(mixed_.get()); }

ISkyEffect* SkyChangeView::skyEffect() const { return dynamic_cast<ISkyEffect*>(skyEffect_.get()); }

bool SkyChangeView::CheckSky(float threshold) const {
    // The record is published whole: its mask stays as it was however many frames follow.
    const auto& data = binder_.skyData();
    if (!data || !data->maskBytes || data->maskBytes->empty()) return false;
    // The comparison is strict. For the whale's 0.15 it takes 56 sky samples: 56 / 368.64 is about
    // 0.152, while 55 give 0.149.
    return threshold < data->SkyProportion();
}

void SkyChangeView::SetSkyAlph(float alpha) {
    // Stored even without an image, since the tween reads its current value here and the whale
    // compares it with 1.
    mixedAlphAm_ = alpha;
    if (!mixed_) return;
    if (auto material = mixed_->material()) material->SetFloat("_Alph", alpha);
}

std::shared_ptr<Engine::Tween> SkyChangeView::SkyAlphAm(bool show, float seconds) {
    auto tween = Engine::Tweens::To([this] { return mixedAlphAm_; }, [this](float v) { SetSkyAlph(v); },
                                    show ? 1.0f : 0.0f, seconds);
    // Both lambdas capture this, so the tween is tied to the view and cannot call them after the
    // view is gone.
    tween->SetTarget(Engine::Ref<Engine::Object>(this));
    return tween;
}

// The hand is ignored, so a snap of either one counts. After Dispose the whale is gone and the
// gesture is only logged.
void SkyChangeView::OnGesture(GestureResultProperty result, GestureHand) {
    Common::Log::LogInfo({"Gesture Arrived.", Vantrix::V0::Hand::GestureName(result.gestureIndex)});
    if (ISkyEffect* effect = skyEffect()) effect->SlapFinger();
}

Engine::AudioSource* SkyChangeView::audioSource() {
    SkySceneDef* def = SkySceneDef::Inst();
    return def ? def->audioSource.get() : nullptr;
}

void SkyChangeView::EnableEff(bool enable) {
    if (ISkyEffect* effect = skyEffect()) effect->EnableEff(enable);
}
void SkyChangeView::RestartEff() {
    if (ISkyEffect* effect = skyEffect()) effect->RestartEff();
}
void SkyChangeView::HideGuid(bool hide) {
    if (ISkyEffect* effect = skyEffect()) effect->HideGuid(hide);
}
void SkyChangeView::StopSound() {
    if (SkySceneDef* def = SkySceneDef::Inst()) def->StopSound();
}

void SkyChangeView::Dispose() {
    if (disposed_) return;
    // Set before anything is torn down: closing the view below destroys it, and OnDestroy then
    // calls Dispose again.
    disposed_ = true;
    if (rttUi_) Engine::Object::Destroy(rttUi_.get());
    if (ISkyEffect* effect = skyEffect()) effect->Dispose();
    // Lets go of the whale, so one loaded later is not ended by this view.
    skyEffect_.Reset();
    // Called by the view's own destruction too: then it is already going.
    if (!destroying_) {
        if (Common::UIMain* ui = Common::UIMain::Inst()) ui->Close<SkyChangeView>();
    }
}

void SkyChangeView::StopListening() {
    if (!listening_) return;
    listening_ = false;
    // The facade may already be gone when a whole scene is destroyed; then there is nothing to
    // remove.
    if (facade_) facade_->RemoveGestureListener(snap_, GestureIndex::SnapFinger);
}

void SkyChangeView::OnDestroy() {
    // Must be set before Dispose, which would otherwise ask the main UI to close a view that is
    // already being destroyed.
    destroying_ = true;
    StopListening();
    Dispose();
}

}  // namespace KvApp::Sky
