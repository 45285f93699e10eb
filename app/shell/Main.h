#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Business::Scene {

// The Main scene's component (on "MainUICamera"): it brings the back-key router, hands the
// per-scene UI container to the scene UI manager and, once the app manager is initialised,
// puts the main UI root on the scene object "Canvas" and shows the scene menu.
class Main : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> sceneUI;
    Engine::Ref<Engine::GameObject> scroll;
    static void DeclareFields(Engine::FieldList<Main>& f) {
        f.Field("sceneUI", &Main::sceneUI).Field("scroll", &Main::scroll);
    }

protected:
    void Awake() override;
    void Start() override;

private:
    void OnMainReady();
};

}  // namespace Business::Scene
