#pragma once

#include <string_view>
#include <vector>

#include "app/shell/AssetDeps.h"
#include "app/sdkfacade/skyscene/ISkyEffect.h"
#include "engine/audio/AudioJson.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Canvas.h"

namespace KvApp::Sky {

// The sky-change scene's object holder: its canvases and cameras (found by name among its
// children when it is created), the effect camera's sound, the scene's dependency objects and
// sounds, and the effect object (the whale) it loads onto the first dependency. The last one
// created is Inst(). Main thread only.
class SkySceneDef : public Common::AssetBundle::AssetDeps {
public:
    // The last created instance; none once destroyed.
    static SkySceneDef* Inst();

    // Found when created: "CanvasUI", "CanvasRTT", "CameraEff" (and its sound), "CameraUI",
    // "effObj".
    Engine::Ref<Engine::Canvas> canvasUI, canvasRTT;
    Engine::Ref<Engine::Camera> effCa, uiCa;
    Engine::Ref<Engine::Transform> effParent;
    Engine::Ref<Engine::AudioSource> audioSource;
    // Editor-set: the scene's dependency objects (the first carries the whale) and its sounds.
    std::vector<Engine::Ref<Engine::GameObject>> deps;

    static void DeclareFields(Engine::FieldList<SkySceneDef>& f) {
        f.Field("deps", &SkySceneDef::deps).Field("audios", &SkySceneDef::audios);
    }

    // Stops the effect camera's sound and plays the built-in clip "sound/null" once on it.
    void StopSound();
    // Plays the held clip `name` once on the effect camera's sound (logged); nothing when it is
    // not held.
    void PlayVoiceOnce(std::string_view name);
    // Disposes the current effect object, adds a new whale effect to the first dependency
    // object and keeps it; none (logged) without a dependency object.
    ISkyEffect* LoadWhale();
    // Logs "teststart" and adds a sky-change view to this object.
    void TestStart();
    // The effect object; none before LoadWhale or once it is destroyed.
    ISkyEffect* effObj() const;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::Component> effObj_;
};

}  // namespace KvApp::Sky
