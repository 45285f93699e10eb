/*
 * Checks the built-in meshes, the objects CreatePrimitive assembles and the layout of TextMesh,
 * first through their data and then through rendered pixels. Rendering tests place a camera, step
 * the player once and read the picture back. Expected values are mostly relative, such as halves
 * of a measured size or of the screen, so they do not depend on exact font metrics.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/primitives/Primitives.h"
#include "engine/primitives/TextMesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/RenderPlayerTest.h"
#include "engine/ui/testing/UIPlayerTest.h"

namespace Engine {
namespace {

class PrimitivesTest : public Testing::RenderPlayerTest {};

TEST_F(PrimitivesTest, BuiltInMeshesHaveTheirSizeAndFaceOutwards) {
    struct Case {
        const char* name;
        Vector3 size;
    };
    const Case cases[] = {{"Quad", {1, 1, 0}}, {"Cube", {1, 1, 1}}, {"Sphere", {1, 1, 1}},
                          {"Capsule", {1, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = PrimitiveMeshes::Named(c.name);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->name(), c.name);
        EXPECT_TRUE(mesh->bounds().size() == c.size);
        EXPECT_TRUE(mesh->bounds().center == Vector3::zero());
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto t = mesh->triangles();
        ASSERT_FALSE(t.empty());
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges gives the direction the winding faces. It must agree
            // with the summed vertex normals, or the triangle would be wound inwards.
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle without area has no usable direction, and its near-zero product would be
            // counted as inward.
            if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
            const Vector3 normal = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
            inward += Vector3::Dot(face, normal) <= 0;
        }
        EXPECT_EQ(inward, 0);
    }
    // An unknown name gives a null mesh rather than a substitute.
    EXPECT_FALSE(PrimitiveMeshes::Named("Torus"));
}

TEST_F(PrimitivesTest, CreatePrimitiveGivesTheMeshTheRendererAndTheCollider) {
    auto* sphere = CreatePrimitive(PrimitiveType::Sphere);
    auto* capsule = CreatePrimitive(PrimitiveType::Capsule);
    auto* cube = CreatePrimitive(PrimitiveType::Cube);
    auto* quad = CreatePrimitive(PrimitiveType::Quad);
    EXPECT_EQ(sphere->name(), "Sphere");
    ASSERT_TRUE(sphere->GetComponent<SphereCollider>());
    EXPECT_FLOAT_EQ(sphere->GetComponent<SphereCollider>()->radius(), 0.5f);
    EXPECT_TRUE(capsule->GetComponent<CapsuleCollider>()->bounds().size() == Vector3(1, 2, 1));
    EXPECT_TRUE(cube->GetComponent<BoxCollider>()->bounds().size() == Vector3::one());
    // True without a frame having run, so the quad's collider enters the world during creation.
    EXPECT_TRUE(quad->GetComponent<MeshCollider>()->inWorld());
    EXPECT_EQ(cube->GetComponent<MeshFilter>()->sharedMesh->name(), "Cube");
    // Compares pointers: both renderers must hold the same material object, not equal copies.
    EXPECT_EQ(cube->GetComponent<MeshRenderer>()->sharedMaterial(),
              sphere->GetComponent<MeshRenderer>()->sharedMaterial());

    // Seen by a camera, a lit sphere in the middle of the screen.
    Object::DestroyImmediate(capsule);
    Object::DestroyImmediate(cube);
    Object::DestroyImmediate(quad);
    MakeCamera("Camera");
    sphere->transform().position({0, 0, 3});
    player.Step();
    const Color32 centre = Pixel(16, 32);
    EXPECT_GT(centre.r, 60);
    // Equal red and green show that the shading adds no tint between these channels.
    EXPECT_EQ(centre.r, centre.g);
    // A corner pixel must stay background, so the sphere does not fill the screen.
    EXPECT_EQ(Pixel(1, 1), Color32(0, 0, 0, 255));
}

class TextMeshTest : public Testing::UIPlayerTest {};

// The text's box is its laid-out size, placed by the anchor around the object's origin.
TEST_F(TextMeshTest, AnchorsPlaceTheTextBox) {
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->text = "Ab\nCdef";
    text->characterSize = 0.5f;
    text->anchor = TextAnchor::UpperLeft;
    // Measured once with one anchor and used as reference below, since the anchor may move the box
    // but not resize it.
    const Vector3 size = text->localBounds().size();
    EXPECT_GT(size.x, 0.5f);   // four characters of a 10-unit font at 0.05 world units each
    EXPECT_GT(size.y, 0.5f);   // two lines of about half a world unit
    EXPECT_LT(size.y, 2.0f);
    struct Case {
        TextAnchor anchor;
        // For a box 2 wide and 1 high, UpperLeft (1, -1) puts the centre at (1, -0.5): the origin
        // is the upper left corner and the text runs right and down from it.
        float x, y;  // the box's centre in halves of its size
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 1, -1},   {TextAnchor::UpperCenter, 0, -1},
        {TextAnchor::MiddleCenter, 0, 0}, {TextAnchor::MiddleRight, -1, 0},
        {TextAnchor::LowerLeft, 1, 1},    {TextAnchor::LowerRight, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text->anchor = c.anchor;
        const Bounds b = text->localBounds();
        EXPECT_TRUE(b.size() == size);
        EXPECT_NEAR(b.center.x, c.x * size.x / 2, 1e-4);
        EXPECT_NEAR(b.center.y, c.y * size.y / 2, 1e-4);
    }
}

TEST_F(TextMeshTest, TextIsDrawnWithItsGlyphsAroundTheAnchor) {
    MakeCamera("Camera");
    auto* o = GameObject::Create("Label");
    o->transform().position({0, 0, 5});
    auto* text = o->AddComponent<TextMesh>();
    text->color = Color::red();
    text->text = "HI";
    text->characterSize = 2;
    text->anchor = TextAnchor::MiddleCenter;
    player.Step();
    const auto centred = LitBox();
    // LitBox gives left, bottom, right and top of the lit pixels. This makes sure that there are
    // some before their middle is computed.
    ASSERT_GE(centred[2], centred[0]);
    // Lit pixels are the ink of the glyphs, not the laid-out box, so their middle may be a few
    // pixels off centre.
    EXPECT_NEAR((centred[0] + centred[2]) / 2.0, width / 2.0, 3);
    EXPECT_NEAR((centred[1] + centred[3]) / 2.0, height / 2.0, 4);
    EXPECT_GT(centred[3] - centred[1], 15);  // about 2 world units at 5 m: some 40 pixels

    text->anchor = TextAnchor::LowerLeft;  // the text moves up and right of the centre
    player.Step();
    const auto corner = LitBox();
    // The origin projects to the middle of the screen, so with a lower left anchor the ink starts
    // there; one pixel is allowed for edge coverage.
    EXPECT_GE(corner[0], width / 2 - 1);
    EXPECT_GE(corner[1], height / 2 - 1);
    // Drawing must not have logged anything that mentions a font; the console text is printed if
    // it did.
    EXPECT_FALSE(console.Text().find("Font") != std::string::npos) << console.Text();
}

}  // namespace
}  // namespace Engine
