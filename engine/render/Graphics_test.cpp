#include "engine/render/Graphics.h"

#include <gtest/gtest.h>

#include "engine/render/testing/RenderPlayerTest.h"

namespace Engine {
namespace {

const Color32 kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlack(0, 0, 0, 255);

// Issues one draw of a quad in every LateUpdate while `draw` is set.
class QuadDrawer : public Component {
public:
    std::shared_ptr<Mesh> quad = Mesh::CreateQuad();
    std::shared_ptr<Material> material;
    Matrix4x4 matrix = Matrix4x4::TRS({0, 0, 5}, Quaternion::identity(), {4, 4, 1});
    int layer = 0;
    const Camera* camera = nullptr;
    bool draw = true;

protected:
    void LateUpdate() override {
        if (draw) Graphics::DrawMesh(quad, matrix, material, layer, camera);
    }
};

class GraphicsTest : public Testing::RenderPlayerTest {};

TEST_F(GraphicsTest, DrawMeshShowsForOneFrameInTheCamerasOfItsLayer) {
    Camera* left = MakeCamera("Left");
    left->rect = {0, 0, 0.5f, 1};
    left->cullingMask = 1 << 9;
    Camera* right = MakeCamera("Right");
    right->rect = {0.5f, 0, 0.5f, 1};
    right->cullingMask = ~(1 << 9);
    auto* drawer = GameObject::Create("Drawer")->AddComponent<QuadDrawer>();
    drawer->material = Solid(Color::red());
    drawer->layer = 9;
    player.Step();
    EXPECT_EQ(Pixel(8, 32), kRed);
    EXPECT_EQ(Pixel(24, 32), kBlack);

    // On the default layer only the right camera shows it; its own camera only draws it there.
    drawer->layer = 0;
    player.Step();
    EXPECT_EQ(Pixel(8, 32), kBlack);
    EXPECT_EQ(Pixel(24, 32), kRed);
    drawer->camera = left;
    drawer->layer = 9;
    player.Step();
    EXPECT_EQ(Pixel(8, 32), kRed);
    EXPECT_EQ(Pixel(24, 32), kBlack);

    // A frame without a call draws nothing: nothing lingers.
    drawer->draw = false;
    player.Step();
    EXPECT_EQ(Pixel(8, 32), kBlack);
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

TEST_F(GraphicsTest, DrawMeshSortsWithTheRenderersAndRefusesWhatCannotDraw) {
    MakeCamera("Cam");
    // The draw and the renderers share the depth buffer: a nearer renderer hides it.
    MakeQuad("Near", Solid(Color::green()), {0, 0, 3}, 1.0f);
    auto* drawer = GameObject::Create("Drawer")->AddComponent<QuadDrawer>();
    drawer->material = Solid(Color::red());
    player.Step();
    EXPECT_EQ(Pixel(16, 32), kGreen);
    EXPECT_EQ(Pixel(16, 14), kRed);

    drawer->layer = 32;
    player.Step();
    EXPECT_EQ(Pixel(16, 14), kBlack);
    drawer->layer = 0;
    drawer->material = nullptr;
    player.Step();
    EXPECT_EQ(Pixel(16, 14), kBlack);
    const std::string log = console.Text();
    EXPECT_NE(log.find("Graphics.DrawMesh: layer outside 0..31; nothing drawn"), std::string::npos) << log;
    EXPECT_NE(log.find("Graphics.DrawMesh: no material; nothing drawn"), std::string::npos) << log;
}

}  // namespace
}  // namespace Engine
