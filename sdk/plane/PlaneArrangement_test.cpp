/*
 * Runs arrangements against the simulated phone and checks both directions of their work: settings
 * that go out into the framework's list, and planes that come back in a pumped frame and move the
 * scene objects. The fixture starts the plane stream before a test adds its first arrangement. The
 * list is read back through the manager, so the tests compare what was written and not an
 * arrangement's own copy.
 */
#include "sdk/plane/PlaneArrangement.h"

#include <gtest/gtest.h>

#include "engine/render/RenderComponents.h"
#include "sdk/plane/PlaneComponents.h"
#include "sdk/plane/VantrixPlaneManager.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/tof/VantrixTofManager.h"

namespace Vantrix::V0::Plane {
namespace {

// Arrangements under "PlaneRoot" with the ToF and plane managers of the simulated phone
// (ToF picture 320 x 240).
class PlaneArrangementTest : public Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        Engine::RegisterRenderComponents();
        RegisterPlaneComponents();
        VantrixPlaneManager::ClearStreamEvents();
        MakeCore();
        Add<Tof::VantrixTofManager>();
        plane = Add<VantrixPlaneManager>();
        holder = Engine::GameObject::Create("Planes");
        player.Step();
        plane->StartStream();
    }
    void TearDown() override {
        VantrixPlaneManager::ClearStreamEvents();
        StreamPhone::TearDown();
    }

    // Both images and the centre are set before the step, so the first frame after creation
    // already finds them.
    PlaneArrangement* Arrange(Engine::Vector2 center) {
        auto* object = Engine::GameObject::Create("Arrangement", &holder->transform());
        auto* a = object->AddComponent<PlaneArrangement>();
        auto* circle = Engine::GameObject::Create("Circle", &object->transform());
        auto* normal = Engine::GameObject::Create("Normal", &object->transform());
        a->circleImage = circle;
        a->normalImage = normal;
        a->CenterPosition(center);
        player.Step();
        return a;
    }
    // A vector taken earlier does not follow later writes, so call this again after each change.
    // The record and its list are dereferenced unchecked, which needs a list that can be read.
    std::vector<std::shared_ptr<AlgorithmConfigProperty>> List() {
        return *plane->GetProperty<AlgorithmConfigsProperty>()->configurations;
    }

    VantrixPlaneManager* plane = nullptr;
    Engine::GameObject* holder = nullptr;
};

TEST_F(PlaneArrangementTest, EachArrangementWritesItsSlotAndANinthFindsTheListFull) {
    PlaneArrangement* first = Arrange({0.5f, 0.25f});
    ASSERT_EQ(first->transform().parent()->gameObject().name(), "PlaneRoot");
    ASSERT_EQ(List().size(), 1u);
    // Half of 320 columns is 160, and a quarter of 240 rows is 60.
    EXPECT_EQ(List()[0]->posx, 160);
    EXPECT_EQ(List()[0]->posy, 60);
    EXPECT_EQ(List()[0]->width, 320);
    EXPECT_EQ(List()[0]->ksize, 5);
    EXPECT_EQ(List()[0]->interval, 11);
    first->MinSize(0.05f);
    // 0.05 in the setting arrives as 50 in the record, a factor of 1,000.
    EXPECT_FLOAT_EQ(List()[0]->min_size, 50.0f);
    first->CenterPosition({1.7f, -0.2f});
    EXPECT_EQ(first->CenterPosition().x, 1.0f);
    EXPECT_EQ(first->CenterPosition().y, 0.0f);
    // Eight more arrangements follow the first, so nine compete for MaxPlanes = 8 entries.
    for (int i = 1; i < 9; ++i) Arrange({0.1f * i, 0.5f});
    const auto list = List();
    ASSERT_EQ(list.size(), 8u) << "the ninth arrangement finds the list full";
    // The first arrangement holds slot 0, so loop index 2 is slot 2, and 0.2 of 320 is 64.
    EXPECT_EQ(list[2]->posx, static_cast<int>(0.2f * 320));

    // A restart of the stream clears the list; every arrangement sends its slot again.
    plane->StopStream();
    plane->StartStream();
    EXPECT_EQ(List().size(), 8u);
}

TEST_F(PlaneArrangementTest, ThePlaneOfTheSlotIsShownAtItsCentreAndSize) {
    PlaneArrangement* a = Arrange({0.5f, 0.9f});
    Pump("vantrix_plane_camera2_stream");
    // Pumping only delivers the plane; the step lets the once-per-frame display apply it to the
    // objects.
    player.Step();
    ASSERT_TRUE(a->Data());
    ASSERT_GT(a->Data()->radius, 0);
    EXPECT_TRUE(a->circleImage->activeSelf());
    const float r = a->Data()->radius;
    EXPECT_FLOAT_EQ(a->circleImage->transform().localScale().x, 2 * r);
    EXPECT_FLOAT_EQ(a->transform().localPosition().z, a->Data()->center.z);
    // Its forward axis runs along the plane's normal.
    const Engine::Vector3 forward = a->transform().localRotation() * Engine::Vector3::forward();
    // For unit vectors, 0.999 allows an angle of about 2.6 degrees.
    EXPECT_GT(Engine::Vector3::Dot(forward, a->Data()->normal), 0.999f);

    // A slot the stream reports no plane for hides both images.
    plane->ClearPlanes();
    Pump("vantrix_plane_camera2_stream");
    player.Step();
    EXPECT_FALSE(a->Data());
    EXPECT_FALSE(a->circleImage->activeSelf());
    EXPECT_FALSE(a->normalImage->activeSelf());
}

}  // namespace
}  // namespace Vantrix::V0::Plane
