#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/render/testing/RenderPlayerTest.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIComponents.h"

namespace Engine {
namespace {

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// A 40 x 80 portrait screen with an overlay canvas; elements are placed in canvas units.
class UITest : public Testing::RenderPlayerTest {
protected:
    void SetUp() override {
        RenderPlayerTest::SetUp();
        RegisterUIComponents();
        Screen::SetNativeResolution(40, 80, 100.0f);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    }

    RawImage* Image(const char* name, Transform* parent, Vector2 size, Vector2 position = {}) {
        GameObject* go = GameObject::Create(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->anchoredPosition = position;
        return go->AddComponent<RawImage>();
    }

    // A 2 x 1 texture: red left, green right.
    static std::shared_ptr<Texture2D> RedGreen() {
        auto t = std::make_shared<Texture2D>(2, 1);
        t->filterMode(FilterMode::Point);
        t->SetPixel(0, 0, Color::red());
        t->SetPixel(1, 0, Color::green());
        t->Apply();
        return t;
    }

    // The box of non-black pixels, as (x0, y0, x1, y1) inclusive.
    static std::array<int, 4> LitBox() {
        std::array<int, 4> box{1 << 20, 1 << 20, -1, -1};
        RenderTexture& fb = Screen::frameBuffer();
        for (int y = 0; y < fb.height(); ++y)
            for (int x = 0; x < fb.width(); ++x)
                if (fb.GetPixel32(x, y) != kBlack) {
                    box[0] = std::min(box[0], x), box[1] = std::min(box[1], y);
                    box[2] = std::max(box[2], x), box[3] = std::max(box[3], y);
                }
        return box;
    }

    Canvas* canvas = nullptr;
};

TEST_F(UITest, RawImageSitsAtItsAnchoredPositionWithItsSize) {
    RawImage* img = Image("Img", &canvas->transform(), {20, 10}, {5, -10});
    img->color = Color::red();
    player.Step();
    // Centre (20, 40) + (5, -10) = (25, 30): pixels 15..34 by 25..34.
    EXPECT_EQ(LitBox(), (std::array<int, 4>{15, 25, 34, 34}));
    EXPECT_EQ(Pixel(15, 25), kRed);
    // The Transform follows the layout.
    EXPECT_EQ(img->transform().localPosition(), Vector3(5, -10, 0));
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

TEST_F(UITest, ElementsGetARectTransformOfTheDefaultSize) {
    GameObject* go = GameObject::Create("Plain", &canvas->transform());
    go->AddComponent<RawImage>()->color = Color::red();
    ASSERT_NE(go->GetComponent<RectTransform>(), nullptr);
    ASSERT_NE(canvas->GetComponent<RectTransform>(), nullptr);
    player.Step();
    // 100 x 100 about the centre of a 40 x 80 screen: all of it.
    EXPECT_EQ(LitBox(), (std::array<int, 4>{0, 0, 39, 79}));
}

TEST_F(UITest, RotationTurnsTheImageAboutItsPivot) {
    RawImage* img = Image("Img", &canvas->transform(), {20, 10});
    img->texture = RedGreen();
    img->rectTransform()->localRotation(Quaternion::Euler(0, 0, 90));
    player.Step();
    // 20 x 10 turned a quarter: 10 wide and 20 high about the centre (20, 40); the right
    // (green) half of the picture now lies on top.
    EXPECT_EQ(LitBox(), (std::array<int, 4>{15, 30, 24, 49}));
    EXPECT_EQ(Pixel(20, 45), kGreen);
    EXPECT_EQ(Pixel(20, 34), kRed);
}

TEST_F(UITest, StretchedAnchorsFitTheParentAndCornersFollowIt) {
    // A panel inset by 5 and 10 canvas units, and a badge pinned to its top-right corner.
    GameObject* panel = GameObject::Create("Panel", &canvas->transform());
    auto* prt = panel->AddComponent<RectTransform>();
    prt->anchorMin = {0, 0};
    prt->anchorMax = {1, 1};
    prt->sizeDelta = {-10, -20};
    RawImage* badge = Image("Badge", &panel->transform(), {6, 4});
    badge->color = Color::green();
    auto* brt = badge->rectTransform();
    brt->anchorMin = brt->anchorMax = {1, 1};
    brt->pivot = {1, 1};
    player.Step();
    EXPECT_EQ(prt->rect(), Rect(-15, -30, 30, 60));
    // The panel spans 5..34 by 10..69; the badge fills its top-right 6 x 4.
    EXPECT_EQ(LitBox(), (std::array<int, 4>{29, 66, 34, 69}));
}

TEST_F(UITest, ScaleFactorAndRenderScaleKeepPlacementInScreenTerms) {
    canvas->scaleFactor = 2.0f;  // the canvas is 20 x 40 units
    Screen::renderScale(0.5f);   // and the frame buffer 20 x 40 pixels
    RawImage* img = Image("Img", &canvas->transform(), {5, 5}, {2.5f, 0});
    img->color = Color::red();
    player.Step();
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->rect().size(), Vector2(20, 40));
    // 10 x 10 screen pixels centred on (25, 40): 5 x 5 frame-buffer pixels from (10, 18).
    EXPECT_EQ(LitBox(), (std::array<int, 4>{10, 18, 14, 22}));
}

TEST_F(UITest, CameraCanvasPlacesElementsWhereTheOverlayWould) {
    RawImage* img = Image("Img", &canvas->transform(), {20, 10}, {5, -10});
    img->color = Color::red();
    player.Step();
    const auto overlayBox = LitBox();

    Camera* cam = MakeCamera("Cam", {3, -2, 1});
    cam->transform().rotation(Quaternion::Euler(10, -30, 0));
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 7;
    player.Step();
    EXPECT_EQ(LitBox(), overlayBox);
}

TEST_F(UITest, MaterialShadersReadTheImageTextureAndUvRectPicksThePart) {
    // A raw depth picture shown through the depth colour map: near left, no depth right.
    auto depth = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBA4444);
    depth->filterMode(FilterMode::Point);
    const std::uint16_t mm[] = {200, 0};
    depth->LoadRawTextureData({reinterpret_cast<const std::uint8_t*>(mm), sizeof mm});
    depth->Apply();
    RawImage* img = Image("Depth", &canvas->transform(), {20, 10});
    img->texture = depth;
    img->material(std::make_shared<Material>(Shader::Find("Kvar/Tof/DepthColorMap")));
    RawImage* part = Image("Part", &canvas->transform(), {10, 10}, {0, 20});
    part->texture = RedGreen();
    part->uvRect = Rect(0.5f, 0, 0.5f, 1);  // the green half only
    player.Step();
    EXPECT_EQ(Pixel(12, 40), kRed);    // 200 mm: the near end of the ramp
    EXPECT_EQ(Pixel(27, 40), kBlack);  // no depth
    EXPECT_EQ(Pixel(16, 60), kGreen);
    EXPECT_EQ(Pixel(23, 60), kGreen);
}

TEST_F(UITest, MovingTheTransformMovesTheAnchoredPosition) {
    RawImage* img = Image("Img", &canvas->transform(), {4, 4}, {1, 1});
    player.Step();
    img->transform().localPosition({11, 21, 0});
    player.Step();
    EXPECT_EQ(img->rectTransform()->anchoredPosition, Vector2(11, 21));
}

TEST_F(UITest, TemplatesDescribeCanvasesAndImages) {
    WriteAsset("Resources/Prefabs/Hud.json", R"({
        "name": "Hud",
        "components": [{"type": "Canvas", "fields": {"sortingOrder": 1}},
                       {"type": "RectTransform"}],
        "children": [{
            "name": "Img",
            "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [8, 6], "anchoredPosition": [0, 0]}},
                {"type": "RawImage", "fields": {"color": [0, 1, 0, 1], "uvRect": [0, 0, 1, 1]}}
            ]
        }]
    })");
    auto hud = Template::Load("Prefabs/Hud");
    ASSERT_NE(hud, nullptr) << console.Text();
    ASSERT_NE(hud->Instantiate(), nullptr) << console.Text();
    player.Step();
    EXPECT_EQ(LitBox(), (std::array<int, 4>{16, 37, 23, 42}));
    EXPECT_EQ(Pixel(20, 40), kGreen);
}

}  // namespace
}  // namespace Engine
