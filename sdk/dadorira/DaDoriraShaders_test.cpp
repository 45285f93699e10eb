#include "sdk/dadorira/DaDoriraShaders.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "platform/dadorira/ARFrame.h"
#include "sdk/dadorira/sample/DaDoriraTimeStamp.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Engine::ScreenOrientation;

// The sample's grab turns the camera picture with "DaDorira/ScreenRotation" and the time-stamp
// component's rotation code; what it shows must be turned exactly as the platform turns the
// camera picture onto the screen, or a grab would come out sideways next to the live view.
TEST(DaDoriraShadersTest, ScreenRotationTurnsThePictureAsTheDisplayDoes) {
    RegisterDaDoriraShaders();
    constexpr int kSide = 4;
    auto picture =
        std::make_shared<Engine::Texture2D>(kSide, kSide, Engine::TextureFormat::RGBA32, false);
    picture->filterMode(Engine::FilterMode::Point);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            picture->SetPixel(x, y, Engine::Color(x / 3.0f, y / 3.0f, 0.5f, 1));
    picture->Apply();

    for (ScreenOrientation orientation :
         {ScreenOrientation::Portrait, ScreenOrientation::PortraitUpsideDown,
          ScreenOrientation::LandscapeLeft, ScreenOrientation::LandscapeRight}) {
        SCOPED_TRACE(static_cast<int>(orientation));
        Engine::Material material(Engine::Shader::Find("DaDorira/ScreenRotation"));
        material.SetInt("_ScreenRotation",
                        V0::DaDorira::Sample::DaDoriraTimeStamp::ScreenRotationOf(orientation));
        Engine::RenderTexture target(kSide, kSide, 0);
        Engine::Graphics::Blit(picture, &target, &material);
        const Platform::DaDorira::ARFrame frame(0, {}, Platform::DaDorira::TrackingState::TRACKING,
                                                {orientation, 0, 0, 0, 0}, {}, nullptr, 0);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                const float s = (x + 0.5f) / kSide, t = (y + 0.5f) / kSide;
                const std::array<float, 8> uv =
                    frame.TransformDisplayUvCoords({s, t, s, t, s, t, s, t});
                const int px = static_cast<int>(uv[0] * kSide),
                          py = static_cast<int>(uv[1] * kSide);
                const Engine::Color32 got = target.GetPixel32(x, y);
                const Engine::Color32 want = Engine::Color32(picture->GetPixel(px, py));
                EXPECT_EQ(got.r, want.r) << x << "," << y;
                EXPECT_EQ(got.g, want.g) << x << "," << y;
            }
    }

    // Without a rotation set the picture is drawn as it is.
    Engine::Material unset(Engine::Shader::Find("DaDorira/ScreenRotation"));
    Engine::RenderTexture target(kSide, kSide, 0);
    Engine::Graphics::Blit(picture, &target, &unset);
    EXPECT_EQ(target.GetPixel32(3, 0).r, Engine::Color32(picture->GetPixel(3, 0)).r);
    EXPECT_EQ(target.GetPixel32(0, 3).g, Engine::Color32(picture->GetPixel(0, 3)).g);
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
