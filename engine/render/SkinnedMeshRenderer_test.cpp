#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/MeshAsset.h"
#include "engine/render/testing/RenderPlayerTest.h"
#include "engine/scene/Template.h"

namespace Engine {
namespace {

void ExpectNear(const Vector3& got, const Vector3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

// Two bones in a chain: A at the origin, B one unit up A's y axis; bound there.
class SkinnedMeshRendererTest : public Testing::RenderPlayerTest {
protected:
    void SetUp() override {
        RenderPlayerTest::SetUp();
        rig = GameObject::Create("Rig");
        a = &GameObject::Create("A", &rig->transform())->transform();
        b = &GameObject::Create("B", a)->transform();
        b->localPosition({0, 1, 0});
        skin = rig->AddComponent<SkinnedMeshRenderer>();
        skin->bones = {a, b};
    }

    // The bind poses of the bones where they stand now.
    std::vector<Matrix4x4> BindHere() const {
        return {a->worldToLocalMatrix() * rig->transform().localToWorldMatrix(),
                b->worldToLocalMatrix() * rig->transform().localToWorldMatrix()};
    }

    GameObject* rig = nullptr;
    Transform* a = nullptr;
    Transform* b = nullptr;
    SkinnedMeshRenderer* skin = nullptr;
};

TEST_F(SkinnedMeshRendererTest, VerticesFollowTheirBonesByWeight) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 v[] = {{1, 0, 0}, {0, 2, 0}, {1, 1, 0}, {1, 2, 0}, {0, 0, 7}};
    const Vector3 n[] = {{0, 0, -1}, {0, 1, 0}, {0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->bindposes(BindHere());
    mesh->boneWeights({
        {0, 0, 0, 0, 1, 0, 0, 0},        // A only
        {1, 0, 0, 0, 1, 0, 0, 0},        // B only
        {0, 1, 0, 0, 0.5f, 0.5f, 0, 0},  // halfway
        {0, 1, 0, 0, 1, 3, 0, 0},        // weights normalised: 0.25 A, 0.75 B
        {},                              // no weights: stays put
    });
    skin->sharedMesh = mesh;

    // A moves 2 along x, B turns 90 degrees about z (y onto -x).
    a->localPosition({2, 0, 0});
    b->localRotation(Quaternion::AngleAxis(90, {0, 0, 1}));
    Mesh baked;
    skin->BakeMesh(baked);
    ASSERT_EQ(baked.vertexCount(), 5);
    ExpectNear(baked.vertices()[0], {3, 0, 0});
    ExpectNear(baked.vertices()[1], {1, 1, 0});      // (0, 1) of B turned to (-1, 0), + (2, 1)
    ExpectNear(baked.vertices()[2], {2.5f, 1.5f, 0});  // (3, 1) and (2, 2) halved
    ExpectNear(baked.vertices()[3], {1.5f, 2, 0});     // 0.25 (3, 2) + 0.75 (1, 2)
    ExpectNear(baked.vertices()[4], {0, 0, 7});
    ExpectNear(baked.normals()[1], {-1, 0, 0});
    ExpectNear(baked.normals()[0], {0, 0, -1});

    // In the renderer's own space: the object moved along, the bones did not.
    rig->transform().position({0, 0, 10});
    skin->BakeMesh(baked);
    ExpectNear(baked.vertices()[0], {3, 0, 0});
    ExpectNear(baked.vertices()[4], {0, 0, 7});
    // A bone the renderer lacks leaves its vertices where they were bound.
    skin->bones = {a};
    skin->BakeMesh(baked);
    ExpectNear(baked.vertices()[1], {0, 2, 0});
    ExpectNear(baked.vertices()[2], {2, 1, 0});  // half of A's (3, 1), half of the bind (1, 1)
}

TEST_F(SkinnedMeshRendererTest, CamerasDrawThePosedMeshAlsoWhenItsRootIsMirrored) {
    MakeCamera("Cam");
    auto mesh = Mesh::CreateQuad();
    const Vector3 v[] = {{-1, -1, 5}, {1, -1, 5}, {-1, 1, 5}, {1, 1, 5}};
    mesh->SetVertices(v);
    mesh->bindposes(BindHere());
    mesh->boneWeights(std::vector<BoneWeight>(4, BoneWeight{0, 0, 0, 0, 1, 0, 0, 0}));
    skin->sharedMesh = mesh;
    skin->rootBone = a;
    skin->sharedMaterials = {Solid(Color::red())};
    player.Step();
    EXPECT_EQ(Pixel(16, 32), Color32(255, 0, 0, 255));
    a->localPosition({100, 0, 0});
    player.Step();
    EXPECT_EQ(Pixel(16, 32), Color32(0, 0, 0, 255));
    // Mirrored in x about its own origin the quad lands where it was, its front still facing.
    a->localPosition({0, 0, 0});
    a->localScale({-1, 1, 1});
    player.Step();
    EXPECT_EQ(Pixel(16, 32), Color32(255, 0, 0, 255));
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

TEST_F(SkinnedMeshRendererTest, TemplatesNameTheMeshFileAndTheBones) {
    auto mesh = std::make_shared<Mesh>();
    const Vector3 v[] = {{0, 2, 0}};
    mesh->SetVertices(v);
    mesh->bindposes({Matrix4x4::identity(), Matrix4x4::Translate({0, -1, 0})});
    mesh->boneWeights({BoneWeight{1, 0, 0, 0, 1, 0, 0, 0}});
    mesh->name("Stick");
    WriteAsset("Resources/Meshes/Stick.json", MeshAsset::ToJson(*mesh));
    WriteAsset("Resources/Prefabs/Stick.json", R"({
      "name": "Stick",
      "components": [{"type": "SkinnedMeshRenderer", "fields": {
        "mesh": "Meshes/Stick", "materials": [null],
        "bones": [{"ref": "Stick/A"}, {"ref": "Stick/A/B"}], "rootBone": {"ref": "Stick/A"}}}],
      "children": [{"name": "A", "children": [
        {"name": "B", "transform": {"position": [0, 1, 0], "rotation": [0, 0, 90]}}]}]
    })");
    auto t = Template::Load("Prefabs/Stick");
    ASSERT_TRUE(t) << console.Text();
    GameObject* go = t->Instantiate();
    ASSERT_TRUE(go);
    auto* r = go->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(r && r->sharedMesh && r->bones.size() == 2u);
    EXPECT_EQ(r->rootBone.get(), go->transform().Find("A"));
    Mesh baked;
    r->BakeMesh(baked);
    ExpectNear(baked.vertices()[0], {-1, 1, 0});
}

}  // namespace
}  // namespace Engine
