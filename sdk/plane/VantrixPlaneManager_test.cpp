/*
 * Checks the manager at three levels: parsing of hand-made records, editing of the configuration
 * list, and a whole run from a start with a configuration to a parsed plane. The fixture writes
 * every event as text into one vector in the order of arrival, so a test can compare both the kind
 * and the sequence of events. Refused calls show up as entries that are absent.
 */
#include "sdk/plane/VantrixPlaneManager.h"

#include <gtest/gtest.h>

#include <cstring>

#include "sdk/testing/StreamPhone.h"

namespace Vantrix::V0::Plane {
namespace {

class PlaneManagerTest : public Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        VantrixPlaneManager::ClearStreamEvents();
        VantrixPlaneManager::OnPlaneAdded.Clear();
        VantrixPlaneManager::OnPlaneRemoved.Clear();
        MakeCore();
        VantrixPlaneManager::OnPlaneAdded.Add([this](int i) { events.push_back("added " + std::to_string(i)); });
        VantrixPlaneManager::OnPlaneRemoved.Add([this](int i) { events.push_back("removed " + std::to_string(i)); });
        VantrixPlaneManager::OnStreamStarted.Add([this](VantrixPlaneManager*, std::shared_ptr<AlgorithmConfigProperty> c) {
            events.push_back(c ? "started with config" : "started");
        });
    }
    // The handlers added in SetUp capture this fixture, so they must be gone before it is
    // destroyed.
    void TearDown() override {
        VantrixPlaneManager::ClearStreamEvents();
        VantrixPlaneManager::OnPlaneAdded.Clear();
        VantrixPlaneManager::OnPlaneRemoved.Clear();
        StreamPhone::TearDown();
    }
    // extraBytes puts zero bytes behind the values, which makes lengths that are no multiple of 4.
    static std::shared_ptr<PlaneData> Parse(const std::vector<float>& values, std::size_t extraBytes = 0) {
        std::vector<std::uint8_t> bytes(values.size() * 4 + extraBytes, 0);
        // data() of an empty vector may be null, which memcpy must not be given even for zero
        // bytes.
        if (!values.empty()) std::memcpy(bytes.data(), values.data(), values.size() * 4);
        quillbex_raw_data raw{bytes.data(), static_cast<intptr_t>(bytes.size()), "plane_data", 1};
        return std::make_shared<PlaneData>(Quillbex::RawData(raw));
    }
    std::size_t Count(VantrixPlaneManager* m) { return m->GetProperty<AlgorithmConfigsProperty>()->configurations->size(); }
    std::vector<std::string> events;
};

TEST_F(PlaneManagerTest, RecordsGiveOnePlanePerSevenValuesInTheEnginesAxes) {
    auto one = Parse({0, 0, 1, 100, 200, 1500, 250});
    ASSERT_EQ(one->Data.size(), 1u);
    // The normal (0, 0, 1) comes out reversed. The centre goes from millimetres to metres with y
    // negated, so 200 becomes -0.2.
    EXPECT_EQ(one->Data[0].normal.z, -1);
    EXPECT_FLOAT_EQ(one->Data[0].center.x, 0.1f);
    EXPECT_FLOAT_EQ(one->Data[0].center.y, -0.2f);
    EXPECT_FLOAT_EQ(one->Data[0].center.z, 1.5f);
    EXPECT_FLOAT_EQ(one->Data[0].radius, 0.25f);
    EXPECT_EQ(Parse(std::vector<float>(14, 1))->Data.size(), 2u);
    // Six values are fewer than the seven of a plane and give none, without an error. With 3 more
    // bytes the length is 27, no multiple of 4, and the constructor throws.
    EXPECT_EQ(Parse(std::vector<float>(6, 1))->Data.size(), 0u);
    EXPECT_THROW(Parse(std::vector<float>(6, 1), 3), std::invalid_argument);
}

TEST_F(PlaneManagerTest, TheListGrowsToEightAndShrinksByIndex) {
    auto* m = Add<VantrixPlaneManager>();
    player.Step();
    m->StartStream();
    EXPECT_EQ(Count(m), 0u);
    for (int i = 0; i < 9; ++i) m->AddPlane();
    EXPECT_EQ(Count(m), 8u);
    // The start logs one event and the eight accepted additions one each, so the additions begin
    // at events[1].
    ASSERT_EQ(events.size(), 9u) << "the ninth is refused without an event";
    EXPECT_EQ(events[1], "added 0");
    EXPECT_EQ(events.back(), "added 7");
    m->RemovePlane(1);
    // Seven entries are left by now, so index 8 is out of range and the last event stays "removed
    // 1".
    m->RemovePlane(8);
    EXPECT_EQ(Count(m), 7u);
    EXPECT_EQ(events.back(), "removed 1");
    m->ClearPlanes();
    EXPECT_EQ(Count(m), 0u);
}

TEST_F(PlaneManagerTest, TheStandInFitsASurfaceAroundTheSeed) {
    auto* m = Add<VantrixPlaneManager>();
    player.Step();
    auto config = std::make_shared<AlgorithmConfigProperty>();
    config->width = 320;
    config->height = 240;
    config->posx = 160;
    config->posy = 220;
    config->interval = 11;
    config->ksize = 5;
    config->plane_threshold = 10;
    m->StartStream(config);
    EXPECT_EQ(events, (std::vector<std::string>{"started with config"}));
    EXPECT_EQ(Count(m), 1u) << "the start clears the list, then writes the configuration";
    Pump("vantrix_plane_camera2_stream", 2);
    auto data = m->PlaneData();
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Data.size(), 1u);
    const VariablesProperty& p = data->Data[0];
    EXPECT_GT(p.radius, 0.05f);
    // A surface in front of the camera, its normal toward the camera (the fit's accuracy is
    // measured against the world in platform/device).
    EXPECT_NEAR(p.normal.magnitude(), 1.0f, 1e-4f);
    EXPECT_GT(p.center.z, 0.3f);
    // Positions are relative to the camera, so a negative product means that the normal points
    // back toward it.
    EXPECT_LT(Engine::Vector3::Dot(p.normal, p.center), 0.0f);
}

}  // namespace
}  // namespace Vantrix::V0::Plane
