#pragma once

#include <array>
#include <filesystem>
#include <type_traits>

#include "engine/render/testing/RenderPlayerTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"

namespace Engine::Testing {

// A rendering player with the UI registered, the bundled fonts in its assets folder and an
// overlay canvas on a `width` x `height` screen (canvas units = pixels).
class UIPlayerTest : public RenderPlayerTest {
protected:
    void SetUp() override {
        RenderPlayerTest::SetUp();
        RegisterUIComponents();
        namespace fs = std::filesystem;
        const fs::path fonts = fs::path(KVAR_SOURCE_DIR) / "assets/Resources/Fonts";
        WriteAsset("Resources/Fonts/.keep", "");
        for (const char* f : {"DejaVuSans.ttf", "WenQuanYiMicroHei.ttc"})
            fs::copy_file(fonts / f, assets.path() / "Resources/Fonts" / f,
                          fs::copy_options::overwrite_existing);
        Screen::SetNativeResolution(width, height, 100.0f);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    // A child of `parent` (the canvas when null) with a RectTransform of `size` at `position`.
    template <class T>
    T* Element(const char* name, Vector2 size, Vector2 position = {}, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent ? parent : &canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = position;
        if constexpr (std::is_same_v<T, RectTransform>) return rt;
        else return go->AddComponent<T>();
    }

    // The box of pixels that differ from `background`, as (x0, y0, x1, y1) inclusive.
    static std::array<int, 4> LitBox(Color32 background = {0, 0, 0, 255}) {
        std::array<int, 4> box{1 << 20, 1 << 20, -1, -1};
        RenderTexture& fb = Screen::frameBuffer();
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x)
                if (fb.GetPixel32(x, y) != background) {
                    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
                }
        return box;
    }

    int width = 200, height = 120;
    Canvas* canvas = nullptr;
};

}  // namespace Engine::Testing
