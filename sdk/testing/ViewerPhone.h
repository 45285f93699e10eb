#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/core/VantrixManager.h"

namespace Vantrix::V0::Testing {

// The simulated phone of the stream managers' tests (the stand-in's device streams) with what
// the viewers need around them: rendering and UI installed, the core manager on the "SDK"
// object, an overlay canvas over the portrait screen, and helpers for UI cells and viewer
// elements. The frame buffer is drawn at a tenth of the screen's size.
class ViewerPhone : public StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        Engine::RegisterRenderComponents();
        Engine::RegisterUIComponents();
        Engine::SceneRenderer::Install(player);
        Engine::Screen::renderScale(0.1f);
        core = MakeCore();
        canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    }
    void TearDown() override {
        StreamPhone::TearDown();
        ::unsetenv("KVAR_SCENARIO");
    }

    // A UI rectangle of a fixed size under `parent` (the canvas when null), centred.
    Engine::RectTransform* MakeCell(const std::string& name, Engine::Vector2 size,
                                    Engine::GameObject* parent = nullptr) {
        auto* go =
            Engine::GameObject::Create(name, parent ? &parent->transform() : &canvas->transform());
        auto* rt = go->AddComponent<Engine::RectTransform>();
        rt->sizeDelta = size;
        return rt;
    }

    // An element with a raw image and a viewer of type T in `cell`; `setUp` sets the viewer's
    // fields before it is enabled.
    template <class T, class SetUpFields>
    T* MakeViewer(Engine::RectTransform* cell, Engine::Vector2 size, SetUpFields setUp) {
        auto* go = Engine::GameObject::Create("Viewer", &cell->transform());
        go->SetActive(false);
        go->AddComponent<Engine::RectTransform>()->sizeDelta = size;
        image = go->AddComponent<Engine::RawImage>();
        T* viewer = go->AddComponent<T>();
        setUp(*viewer);
        go->SetActive(true);
        return viewer;
    }

    static std::shared_ptr<Engine::Material> NamedMaterial(const std::string& name) {
        auto m = std::make_shared<Engine::Material>(Engine::Shader::Find("UI/Default"));
        m->name(name);
        return m;
    }

    // Holds the phone in `orientation` (turns the screen) and runs frames until the core
    // manager has announced the change.
    void HoldPhone(Engine::ScreenOrientation orientation) {
        Announce(VantrixManager::OnDeviceOrientationUpdated,
                 [&] { Engine::Screen::SetDeviceOrientation(orientation); });
    }
    void TurnScreen(Engine::ScreenOrientation orientation) {
        Announce(VantrixManager::OnScreenOrientationUpdated,
                 [&] { Engine::Screen::orientation(orientation); });
    }

    VantrixManager* core = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::RawImage* image = nullptr;

private:
    template <class Event, class Change>
    void Announce(Event& event, Change change) {
        bool announced = false;
        typename Event::Handler handler = [&](std::int32_t, std::int32_t) { announced = true; };
        event.Add(handler);
        change();
        player.RunUntil([&] { return announced; }, 30);
        event.Remove(handler);
        ASSERT_TRUE(announced) << "the core manager did not announce the turn";
    }
};

}  // namespace Vantrix::V0::Testing
