/*
 * Takes the material from the object's mesh renderer once at start, then steps the angle every
 * frame; without a renderer the angle still runs.
 */
#include "app/sdkfacade/SkyBox.h"

#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"

namespace KvApp::SDK {

void SkyBox::Start() {
    if (auto* renderer = gameObject().GetComponent<Engine::MeshRenderer>()) material = renderer->material();
}

void SkyBox::Update() {
    rotation -= 0.5f * Engine::Time::deltaTime();
    if (rotation < 0) rotation = 360;
    if (material) material->SetFloat("_Rotation", rotation);
}

}  // namespace KvApp::SDK
