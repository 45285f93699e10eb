/*
 * Builds a small skinned triangle in memory and uses its written text as the basis of both tests.
 * One reads the text back and compares the bytes and chosen values; the other feeds in damaged
 * text and expects a refusal that names the file and the field. Fragments are matched literally,
 * so a change to the triangle's numbers or to the writer's spacing must be carried into the cases.
 */
#include "engine/render/MeshAsset.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

std::shared_ptr<Mesh> Skinned() {
    auto m = std::make_shared<Mesh>();
    m->name("Tri");
    // With six fixed decimals 1e-7f would be written as 0, so this value exposes a writer that
    // drops digits.
    const Vector3 v[] = {{0.1f, 0, 0}, {1, 2.5f, -3}, {0, 1, 1e-7f}};
    const Vector3 n[] = {{0, 0, -1}, {0, 0, -1}, {0, 0, -1}};
    const Vector2 uv[] = {{0, 0}, {1, 0}, {0, 1}};
    const int tris[] = {0, 2, 1};
    m->SetVertices(v);
    m->SetNormals(n);
    m->SetUVs(0, uv);
    m->SetIndices(tris, MeshTopology::Triangles);
    m->bindposes({Matrix4x4::identity(), Matrix4x4::Translate({0, -0.3f, 0})});
    // Four bone indices, then their four weights. Vertex 1 blends bones 0 and 1 by 0.25 and 0.75;
    // with two bind poses index 1 is the last valid one, so a case that puts 2 there is just past
    // the end.
    m->boneWeights({{0, 0, 0, 0, 1, 0, 0, 0}, {0, 1, 0, 0, 0.25f, 0.75f, 0, 0}, {1, 0, 0, 0, 1, 0, 0, 0}});
    return m;
}

TEST(MeshAsset, WritesAndReadsBackTheSameMeshAndBytes) {
    const std::string text = MeshAsset::ToJson(*Skinned());
    FileError error;
    auto back = MeshAsset::FromJson(text, "Tri.json", error);
    ASSERT_TRUE(back) << error.Message();
    EXPECT_EQ(MeshAsset::ToJson(*back), text);
    EXPECT_EQ(back->name(), "Tri");
    EXPECT_EQ(back->vertices()[2].z, 1e-7f);
    EXPECT_EQ(back->bindposes()[1](1, 3), -0.3f);
    EXPECT_EQ(back->boneWeights()[1].weight1, 0.75f);
    EXPECT_EQ(back->GetIndices(0), (std::vector<int>{0, 2, 1}));
    EXPECT_NE(text.find("\n    [1, 2.5, -3],\n"), std::string::npos) << text;
}

TEST(MeshAsset, RefusesBadFilesNamingTheField) {
    const std::string good = MeshAsset::ToJson(*Skinned());
    // Replaces the first match only. A fragment that isn't found fails the test here, instead of
    // passing the good text on unnoticed.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    struct Case {
        const char* what;
        std::string text;
        const char* field;
    };
    const Case cases[] = {
        {"not JSON", "{", ""},
        {"a vertex of two numbers", with("[1, 2.5, -3]", "[1, 2.5]"), "vertices[1]"},
        {"a float out of range", with("[1, 2.5, -3]", "[1, 2.5, 1e39]"), "vertices[1][2]"},
        {"a normal too few", with("[0, 0, -1],\n    [0, 0, -1],\n", "[0, 0, -1],\n"), "normals"},
        {"an index past the vertices", with("[0, 2, 1]", "[0, 3, 1]"), "subMeshes[0].indices[1]"},
        {"indices that are no triangles", with("[0, 2, 1]", "[0, 2]"), "subMeshes[0].indices"},
        {"a bone past the bind poses", with("[0, 1, 0, 0, 0.25", "[0, 2, 0, 0, 0.25"), "boneWeights[1][1]"},
        {"a negative weight", with("0.25, 0.75", "-0.25, 0.75"), "boneWeights[1][4]"},
        {"an unknown topology", with("\"Triangles\"", "\"Fans\""), "subMeshes[0].topology"},
        {"an unknown key", with("\"name\"", "\"nom\""), "nom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileError error;
        EXPECT_FALSE(MeshAsset::FromJson(c.text, "Bad.json", error));
        EXPECT_EQ(error.file, "Bad.json");
        // Text that doesn't parse belongs to no field, hence the empty name in the first case.
        EXPECT_EQ(error.field, c.field) << error.Message();
    }
}

}  // namespace
}  // namespace Engine
