/*
 * Copies the target camera's position and rotation onto this component's own transform at each
 * update, leaving the scale alone.
 */
#include "sdk/core/FollowCamera.h"

#include "engine/scene/Transform.h"

namespace Vantrix::V0 {

void FollowCamera::Update() {
    Engine::Camera* camera = targetCamera.get();
    if (!camera) return;
    Engine::Transform& target = camera->transform();
    transform().position(target.position());
    transform().rotation(target.rotation());
}

}  // namespace Vantrix::V0
