// The mark camera turns what its camera rendered by the device's rotation, after the frame.
#include "sdk/markrecog/MarkCamera.h"

#include <gtest/gtest.h>

#include "engine/render/Graphics.h"
#include "engine/render/testing/RenderPlayerTest.h"

namespace Vantrix::V0::MarkRecog {
namespace {

class MarkCameraTest : public Engine::Testing::RenderPlayerTest {};

TEST_F(MarkCameraTest, ThePictureIsTurnedByTheRotationAfterTheFrame) {
    Engine::Camera* cam = MakeCamera("Mark Camera");
    cam->orthographic = true;
    cam->orthographicSize = 1.0f;
    cam->targetTexture = std::make_shared<Engine::RenderTexture>(32, 32, 24);
    auto* mark = cam->gameObject().AddComponent<MarkCamera>();
    // A small white quad right of the centre.
    MakeQuad("Dot", Solid(Engine::Color::white()), {0.6f, 0, 2}, 0.3f);
    auto at = [&](int x, int y) { return cam->targetTexture->GetPixel32(x, y).r; };

    player.Step();
    EXPECT_GT(at(25, 16), 200) << "no rotation: the picture as rendered";
    EXPECT_EQ(at(16, 25), 0);

    for (const auto& [angle, x, y] : {std::tuple{90, 16, 25}, std::tuple{180, 6, 16}, std::tuple{270, 16, 6}}) {
        SCOPED_TRACE(angle);
        mark->imageRotation = angle;
        mark->mat->SetFloat("_Angle", static_cast<float>(angle));
        player.Step();
        EXPECT_GT(at(x, y), 200) << "turned counter-clockwise";
        EXPECT_EQ(at(25, 16), 0);
    }

    // The quarter turns move texels as the shader would draw them.
    mark->enabled(false);
    mark->mat->SetFloat("_Angle", 90.0f);
    player.Step();
    auto rendered = std::make_shared<Engine::RenderTexture>(32, 32, 0);
    Engine::Graphics::Blit(cam->targetTexture, rendered.get());
    auto shaded = std::make_shared<Engine::RenderTexture>(32, 32, 0);
    Engine::Graphics::Blit(rendered, shaded.get(), mark->mat.get());
    mark->enabled(true);
    mark->imageRotation = 90;
    player.Step();
    const auto a = shaded->colorBuffer(), b = cam->targetTexture->colorBuffer();
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
}

}  // namespace
}  // namespace Vantrix::V0::MarkRecog
