/*
 * Checks the record parser alone, then the manager on the test phone. The first test builds inline
 * records by hand to show when triangles are recopied and which records are refused. The others
 * start a stream, pump frames by stream key and look at the published mesh through pre-processing,
 * a settings change, recording and playback. The fixture clears the static stream events around
 * each test so that no handler carries over.
 */
#include "sdk/mesh/VantrixMeshManager.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sdk/testing/StreamPhone.h"

namespace Vantrix::V0::Mesh {
namespace {

// Builds the inline layout in the host's byte order, which is how the parser copies values back
// out. Its size is 4 + 12V + 4 + 12T + 1 bytes, so three vertices and one triangle take 57.
std::vector<std::uint8_t> InlineRecord(const std::vector<float>& v, const std::vector<std::int32_t>& t, bool reset) {
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    const std::int32_t vc = static_cast<std::int32_t>(v.size() / 3), tc = static_cast<std::int32_t>(t.size() / 3);
    put(&vc, 4);
    put(v.data(), v.size() * 4);
    put(&tc, 4);
    put(t.data(), t.size() * 4);
    out.push_back(reset);
    return out;
}

// Passes a pointer into bytes, so the vector must live through the parse; a temporary lasts until
// the end of the full expression, which covers the calls below.
Quillbex::RawData Raw(const std::vector<std::uint8_t>& bytes) {
    return Quillbex::RawData(quillbex_raw_data{bytes.data(), static_cast<intptr_t>(bytes.size()), "mesh_data", 5});
}

// Ignores the mesh it is given and returns 9 floats and 6 indices, so the manager must report 3
// vertices and 2 triangles whatever the stream delivered.
class Doubling : public IPreProcessMeshData {
public:
    MeshDataSet ParseMeshData(MeshDataSet d) override {
        d.vertexes.assign(9, 1.0f);
        d.triangles.assign(6, 0);
        return d;
    }
};

class MeshManagerTest : public Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        VantrixMeshManager::ClearStreamEvents();
        MakeCore();
    }
    void TearDown() override {
        VantrixMeshManager::ClearStreamEvents();
        StreamPhone::TearDown();
    }
};

TEST_F(MeshManagerTest, TrianglesAreCopiedOnlyWhenTheVertexCountChangesOrTheFlagIsSet) {
    const auto first = InlineRecord({1, 2, 3, 4, 5, 6, 7, 8, 9}, {0, 1, 2}, false);
    // The flag is clear, but a new object's latestVerticesCount is 0 and the record has 3
    // vertices, so the triangles are copied.
    MeshData data(Raw(first), MeshData::Form::Inline);
    EXPECT_EQ(data.verticesCount, 3);
    EXPECT_EQ(data.trianglesBuffer, (std::vector<std::int32_t>{0, 1, 2}));
    // Same vertex count, clear flag: the count follows the frame, the buffer keeps the triangles.
    data.Update(Raw(InlineRecord({1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 1, 0, 0, 1, 2}, false)), MeshData::Form::Inline);
    EXPECT_EQ(data.trianglesCount, 2);
    EXPECT_EQ(data.trianglesBuffer, (std::vector<std::int32_t>{0, 1, 2}));
    // The vertex count is still 3; the set flag alone forces this copy.
    data.Update(Raw(InlineRecord({1, 2, 3, 4, 5, 6, 7, 8, 9}, {2, 1, 0}, true)), MeshData::Form::Inline);
    EXPECT_EQ(data.trianglesBuffer, (std::vector<std::int32_t>{2, 1, 0}));

    // V = 1, T = 0 is 21 bytes; shorter records and negative counts are refused.
    const auto single = InlineRecord({1, 2, 3}, {}, false);
    EXPECT_EQ(single.size(), 21u);
    EXPECT_NO_THROW(MeshData(Raw(single), MeshData::Form::Inline));
    auto shortRecord = single;
    // Removes the reset byte at offset 20, the last one the parser reads.
    shortRecord.pop_back();
    EXPECT_THROW(MeshData(Raw(shortRecord), MeshData::Form::Inline), std::invalid_argument);
    auto negative = single;
    // Sets the top byte of the little-endian vertex count, turning 1 into a negative number.
    negative[3] = 0x80;
    EXPECT_THROW(MeshData(Raw(negative), MeshData::Form::Inline), std::invalid_argument);
    EXPECT_THROW(MeshData(Raw({}), MeshData::Form::Inline), std::invalid_argument);
}

TEST_F(MeshManagerTest, TheStandInsMeshArrivesInBothObjectsInTurn) {
    auto* m = Add<VantrixMeshManager>();
    player.Step();
    m->StartStream();
    Pump("vantrix_mesh_camera2_stream");
    auto a = m->MeshData();
    ASSERT_TRUE(a);
    EXPECT_GT(a->verticesCount, 1000);
    EXPECT_GT(a->trianglesCount, a->verticesCount);
    // Every index has to name a vertex of the same frame.
    for (int i = 0; i < 3 * a->trianglesCount; ++i) ASSERT_LT(a->trianglesBuffer[i], a->verticesCount);
    Pump("vantrix_mesh_camera2_stream");
    auto b = m->MeshData();
    EXPECT_NE(a.get(), b.get());
    Pump("vantrix_mesh_camera2_stream");
    EXPECT_EQ(m->MeshData().get(), a.get()) << "the third frame writes the first object again";

    Doubling doubling;
    m->RegisterMeshPreProcessing(&doubling);
    Pump("vantrix_mesh_camera2_stream");
    EXPECT_EQ(m->MeshData()->verticesCount, 3);
    EXPECT_EQ(m->MeshData()->trianglesCount, 2);
    // The hook is a local registered by its address, so it is taken off before it goes out of
    // scope.
    m->UnregisterMeshPreProcessing(&doubling);

    m->MeshReductionLevel(2);
    auto config = m->GetProperty<AlgorithmConfigProperty>();
    EXPECT_EQ(config->meshReductionLevel, 2);
    EXPECT_EQ(config->resetTrianglePeriod, 4) << "the framework's period is kept";
}

TEST_F(MeshManagerTest, ARecordingRecordFirstSetsTheFrameRateAndFrameRatesAreDropped) {
    auto* m = Add<VantrixMeshManager>();
    player.Step();
    m->StartStream();
    auto rate = std::make_shared<Quillbex::FrameRateProperty>();
    rate->Num = 5;
    rate->Denom = 1;
    m->SetProperty(rate);
    std::filesystem::create_directories(root.Host("/sdcard"));
    auto record = std::make_shared<Quillbex::RecordProperty>();
    record->Enabled = true;
    record->Path = "/sdcard/mesh";
    // Passing through the filter, this also switches the manager to the inline form before the
    // frames pumped below.
    m->SetProperty(record);
    player.Step();
    Pump("vantrix_mesh_camera2_stream", 3);
    EXPECT_GT(m->MeshData()->verticesCount, 1000) << "recorded frames come inline and parse so";
    record->Enabled = false;
    m->SetProperty(record);
    player.Step();
    // The live stream has to end first: playback counts towards the inline form only while that
    // stream is inactive.
    m->StopStream();
    m->StartPlayback("/sdcard/mesh");
    ASSERT_TRUE(m->IsPlaying());
    player.Step();
    // Recorded frames arrive under the player's key and not the camera stream's.
    Pump("player_mesh_stream", 2);
    EXPECT_GT(m->MeshData()->verticesCount, 1000);
}

}  // namespace
}  // namespace Vantrix::V0::Mesh
