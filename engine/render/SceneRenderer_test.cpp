/*
 * Runs whole frames through the player and checks single pixels of the resulting 32 x 64 screen,
 * whose rows count from the bottom. The scenes are mostly quads five units ahead of the camera, so
 * the centre pixel (16, 32) shows the front quad and the corner (0, 0) the background. The cases
 * cover camera order and targets, the timing of LateUpdate, projection to pixels, material sharing
 * and captured screenshots.
 */
#include "engine/render/SceneRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/ImageIO.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/testing/RenderPlayerTest.h"
#include "engine/scene/Template.h"

namespace Engine {
namespace {

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kBlack(0, 0, 0, 255);

class SceneRendererTest : public Testing::RenderPlayerTest {};

TEST_F(SceneRendererTest, CamerasDrawByDepthIntoTheScreenAndIntoTargets) {
    // The main camera: blue background, a red quad filling the middle of the view.
    Camera* mainCam = MakeCamera("Main");
    mainCam->backgroundColor = Color::blue();
    // Every layer but 8, so the green quad can reach the screen only through the overlay camera.
    mainCam->cullingMask = ~(1 << 8);
    MakeQuad("Red", Solid(Color::red()), {0, 0, 5}, 2.0f);
    // Drawn later (higher depth) and keeping the colour: a green quad seen only by it.
    Camera* overlay = MakeCamera("Overlay");
    overlay->depth = 1;
    // Clearing depth alone keeps the red and blue, and lets the green quad pass although it lies
    // at the same distance as the red one.
    overlay->clearFlags = CameraClearFlags::Depth;
    overlay->cullingMask = 1 << 8;
    MakeQuad("Green", Solid(Color::green()), {0, 0, 5}, 0.5f)->gameObject().layer(8);
    // Drawn first (lower depth) into its own target, which the screen never shows.
    Camera* toTexture = MakeCamera("ToTexture");
    // The cameras are made in a different order from their depths, so creation order alone would
    // not give the expected picture.
    toTexture->depth = -1;
    toTexture->cullingMask = ~(1 << 8);
    toTexture->targetTexture = std::make_shared<RenderTexture>(8, 8, 24);

    player.Step();
    // Green covers the centre; eight rows higher the smaller green quad has ended and the red one
    // has not.
    EXPECT_EQ(Pixel(16, 32), kGreen);
    EXPECT_EQ(Pixel(16, 40), kRed);
    EXPECT_EQ(Pixel(0, 0), kBlue);
    EXPECT_EQ(toTexture->targetTexture->GetPixel32(4, 4), kRed);
    // The corner of the 8 x 8 target lies outside the red quad and shows this camera's own clear
    // colour, not the main camera's blue.
    EXPECT_EQ(toTexture->targetTexture->GetPixel32(0, 0), kBlack);

    // A disabled camera draws nothing; the screen is cleared every frame.
    overlay->enabled(false);
    mainCam->gameObject().SetActive(false);
    player.Step();
    EXPECT_EQ(Pixel(16, 32), kBlack);
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

TEST_F(SceneRendererTest, ChangesMadeInLateUpdateShowInTheSameFrame) {
    MakeCamera("Cam");
    MeshRenderer* quad = MakeQuad("Quad", Solid(Color::red()), {0, 0, 5}, 2.0f);
    auto* r = GameObject::Create("Changer")->AddComponent<Testing::Recorder>();
    // The colour changes during Step(), after the scene was set up red; green can appear only if
    // rendering comes after LateUpdate. The lambda holds quad by reference, which is fine as
    // Step() runs within this function.
    r->onLateUpdate = [&](Testing::Recorder&) { quad->material()->color(Color::green()); };
    player.Step();
    EXPECT_EQ(Pixel(16, 32), kGreen);
}

TEST_F(SceneRendererTest, WorldToScreenPointFindsThePixelAPointIsDrawnOn) {
    // An off-centre frustum set explicitly, as a calibrated camera does.
    Camera* cam = MakeCamera("Cam");
    // Left and right differ (-0.2 and 0.1), as do bottom and top, so a conversion that assumed a
    // centred view would miss the pixel.
    cam->projectionMatrix(Matrix4x4::Frustum(-0.2f, 0.1f, -0.3f, 0.25f, 0.3f, 50.0f));
    cam->transform().rotation(Quaternion::Euler(0, 20, 0));
    GameObject* go = GameObject::Create("Point");
    auto* filter = go->AddComponent<MeshFilter>();
    auto mesh = filter->mesh();
    const Vector3 world(0.7f, 0.4f, 4.0f);
    const Vector3 v[] = {world};
    const int idx[] = {0};
    mesh->SetVertices(v);
    // A single point gives one known pixel to look for, with no area that could hide a small
    // error.
    mesh->SetIndices(idx, MeshTopology::Points);
    auto m = std::make_shared<Material>(Shader::Find("Unlit/VertexColor"));
    go->AddComponent<MeshRenderer>()->sharedMaterials = {m};
    player.Step();

    Vector3 screen = cam->WorldToScreenPoint(world);
    // A positive z means the point is in front of the camera; behind it, x and y would say nothing
    // about a drawn pixel.
    ASSERT_GT(screen.z, 0.0f);
    // Pixel n covers n up to n + 1, so 16.7 belongs to pixel 16 and rounding would pick the wrong
    // one.
    const int px = Mathf::FloorToInt(screen.x), py = Mathf::FloorToInt(screen.y);
    ASSERT_TRUE(px >= 0 && px < 32 && py >= 0 && py < 64) << screen.x << "," << screen.y;
    EXPECT_EQ(Pixel(px, py), Color32(255, 255, 255, 255));
    // And back: the screen point at the same distance is the world point.
    Vector3 back = cam->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world.x, 1e-3f);
    EXPECT_NEAR(back.y, world.y, 1e-3f);
    EXPECT_NEAR(back.z, world.z, 1e-3f);
}

TEST_F(SceneRendererTest, TemplatesNameMaterialsAndMeshesAndCopiesShareThem) {
    // The assets have to exist before Load and Instantiate, which resolve them by name.
    WriteAsset("Resources/Materials/Red.json",
               R"({"shader": "Unlit/Color", "colors": {"_Color": [1, 0, 0, 1]}})");
    WriteAsset("Resources/Prefabs/Wall.json", R"({
        "name": "Wall",
        "transform": {"position": [0, 0, 5], "scale": [2, 2, 1]},
        "components": [
            {"type": "MeshFilter", "fields": {"mesh": "Quad"}},
            {"type": "MeshRenderer", "fields": {"materials": ["Materials/Red"]}}
        ]
    })");
    MakeCamera("Cam");
    auto wallTemplate = Template::Load("Prefabs/Wall");
    ASSERT_NE(wallTemplate, nullptr) << console.Text();
    GameObject* wall = wallTemplate->Instantiate();
    ASSERT_NE(wall, nullptr) << console.Text();
    player.Step();
    EXPECT_EQ(Pixel(16, 32), kRed);

    GameObject* copy = Object::Instantiate(wall);
    ASSERT_NE(copy, nullptr) << console.Text();
    // Pointers are compared: equal looks would not prove that the copy shares the material.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(),
              wall->GetComponent<MeshRenderer>()->sharedMaterial());
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh,
              wall->GetComponent<MeshFilter>()->sharedMesh);
    // A renderer's own material is a copy: the template's other instances keep theirs.
    copy->GetComponent<MeshRenderer>()->material()->color(Color::green());
    EXPECT_EQ(wall->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color::red());
}

TEST_F(SceneRendererTest, ScreenCaptureWritesTheRenderedFrameAtItsScale) {
    // Set before the frame is drawn, so the 32 x 64 screen is rendered at 16 x 32.
    Screen::renderScale(0.5f);
    MakeCamera("Cam")->backgroundColor = Color::blue();
    MakeQuad("Red", Solid(Color::red()), {0, 0, 5}, 2.0f);
    player.Step();
    ASSERT_EQ(Screen::frameBuffer().width(), 16);
    ASSERT_EQ(Screen::frameBuffer().height(), 32);
    Testing::TempDeviceRoot device;
    const auto path = device.path() / "shot.png";
    ASSERT_TRUE(ScreenCapture::CaptureScreenshot(path));
    auto image = ImageIO::ReadPng(path);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 16);
    ASSERT_EQ(image->height, 32);
    // PNG rows run from the top. For (8, 16) the offset is (16 * 16 + 8) * 4 = 1056 bytes.
    auto at = [&](int x, int yFromTop) {
        const std::uint8_t* p = &image->rgba[(yFromTop * 16 + x) * 4];
        return Color32(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(at(8, 16), kRed);
    EXPECT_EQ(at(0, 0), kBlue);
    // Row 0 of the image is row 31 of the 32-row frame buffer, so this fails if the capture is not
    // flipped.
    EXPECT_EQ(at(0, 0), Color32(Screen::frameBuffer().GetPixel32(0, 31)));
}

}  // namespace
}  // namespace Engine
