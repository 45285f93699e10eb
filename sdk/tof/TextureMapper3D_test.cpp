/*
 * Checks the mesh mapper by drawing a quad with the view materials from the source tree and
 * reading back the centre pixel, and by comparing texture pointers. The fixture leaves the quad
 * inactive; a test activates it and steps the player one frame, after which the coroutine has
 * chosen the material. Stream starts are imitated by raising the manager's event directly with
 * textures made here, so no stream has to run.
 */
#include "sdk/tof/TextureMapper3D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/render/Camera.h"
#include "engine/render/DepthColorMap.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "sdk/tof/VantrixTofManager.h"
#include "sdk/testing/ViewerPhone.h"

namespace Vantrix::V0::Tof {
namespace {

// A file that cannot be opened gives an empty string rather than an error.
std::string SourceAsset(const std::string& relative) {
    std::ifstream in(std::string(KVAR_SOURCE_DIR) + "/assets/" + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A depth texture as the ToF manager keeps it: every texel holds the raw 16-bit sample.
std::shared_ptr<Engine::Texture2D> DepthPlane(std::uint16_t millimetres) {
    // The format serves as a two-byte container: 32 x 24 texels take 1536 bytes, and the four
    // channels have no meaning of their own.
    auto texture = std::make_shared<Engine::Texture2D>(32, 24, Engine::TextureFormat::RGBA4444);
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 32 * 24; ++i) {
        // Low byte first: 600 is 0x0258 and is stored as 0x58, then 0x02.
        bytes.push_back(static_cast<std::uint8_t>(millimetres & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(millimetres >> 8));
    }
    texture->LoadRawTextureData(bytes);
    texture->Apply();
    return texture;
}

class TofMapper3DTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        ViewerPhone::SetUp();
        // The files must be in place before the Material::Load calls below, which name the same
        // paths without the extension.
        for (const char* name : {"DepthView", "ConfidenceView", "ConfidenceViewDepthPrivate"})
            WriteResource(std::string("Materials/") + name + ".json",
                          SourceAsset(std::string("Resources/Materials/") + name + ".json"));
        tof = Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();

        auto* cameraObject = Engine::GameObject::Create("Camera");
        auto* camera = cameraObject->AddComponent<Engine::Camera>();
        camera->clearFlags = Engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Engine::Color::black();

        quad = Engine::GameObject::Create("Quad");
        // Inactive while it is assembled, so the mapper is enabled only after its materials are
        // filled in and a test activates the quad.
        quad->SetActive(false);
        quad->transform().position({0, 0, 2});
        quad->transform().localScale({10, 10, 1});
        quad->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::CreateQuad();
        renderer = quad->AddComponent<Engine::MeshRenderer>();
        // The name "before" lets a test see that the mapper has not assigned a material yet.
        renderer->sharedMaterials = {NamedMaterial("before")};
        mapper = quad->AddComponent<TextureMapper3D>();
        mapper->depthViewMaterial = Engine::Material::Load("Materials/DepthView");
        mapper->confidenceViewMaterial = Engine::Material::Load("Materials/ConfidenceView");
        mapper->confidenceViewMaterialDepthPrivate =
            Engine::Material::Load("Materials/ConfidenceViewDepthPrivate");
        ASSERT_TRUE(mapper->depthViewMaterial && mapper->confidenceViewMaterial);
    }

    Engine::Color32 Centre() {
        auto& fb = Engine::Screen::frameBuffer();
        return fb.GetPixel32(fb.width() / 2, fb.height() / 2);
    }

    VantrixTofManager* tof = nullptr;
    Engine::GameObject* quad = nullptr;
    Engine::MeshRenderer* renderer = nullptr;
    TextureMapper3D* mapper = nullptr;
};

// A wall of known distance through the depth view material: the centre pixel of the frame has
// the colour the depth colour map gives for that distance.
TEST_F(TofMapper3DTest, ARenderedDepthPlaneShowsTheColourOfItsDistance) {
    quad->SetActive(true);
    // One step takes Process past its first wait and through its first pass, which sets the depth
    // material.
    player.Step();
    ASSERT_EQ(renderer->sharedMaterial()->shader(), mapper->depthViewMaterial->shader());

    for (std::uint16_t mm : {600, 1500, 2600, 4200}) {
        SCOPED_TRACE(mm);
        auto plane = DepthPlane(mm);
        // The null confidence texture does not matter here, because with type Depth the handler
        // uses the depth argument alone.
        VantrixTofManager::OnStreamStarted(tof, plane, nullptr, nullptr);
        EXPECT_EQ(renderer->material()->mainTexture(), plane);
        player.Step();
        const Engine::Color32 expected =
            Engine::DepthColorMap::Shade(mm, 13, 200, 5000, Engine::Color::black());
        const Engine::Color32 got = Centre();
        // One unit per channel leaves room for rounding between the drawn pixel and the computed
        // colour.
        EXPECT_NEAR(got.r, expected.r, 1);
        EXPECT_NEAR(got.g, expected.g, 1);
        EXPECT_NEAR(got.b, expected.b, 1);
    }
}

TEST_F(TofMapper3DTest, TheTypeSwapsMaterialAndTheStartedStreamsTexture) {
    quad->SetActive(true);
    EXPECT_EQ(renderer->sharedMaterial()->name(), "before") << "nothing before the frame";
    player.Step();
    EXPECT_EQ(renderer->sharedMaterial()->shader(), mapper->depthViewMaterial->shader());
    mapper->type = TextureMapper3D::Type::Confidence;
    player.Step();
    EXPECT_EQ(renderer->sharedMaterial()->shader(), mapper->confidenceViewMaterial->shader())
        << "no configuration read: the plain confidence material";
    // Two separate textures, so that comparing pointers shows which argument of the event was
    // used.
    auto depth = DepthPlane(1000), confidence = DepthPlane(3000);
    VantrixTofManager::OnStreamStarted(tof, depth, confidence, nullptr);
    EXPECT_EQ(renderer->material()->mainTexture(), confidence) << "the event's confidence texture";

    quad->SetActive(false);
    // The arguments are swapped on purpose: a mapper that still listened would take the second
    // texture, now `depth`, and the check below would fail.
    VantrixTofManager::OnStreamStarted(tof, confidence, depth, nullptr);
    EXPECT_EQ(renderer->material()->mainTexture(), confidence) << "disabled: no longer listening";
}

}  // namespace
}  // namespace Vantrix::V0::Tof
