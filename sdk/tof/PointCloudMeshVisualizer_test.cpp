/*
 * Checks the point-cloud mesh component at two levels. The first tests call its static helpers on
 * hand-made bytes and index arrays and need no scene. The scene tests push bytes through
 * VantrixTofManager::ProcessFrame and then step the player, because the component takes the cloud
 * from the manager during a frame; the result is read back from the MeshFilter's mesh.
 */
#include "sdk/tof/PointCloudMeshVisualizer.h"

#include <gtest/gtest.h>

#include <numeric>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "sdk/tof/VantrixTofManager.h"
#include "sdk/testing/ViewerPhone.h"

namespace Vantrix::V0::Tof {
namespace {

using Engine::Vector3;

TEST(PointCloudMeshVisualizerTest, DecodesMillimetresIntoMetresWithYUp) {
    // Little-endian pairs: E8 03 is 1000 and 18 FC is -1000, so the first point is (1000, -1000,
    // 0) mm and becomes (1, 1, 0) m after the y flip. D0 07 is 2000, giving z = 2 m.
    const std::vector<std::uint8_t> bytes = {0xE8, 0x03, 0x18, 0xFC, 0x00, 0x00,
                                             0x00, 0x00, 0x00, 0x00, 0xD0, 0x07};
    std::vector<Vector3> points;
    ASSERT_EQ(PointCloudMeshVisualizer::DecodePoints(bytes, points), 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Vector3(1, 1, 0));
    EXPECT_EQ(points[1], Vector3(0, 0, 2));

    // `points` still holds the two points from above, so the empty result also shows that old
    // content is dropped.
    const std::vector<std::uint8_t> partial = {1, 2, 3, 4, 5};
    EXPECT_EQ(PointCloudMeshVisualizer::DecodePoints(partial, points), 0);
    EXPECT_TRUE(points.empty()) << "five bytes hold no whole point";

    // Both ends of the int16 range: FF 7F is 32767 and 00 80 is -32768. The y flip has to happen
    // in a wider type, since +32768 does not fit an int16.
    const std::vector<std::uint8_t> extremes = {0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00, 0xAA};
    ASSERT_EQ(PointCloudMeshVisualizer::DecodePoints(extremes, points), 1);
    EXPECT_EQ(points[0], Vector3(32.767f, 32.768f, 0.001f))
        << "signed samples; the tail byte is dropped";
}

TEST(PointCloudMeshVisualizerTest, IndicesFollowThePointCountWritingOnlyTheNewTail) {
    std::vector<std::int32_t> indices;
    PointCloudMeshVisualizer::UpdateIndices(indices, 100, 0);
    std::vector<std::int32_t> expected(100);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(indices, expected);

    // The previous count, 100, is above the new one, so there is no tail to write and the array is
    // only cut.
    PointCloudMeshVisualizer::UpdateIndices(indices, 50, 100);
    expected.resize(50);
    EXPECT_EQ(indices, expected) << "a drop keeps indices 0 to 49";

    indices[10] = -5;  // a marker: the head is not written again
    PointCloudMeshVisualizer::UpdateIndices(indices, 100, 50);
    ASSERT_EQ(indices.size(), 100u);
    EXPECT_EQ(indices[10], -5);
    for (int k = 50; k < 100; ++k) EXPECT_EQ(indices[k], k) << "rising again rewrites 50 to 99";
}

}  // namespace
}  // namespace Vantrix::V0::Tof

namespace Vantrix::V0::Tof {
namespace {

class PointCloudSceneTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        ViewerPhone::SetUp();
        tof = Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();
        auto targets = std::make_shared<ProcessTargetsProperty>();
        targets->isProcessPointCloud = true;
        tof->ProcessTargets(targets);
        cloud = Engine::GameObject::Create("Cloud");
        filter = cloud->AddComponent<Engine::MeshFilter>();
        auto* renderer = cloud->AddComponent<Engine::MeshRenderer>();
        renderer->sharedMaterials = {
            std::make_shared<Engine::Material>(Engine::Shader::Find("Kvar/PointCloud"))};
        cloud->AddComponent<PointCloudMeshVisualizer>();
    }

    // One frame of the ToF stream carrying these point-cloud bytes.
    void Frame(const std::vector<std::uint8_t>& bytes) {
        // The callback ignores its index and hands out the same bytes each time. RawData gets a
        // bare pointer into `bytes`, so the vector must live until ProcessFrame returns; a
        // temporary argument does.
        tof->ProcessFrame([&](std::size_t) {
            return Quillbex::RawData(quillbex_raw_data{
                bytes.data(), static_cast<std::intptr_t>(bytes.size()), "point_cloud_data", 1});
        });
    }

    // Point k is (k, -k, z) mm, which decodes to (k, k, z) / 1000 m up to k = 32767; beyond that
    // the int16 cast wraps, e.g. 40000 is stored as -25536.
    static std::vector<std::uint8_t> Points(int count, std::int16_t z) {
        std::vector<std::uint8_t> bytes;
        for (int k = 0; k < count; ++k) {
            for (std::int16_t v :
                 {static_cast<std::int16_t>(k), static_cast<std::int16_t>(-k), z}) {
                bytes.push_back(static_cast<std::uint8_t>(v & 0xFF));
                bytes.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
            }
        }
        return bytes;
    }

    VantrixTofManager* tof = nullptr;
    Engine::GameObject* cloud = nullptr;
    Engine::MeshFilter* filter = nullptr;
};

TEST_F(PointCloudSceneTest, EachFrameBecomesTheVerticesOfAPointMesh) {
    player.Step();  // start: unlit points, 32-bit indices
    auto* renderer = cloud->GetComponent<Engine::MeshRenderer>();
    EXPECT_TRUE(renderer->sharedMaterial()->GetShaderPassEnabled("Always"));
    EXPECT_FALSE(renderer->sharedMaterial()->GetShaderPassEnabled("ForwardBase"));
    // This one mesh object is checked after the later frames too, so the component has to refill
    // it, not replace it.
    std::shared_ptr<Engine::Mesh> mesh = filter->mesh();
    EXPECT_EQ(mesh->indexFormat(), Engine::IndexFormat::UInt32);
    EXPECT_EQ(mesh->vertexCount(), 0) << "no cloud yet";

    Frame(Points(70000, 1500));  // more points than 16-bit indices reach
    player.Step();
    ASSERT_EQ(mesh->vertexCount(), 70000);
    EXPECT_EQ(mesh->GetTopology(0), Engine::MeshTopology::Points);
    EXPECT_EQ(mesh->GetIndices(0).size(), 70000u);
    EXPECT_EQ(mesh->GetIndices(0)[69999], 69999);
    EXPECT_EQ(mesh->vertices()[2], Vector3(0.002f, 0.002f, 1.5f));

    Frame(Points(3, 700));
    player.Step();
    ASSERT_EQ(mesh->vertexCount(), 3);
    EXPECT_EQ(mesh->GetIndices(0), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(mesh->vertices()[1], Vector3(0.001f, 0.001f, 0.7f));
}

TEST_F(PointCloudSceneTest, TheRoutineEndsWhenTheComponentIsDisabled) {
    player.Step();
    cloud->GetComponent<PointCloudMeshVisualizer>()->enabled(false);
    // The cloud arrives only after disabling, so a routine still running would show up as 4
    // vertices.
    Frame(Points(4, 1000));
    player.RunFrames(2);
    EXPECT_EQ(filter->mesh()->vertexCount(), 0);
}

}  // namespace
}  // namespace Vantrix::V0::Tof
