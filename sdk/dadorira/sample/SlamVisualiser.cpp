#include "sdk/dadorira/sample/SlamVisualiser.h"

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

void SlamVisualiser::ResetPosition() {
    const Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    const auto& t = camera->transform();
    transform().position(t.position() + t.forward().normalized() * 0.1f);
}
