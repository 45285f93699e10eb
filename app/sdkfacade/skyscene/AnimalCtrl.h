#pragma once

#include <string>

#include "app/sdkfacade/skyscene/ISkyEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace KvApp::Sky {

// The sky-change scene's whale, in its smallest form: the whale model under the child
// "offset" of its object and the replaced sky (alpha 0 when the whale is added) stay hidden
// until a finger snap finds sky in the picture (the sky is
// shown, or more than 15 % of the mask is sky); that snap fades the replaced sky in over 1 s
// and shows the whale, the next one fades the sky out and hides it. Every snap is logged
// "[Whale] ...". No swimming path, guides or voices. Main thread only.
class AnimalCtrl : public Engine::Component, public ISkyEffect {
public:
    static constexpr float kSkyShare = 0.15f;
    static constexpr float kFadeSeconds = 1.0f;

    void EnableEff(bool enable) override;
    void RestartEff() override;
    void SlapFinger() override;
    void HideGuid(bool hide) override { hideGuide_ = hide; }
    // Hides the whale and destroys this component (its object, the scene's dependency, stays).
    void Dispose() override;

    bool whaleShown() const { return shown_; }
    bool guideHidden() const { return hideGuide_; }

protected:
    void Awake() override;

private:
    void ShowWhale(bool on);

    Engine::Ref<Engine::GameObject> whale_;  // "offset"
    bool shown_ = false;
    bool hideGuide_ = false;
    bool disposed_ = false;
};

}  // namespace KvApp::Sky
