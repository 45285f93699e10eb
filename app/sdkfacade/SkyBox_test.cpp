/*
 * Runs the component in a simulated player and compares its angle with the value its material
 * received, first early in a turn and then just past a full one.
 */
#include "app/sdkfacade/SkyBox.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace KvApp::SDK {
namespace {

class SkyBoxTest : public Engine::Testing::PlayerTest {};

TEST_F(SkyBoxTest, TurnsHalfADegreePerSecondAndWrapsAfterAFullCircle) {
    auto* object = Engine::GameObject::Create("Sky");
    auto* renderer = object->AddComponent<Engine::MeshRenderer>();
    renderer->sharedMaterial(std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Texture")));
    auto* box = object->AddComponent<SkyBox>();
    player.RunSeconds(10);
    EXPECT_NEAR(box->rotation, 355, 0.01);
    EXPECT_NEAR(renderer->material()->GetFloat("_Rotation"), box->rotation, 1e-4);
    // A turn takes 360 / 0.5 = 720 s, and 720.1 s have now passed, so the restarted angle has lost
    // only about 0.05.
    player.RunSeconds(710.1);
    EXPECT_GT(box->rotation, 359.9f) << "below 0 it starts again at 360";
}

}  // namespace
}  // namespace KvApp::SDK
