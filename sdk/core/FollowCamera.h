#pragma once

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace Vantrix::V0 {

// Keeps its scene object at the target camera's world pose, once per frame. Without a target
// camera it does nothing.
class FollowCamera : public Engine::Component {
public:
    static void DeclareFields(Engine::FieldList<FollowCamera>& f) {
        f.Field("targetCamera", &FollowCamera::targetCamera);
    }
    void SetTargetCamera(Engine::Camera* camera) { targetCamera = camera; }

protected:
    void Update() override;

private:
    Engine::Ref<Engine::Camera> targetCamera;
};

}  // namespace Vantrix::V0
