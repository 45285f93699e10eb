/*
 * Checks which material, textures, turn and size the raw image viewer and the 3D mapper end up
 * with. The tests set up a viewer, then feed it through the colour manager, either with a picture
 * from Frame or with a direct call of OnStreamStarted. The viewers do much of their work while the
 * player advances, so most expectations follow a Step or RunFrames call. The fixture holds the
 * current manager, the last cell and the materials; tests that need a manager without a picture
 * destroy the current one and create another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "sdk/color/ColorViewMaterials.h"
#include "sdk/color/TextureMapper3D.h"
#include "sdk/color/TextureMapperRawImage.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/testing/ViewerPhone.h"

namespace Vantrix::V0::Color {
namespace {

using Engine::ScreenOrientation;
using Engine::Vector2;

// Makes element public, so that the tests can read the rotation the viewer has chosen.
class ProbedRawImage : public TextureMapperRawImage {
public:
    using TextureMapperRawImage::element;
};

class ColorViewersTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        ViewerPhone::SetUp();
        color = Engine::GameObject::Create("Color")->AddComponent<VantrixColorManager>();
        white->name("white");
    }

    // One frame of the colour stream of this raw data type.
    void Frame(const char* type) {
        // The same 64 bytes serve every type, so only the type name can make the viewers behave
        // differently. The buffer is static, so the pointer handed to the manager outlives the
        // call.
        static const std::vector<std::uint8_t> bytes(64, 0x80);
        ASSERT_TRUE(color->ProcessFrame(Quillbex::RawData(
            quillbex_raw_data{bytes.data(), static_cast<std::intptr_t>(bytes.size()), type, 1})));
    }

    ProbedRawImage* MakeRawImage(bool maximize, bool autoRotation = true,
                                 Vector2 parentSize = {1080, 1920}, Vector2 ownSize = {320, 400}) {
        cell = MakeCell("Cell", parentSize);
        return MakeViewer<ProbedRawImage>(cell, ownSize, [&](ProbedRawImage& v) {
            v.YUVViewMaterial = yuv;
            v.BGRAViewMaterial = packed;
            v.whiteTexture = white;
            v.Maximize = maximize;
            v.AutoRotation = autoRotation;
        });
    }

    Engine::RectTransform& Element(Engine::Component* c) {
        return *c->GetComponent<Engine::RectTransform>();
    }

    VantrixColorManager* color = nullptr;
    Engine::RectTransform* cell = nullptr;
    std::shared_ptr<Engine::Material> yuv = NamedMaterial("yuv");
    std::shared_ptr<Engine::Material> packed = NamedMaterial("packed");
    std::shared_ptr<Engine::Texture2D> white = std::make_shared<Engine::Texture2D>(2, 2);
};

struct TypeCase {
    const char* type;
    const char* material;  // nullptr: unchanged
};
// Covers each Kind: two packed types, one YUV type, and two that map to None and must leave the
// viewer as it was.
const TypeCase kTypeCases[] = {
    {"BGRA", "packed"}, {"RGB", "packed"}, {"NV21", "yuv"}, {"BGR", nullptr}, {"YUV420p", nullptr},
};

TEST_F(ColorViewersTest, TheRawImageChoosesItsMaterialByTheFirstFramesType) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.type);
        ProbedRawImage* viewer = MakeRawImage(false);
        player.Step();
        // No picture has arrived yet, so a step alone must not change the material.
        EXPECT_EQ(image->material(), Engine::Graphic::defaultMaterial()) << "waits for a frame";
        Frame(c.type);
        player.Step();
        if (!c.material) {
            EXPECT_EQ(image->material(), Engine::Graphic::defaultMaterial());
            EXPECT_EQ(image->texture, nullptr);
        } else if (std::string(c.material) == "packed") {
            EXPECT_EQ(image->material(), packed);
            EXPECT_EQ(image->texture, color->ColorTexture());
        } else {
            EXPECT_EQ(image->material(), yuv);
            // For NV21 the image itself shows the plain white texture, while luma and chroma reach
            // the shader through the material's own two textures.
            EXPECT_EQ(image->texture, white);
            EXPECT_TRUE(yuv->HasProperty(ColorViewMaterials::YTextureName));
            EXPECT_TRUE(yuv->HasProperty(ColorViewMaterials::UVTextureName));
            EXPECT_EQ(yuv->GetTexture(ColorViewMaterials::YTextureName), color->YTexture());
        }
        Engine::Object::DestroyImmediate(&cell->gameObject());
        (void)viewer;
        // A fresh manager for the next case: its picture is none until its first frame.
        Engine::Object::DestroyImmediate(&color->gameObject());
        color = Engine::GameObject::Create("Color")->AddComponent<VantrixColorManager>();
    }
}

TEST_F(ColorViewersTest, TheRendererChoosesItsMaterialByTheFirstFramesType) {
    for (const TypeCase& c : kTypeCases) {
        SCOPED_TRACE(c.type);
        auto* go = Engine::GameObject::Create("Quad");
        go->AddComponent<Engine::MeshFilter>()->sharedMesh = Engine::Mesh::CreateQuad();
        auto* renderer = go->AddComponent<Engine::MeshRenderer>();
        renderer->sharedMaterials = {NamedMaterial("before")};
        auto* mapper = go->AddComponent<TextureMapper3D>();
        mapper->YUVViewMaterial = yuv;
        mapper->BGRAViewMaterial = packed;
        // Switching off and on enables the mapper anew after both materials are assigned.
        mapper->enabled(false);
        mapper->enabled(true);
        Frame(c.type);
        // The frame is already there, but the renderer must not change before the player's next
        // step.
        EXPECT_EQ(renderer->sharedMaterial()->name(), "before") << "one frame after enabling";
        player.Step();
        const std::string expected = c.material ? c.material : "before";
        // A prefix test: rfind from position 0 gives 0 only if the name starts with the expected
        // text, so a suffix after it is accepted.
        EXPECT_EQ(renderer->sharedMaterial()->name().rfind(expected, 0), 0u)
            << renderer->sharedMaterial()->name();
        Engine::Object::DestroyImmediate(go);
        Engine::Object::DestroyImmediate(&color->gameObject());
        color = Engine::GameObject::Create("Color")->AddComponent<VantrixColorManager>();
    }
}

TEST_F(ColorViewersTest, AStartMakesTheViewersWaitForTheNewStreamsFirstFrame) {
    ProbedRawImage* viewer = MakeRawImage(false);
    Frame("BGRA");
    player.Step();
    ASSERT_EQ(image->material(), packed);

    // Cleared so that the check below passes only if the start makes the viewer set its material
    // again.
    image->material(nullptr);
    VantrixColorManager::OnStreamStarted(color, nullptr);
    player.Step();
    EXPECT_EQ(image->material(), packed) << "the manager still has a frame: set at once";

    // A viewer destroyed while its wait runs on the manager's object ends that wait.
    Engine::Object::DestroyImmediate(&color->gameObject());
    color = Engine::GameObject::Create("Color")->AddComponent<VantrixColorManager>();
    VantrixColorManager::OnStreamStarted(color, nullptr);
    Engine::Object::DestroyImmediate(&viewer->gameObject());
    player.Step();
    Frame("NV21");
    player.RunFrames(2);
    // Had the wait outlived its viewer, this NV21 frame would have put the luma texture on the
    // shared material.
    EXPECT_FALSE(yuv->HasProperty(ColorViewMaterials::YTextureName));
}

TEST_F(ColorViewersTest, TheRawImageFitsIntoItsParentTurnedWithTheDevice) {
    struct Case {
        ScreenOrientation held;
        int rotation;
        Vector2 size;
    };
    // The sizes follow from a 1080x1920 parent and a ratio of 1.333. Unturned or at 180 degrees
    // the width limits: 1080 / 1.333 = 810.2025 high. At 270 degrees the parent's sides swap to
    // 1920x1080, so the height limits: 1080 * 1.333 = 1439.64 wide.
    const Case cases[] = {
        {ScreenOrientation::LandscapeLeft, 0, {1080, 810.2025f}},
        {ScreenOrientation::Portrait, 270, {1439.64f, 1080}},
        {ScreenOrientation::LandscapeRight, 180, {1080, 810.2025f}},
    };
    ProbedRawImage* viewer = MakeRawImage(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotation);
        HoldPhone(c.held);
        player.Step();
        EXPECT_EQ(viewer->element.imageRotation, c.rotation);
        EXPECT_NEAR(Element(viewer).sizeDelta.x, c.size.x, 0.01f);
        EXPECT_NEAR(Element(viewer).sizeDelta.y, c.size.y, 0.01f);
    }
}

TEST_F(ColorViewersTest, WithoutAutoRotationTheElementKeepsItsTurnAndItsParentsSides) {
    HoldPhone(ScreenOrientation::Portrait);
    ProbedRawImage* viewer = MakeRawImage(true, false);
    player.Step();
    EXPECT_EQ(viewer->element.imageRotation, 0);
    EXPECT_EQ(Element(viewer).localRotation(), Engine::Quaternion::identity());
    // Held in portrait, yet the height is that of the unturned case, 1080 / 1.333, because the
    // parent's sides are not swapped.
    EXPECT_NEAR(Element(viewer).sizeDelta.y, 810.2025f, 0.01f);
}

TEST_F(ColorViewersTest, AStartRefitsTheElementOnce) {
    HoldPhone(ScreenOrientation::LandscapeLeft);
    ProbedRawImage* viewer = MakeRawImage(true);
    player.Step();
    // A size no fit would produce, so any recomputation shows up.
    Element(viewer).sizeDelta = {10, 10};
    player.RunFrames(2);
    EXPECT_EQ(Element(viewer).sizeDelta, Vector2(10, 10)) << "same parent: not recomputed";
    auto resolution = color->GetProperty<ResolutionProperty>();
    ASSERT_TRUE(resolution);
    // Cross-multiplied to test for exactly 16:9 in integers, without rounding.
    ASSERT_EQ(resolution->width * 9, resolution->height * 16) << "the stand-in's 16:9 camera";
    VantrixColorManager::OnStreamStarted(color, nullptr);
    // The ratio changes within the start call itself, while the size is checked only after the
    // next step: 1080 / (16 / 9) = 607.5.
    EXPECT_NEAR(viewer->AspectRatio, 16.0f / 9.0f, 1e-4f) << "the start's resolution";
    player.Step();
    EXPECT_NEAR(Element(viewer).sizeDelta.x, 1080, 0.01f);
    EXPECT_NEAR(Element(viewer).sizeDelta.y, 607.5f, 0.01f);
}

TEST_F(ColorViewersTest, WithoutMaximizeAStartsResolutionSetsTheWidth) {
    ProbedRawImage* viewer = MakeRawImage(false, true, {1080, 1920}, {100, 400});
    VantrixColorManager::OnStreamStarted(color, nullptr);
    player.Step();
    // The height of 400 stays and the width follows from the stream's 16:9 ratio: 400 * 16 / 9 =
    // 711.11.
    EXPECT_NEAR(Element(viewer).sizeDelta.x, 711.11f, 0.01f);
}

TEST_F(ColorViewersTest, WithoutMaximizeTheElementKeepsItsHeight) {
    ProbedRawImage* viewer = MakeRawImage(false, true, {1080, 1920}, {100, 400});
    player.Step();
    // No stream start here, so the ratio is still 1.333 and the initial width of 100 gives way to
    // 400 * 1.333 = 533.2.
    EXPECT_NEAR(Element(viewer).sizeDelta.x, 533.2f, 0.01f);
    EXPECT_EQ(Element(viewer).sizeDelta.y, 400);
}

}  // namespace
}  // namespace Vantrix::V0::Color
