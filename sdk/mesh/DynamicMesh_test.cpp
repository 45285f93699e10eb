/*
 * Runs streamed frames through a manager and a DynamicMesh on an object of its own, then compares
 * the engine mesh with the manager's MeshData. Each pumped frame needs a player step after it,
 * because the frame handler only fills the inbox and the view's Update applies it.
 */
#include "sdk/mesh/DynamicMesh.h"

#include <gtest/gtest.h>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "sdk/mesh/MeshComponents.h"
#include "sdk/mesh/VantrixMeshManager.h"
#include "sdk/testing/StreamPhone.h"

namespace Vantrix::V0::Mesh {
namespace {

class DynamicMeshTest : public Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        Engine::RegisterRenderComponents();
        RegisterMeshComponents();
        // The stream events are static, so handlers left by another test would otherwise still be
        // called.
        VantrixMeshManager::ClearStreamEvents();
        MakeCore();
        manager = Add<VantrixMeshManager>();
        auto* object = Engine::GameObject::Create("Mesh");
        object->AddComponent<Engine::MeshFilter>();
        object->AddComponent<Engine::MeshRenderer>();
        view = object->AddComponent<DynamicMesh>();
        // Lets the view's Start fetch the filter's mesh before frames flow.
        player.Step();
        manager->StartStream();
    }
    void TearDown() override {
        VantrixMeshManager::ClearStreamEvents();
        StreamPhone::TearDown();
    }
    VantrixMeshManager* manager = nullptr;
    DynamicMesh* view = nullptr;
};

TEST_F(DynamicMeshTest, TheNewestMeshBecomesTheEngineMeshWithYUp) {
    Pump("vantrix_mesh_camera2_stream");
    player.Step();
    auto data = manager->MeshData();
    auto mesh = view->GetMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), data->verticesCount);
    EXPECT_EQ(mesh->indexFormat(), Engine::IndexFormat::UInt32);
    EXPECT_EQ(static_cast<int>(mesh->triangles().size()), 3 * data->trianglesCount);
    // Vertex 5 begins at float 3 * 5 = 15; only its y changes sign.
    EXPECT_FLOAT_EQ(mesh->vertices()[5].x, data->verticesBuffer[15]);
    EXPECT_FLOAT_EQ(mesh->vertices()[5].y, -data->verticesBuffer[16]);
    EXPECT_FLOAT_EQ(mesh->vertices()[5].z, data->verticesBuffer[17]);

    // A disabled view keeps its mesh.
    view->enabled(false);
    // Taken after disabling, as the baseline that two further frames must leave alone.
    const int before = mesh->vertexCount();
    Pump("vantrix_mesh_camera2_stream", 2);
    player.Step();
    EXPECT_EQ(mesh->vertexCount(), before);
}

}  // namespace
}  // namespace Vantrix::V0::Mesh
