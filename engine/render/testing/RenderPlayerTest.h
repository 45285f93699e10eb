#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine::Testing {

// A booted player whose frames render, on a small phone screen (32 x 64 portrait unless a
// test changes it), with helpers to build cameras and quads and read screen pixels.
class RenderPlayerTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        Screen::Reset();
        Screen::SetNativeResolution(32, 64, 100.0f);
        RegisterRenderComponents();
        SceneRenderer::Install(player);
    }
    void TearDown() override {
        PlayerTest::TearDown();
        Screen::Reset();
    }

    static std::shared_ptr<Material> Solid(const Color& c) {
        auto m = std::make_shared<Material>(Shader::Find("Unlit/Color"));
        m->color(c);
        return m;
    }

    // A camera at `position` looking along +Z.
    Camera* MakeCamera(const char* name, const Vector3& position = Vector3::zero()) {
        GameObject* go = GameObject::Create(name);
        go->transform().position(position);
        auto* cam = go->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = Color::black();
        return cam;
    }

    // A built-in quad facing the camera, `size` world units wide and high, at `position`.
    MeshRenderer* MakeQuad(const char* name, std::shared_ptr<Material> m, const Vector3& position,
                           float size) {
        GameObject* go = GameObject::Create(name);
        go->transform().position(position);
        go->transform().localScale({size, size, 1});
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::CreateQuad();
        auto* r = go->AddComponent<MeshRenderer>();
        r->sharedMaterials = {std::move(m)};
        return r;
    }

    static Color32 Pixel(int x, int y) { return Screen::frameBuffer().GetPixel32(x, y); }
};

}  // namespace Engine::Testing
