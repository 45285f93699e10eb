#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Vantrix::V0::DaDorira::Sample {

// Tap-to-place on the platform's planes: a tap that begins this frame, not over a UI element,
// places one copy of `placedTemplate` at every hit that lies inside a plane's polygon, with an
// anchor made there (handed to the copy's DaDoriraAnchoredObject when it has one).
// `MainCamera` is kept for the scene's sake and not used. Main thread only.
class ObjectPlacement : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> MainCamera;
    std::string placedTemplate;

    static void DeclareFields(Engine::FieldList<ObjectPlacement>& f) {
        f.Field("MainCamera", &ObjectPlacement::MainCamera).Field("placedTemplate", &ObjectPlacement::placedTemplate);
    }

    int Placed() const { return placed_; }

protected:
    void Update() override;

private:
    int placed_ = 0;
};

}  // namespace Vantrix::V0::DaDorira::Sample
