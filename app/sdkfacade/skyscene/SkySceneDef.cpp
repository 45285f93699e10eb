/*
 * Wires the scene holder from its named children, then plays sounds and swaps the effect object
 * through those references. Awake publishes the instance last, so code reaching it through Inst()
 * finds the lookups done. A missing child leaves its reference empty, and the sound methods check
 * for that before they use it.
 */
#include "app/sdkfacade/skyscene/SkySceneDef.h"

#include "app/shell/LatestInstance.h"
#include "app/shell/Log.h"
#include "app/shell/ResourceLoader.h"
#include "app/sdkfacade/skyscene/AnimalCtrl.h"
#include "app/sdkfacade/skyscene/SkyChangeView.h"
#include "engine/core/Console.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace KvApp::Sky {

SkySceneDef* SkySceneDef::Inst() { return Common::LatestInstance<SkySceneDef>::Get(); }

void SkySceneDef::Awake() {
    auto child = [this](const char* name) { return transform().Find(name); };
    if (auto* t = child("CanvasUI")) canvasUI = t->gameObject().GetComponent<Engine::Canvas>();
    if (auto* t = child("CanvasRTT")) canvasRTT = t->gameObject().GetComponent<Engine::Canvas>();
    if (auto* t = child("CameraEff")) {
        effCa = t->gameObject().GetComponent<Engine::Camera>();
        audioSource = t->gameObject().GetComponent<Engine::AudioSource>();
    }
    if (auto* t = child("CameraUI")) uiCa = t->gameObject().GetComponent<Engine::Camera>();
    effParent = child("effObj");
    Common::LatestInstance<SkySceneDef>::Set(this);
}

void SkySceneDef::StopSound() {
    if (!audioSource) return;
    audioSource->Stop();
    if (auto clip = Common::ResourceLoader::Load<Engine::AudioClip>("sound/null")) audioSource->PlayOneShot(clip);
}

void SkySceneDef::PlayVoiceOnce(std::string_view name) {
    auto clip = Load<Engine::AudioClip>(name);
    // Logged before the check, so a name that is not held still leaves a line, with a null third
    // entry.
    Common::Log::LogInfo({"PlayVoiceOnce", std::string(name), clip ? clip->name() : nullptr});
    // The held clips are the scene's own; playing one does not change it.
    if (clip && audioSource) audioSource->PlayOneShot(std::const_pointer_cast<Engine::AudioClip>(clip));
}

// The reference is kept as a plain component and cross-cast to the effect interface; an empty one
// gives null, so callers need a single check.
ISkyEffect* SkySceneDef::effObj() const { return dynamic_cast<ISkyEffect*>(effObj_.get()); }

ISkyEffect* SkySceneDef::LoadWhale() {
    // The old effect goes before the holder is looked up, so a failed load ends with no effect
    // rather than with the previous one.
    if (ISkyEffect* old = effObj()) old->Dispose();
    effObj_.Reset();
    Engine::GameObject* holder = deps.empty() ? nullptr : deps.front().get();
    if (!holder) {
        Engine::Console::LogError("SkySceneDef: no dependency object for the whale");
        return nullptr;
    }
    auto* whale = holder->AddComponent<AnimalCtrl>();
    effObj_ = whale;
    return whale;
}

void SkySceneDef::TestStart() {
    Common::Log::LogInfo({"teststart"});
    gameObject().AddComponent<SkyChangeView>();
}

}  // namespace KvApp::Sky
