#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

namespace KvApp {

// Tells what the scene streams see in a headless run: every `reportEverySeconds` a console line
// with the SLAM status and camera pose, the pose the trackers hand the core manager, the planes
// found and the mesh's size; the same text each frame on `label` when one is set, so that the
// pictures show it.
class SceneStreamReport : public Engine::Component {
public:
    float reportEverySeconds = 1.0f;
    Engine::Ref<Engine::Text> label;

    static void DeclareFields(Engine::FieldList<SceneStreamReport>& f) {
        f.Field("reportEverySeconds", &SceneStreamReport::reportEverySeconds).Field("label", &SceneStreamReport::label);
    }

    // The current state in one line.
    static std::string Describe();

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine Report();
};

}  // namespace KvApp
