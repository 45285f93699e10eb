/*
 * Shows and hides a whale model on finger snaps and keeps the replaced sky in step with it. Awake
 * starts both hidden, and SlapFinger then switches between the two states with shown_ as the only
 * memory of which one holds. The sky's alpha belongs to the SkyChangeView found through Inst;
 * without a view the model can still be hidden, but not shown.
 */
#include "app/sdkfacade/skyscene/AnimalCtrl.h"

#include "app/sdkfacade/skyscene/SkyChangeView.h"
#include "engine/core/Console.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace KvApp::Sky {

namespace {
void Say(const std::string& text) {
    char stamp[32];
    // snprintf cuts the stamp at 32 bytes; at 12.34 s it reads "[Whale] t=12.3s ", 16 characters.
    std::snprintf(stamp, sizeof stamp, "[Whale] t=%.1fs ", Engine::Time::time());
    Engine::Console::Log(stamp + text);
}
}  // namespace

void AnimalCtrl::Awake() {
    if (Engine::Transform* offset = transform().Find("offset")) whale_ = &offset->gameObject();
    ShowWhale(false);
    // The replaced sky waits for the first snap too.
    if (SkyChangeView* view = SkyChangeView::Inst()) view->SetSkyAlph(0);
}

void AnimalCtrl::ShowWhale(bool on) {
    shown_ = on;
    if (whale_) whale_->SetActive(on);
}

void AnimalCtrl::EnableEff(bool enable) { gameObject().SetActive(enable); }

void AnimalCtrl::RestartEff() {
    ShowWhale(false);
    if (SkyChangeView* view = SkyChangeView::Inst()) view->SetSkyAlph(0);
}

void AnimalCtrl::SlapFinger() {
    SkyChangeView* view = SkyChangeView::Inst();
    if (shown_) {
        ShowWhale(false);
        if (view) view->SkyAlphAm(false, kFadeSeconds);
        Say("snap: the sky fades out, the whale leaves");
        return;
    }
    // An alpha of exactly 1 counts as sky without asking the mask. sky can be true only with a
    // view, so view is not tested again below.
    const bool sky = view && (view->mixedAlphAm() == 1 || view->CheckSky(kSkyShare));
    if (!sky) {
        Say("snap: no sky in view");
        return;
    }
    view->SkyAlphAm(true, kFadeSeconds);
    ShowWhale(true);
    Say("snap: the sky fades in, the whale appears");
}

void AnimalCtrl::Dispose() {
    if (disposed_) return;
    disposed_ = true;
    ShowWhale(false);
    // Destroys the component alone, so the object can carry a new whale later.
    Engine::Object::Destroy(this);
}

}  // namespace KvApp::Sky
