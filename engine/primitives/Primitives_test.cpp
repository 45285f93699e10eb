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
            const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (face.sqrMagnitude() < 1e-12f) continue;  // the poles' slivers
            const Vector3 normal = n[t[i]] + n[t[i + 1]] + n[t[i + 2]];
            inward += Vector3::Dot(face, normal) <= 0;
        }
        EXPECT_EQ(inward, 0);
    }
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
    EXPECT_TRUE(quad->GetComponent<MeshCollider>()->inWorld());
    EXPECT_EQ(cube->GetComponent<MeshFilter>()->sharedMesh->name(), "Cube");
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
    EXPECT_EQ(centre.r, centre.g);
    EXPECT_EQ(Pixel(1, 1), Color32(0, 0, 0, 255));
}

// A two-line text at character size 0.5, font size 10: lines 0.5 tall, cells 0.3 wide; the
// longer line has 4 characters, so the box is 1.2 × 1.0.
TEST_F(PrimitivesTest, TextAnchorsPlaceTheTextBox) {
    auto* text = GameObject::Create("Label")->AddComponent<TextMesh>();
    text->text = "Ab\nCdef";
    text->characterSize = 0.5f;
    struct Case {
        TextAnchor anchor;
        Vector3 min, max;
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, {0, -1, 0}, {1.2f, 0, 0}},
        {TextAnchor::UpperCenter, {-0.6f, -1, 0}, {0.6f, 0, 0}},
        {TextAnchor::MiddleCenter, {-0.6f, -0.5f, 0}, {0.6f, 0.5f, 0}},
        {TextAnchor::MiddleRight, {-1.2f, -0.5f, 0}, {0, 0.5f, 0}},
        {TextAnchor::LowerLeft, {0, 0, 0}, {1.2f, 1, 0}},
        {TextAnchor::LowerRight, {-1.2f, 0, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        text->anchor = c.anchor;
        const Bounds b = text->localBounds();
        EXPECT_TRUE(b.min() == c.min);
        EXPECT_TRUE(b.max() == c.max);
    }
}

TEST_F(PrimitivesTest, TextIsDrawnAsBlocksInItsBox) {
    MakeCamera("Camera");
    auto* o = GameObject::Create("Label");
    o->transform().position({0, 0, 5});
    auto* text = o->AddComponent<TextMesh>();
    text->sharedMaterial(std::make_shared<Material>(Shader::Find("Unlit/VertexColor")));
    text->color = Color::red();
    text->text = "X";
    text->characterSize = 2;
    text->anchor = TextAnchor::MiddleCenter;
    player.Step();
    EXPECT_EQ(Pixel(16, 32), Color32(255, 0, 0, 255));
    text->anchor = TextAnchor::LowerLeft;  // the block moves up and right of the centre
    player.Step();
    EXPECT_EQ(Pixel(15, 31), Color32(0, 0, 0, 255));
    EXPECT_EQ(Pixel(18, 36), Color32(255, 0, 0, 255));
}

}  // namespace
}  // namespace Engine
