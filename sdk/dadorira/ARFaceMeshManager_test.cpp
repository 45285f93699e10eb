/*
 * Plays a scripted scene of a person who turns away and back, and checks that the face mesh
 * appears, empties and returns with the tracking state. A separate test checks that the light
 * estimation flag reaches the shaders. The face tests set their own clock, so each moment of the
 * script is reached by a call to At and not by waiting.
 */
#include "sdk/dadorira/ARFaceMeshManager.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "sdk/dadorira/LightEstimation.h"
#include "sdk/dadorira/testing/BodyScenarios.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"

namespace {

using Platform::DaDorira::ARSession;
namespace Testing = Vantrix::ThirdParty::DaDoriraConnector::Testing;

class FaceMeshTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The clock reads the member by reference through this, so changing seconds is enough to
        // move the session's time.
        ARSession::SetClock([this] { return seconds; });
        ARSession::CreateSession();
        ARSession::ConfigureSession({});
        ARSession::ResumeSession();
    }
    // The order matters: the session takes the new time first, then the frame step lets the
    // manager see the updated face.
    void At(double t) {
        seconds = t;
        ARSession::UpdateSession();
        player.Step();
    }
    Engine::Testing::TempDeviceRoot root;
    // Faces the phone, looks away from 0.8 s to 1.5 s, then back.
    Testing::DaDoriraTestPhone phone{Testing::PeopleScenario({{Testing::Stand(0, 0, 2, 180), Testing::Stand(0.5, 0, 2, 180),
                                                               Testing::Stand(0.8, 0, 2, 0), Testing::Stand(1.5, 0, 2, 0),
                                                               Testing::Stand(1.8, 0, 2, 180)}})};
    double seconds = 0;
};

TEST_F(FaceMeshTest, TheFaceShowsWhileTrackedAndComesBack) {
    auto* object = Engine::GameObject::Create("Face");
    object->AddComponent<Engine::MeshFilter>();
    auto* manager = object->AddComponent<ARFaceMeshManager>();
    // The mesh does not exist before this step, because the manager takes it from the MeshFilter
    // in Start.
    At(0);
    ASSERT_TRUE(manager->FaceMesh());
    const auto& geometry = ARSession::GetAllTrackables<Platform::DaDorira::ARFace>().at(0)->GetGeometry();
    EXPECT_EQ(manager->FaceMesh()->vertexCount(), static_cast<int>(geometry.vertices.size()));
    EXPECT_EQ(manager->FaceMesh()->triangles().size(), geometry.triangles.size());
    // Placed at the head, the platform's right-handed position turned into the engine's.
    const auto head = phone.Device().GetWorld().Bodies(0)[0].joints[static_cast<int>(kvar::device::BodyJoint::Head)];
    EXPECT_NEAR(object->transform().position().x, head.x, 1e-4);
    EXPECT_NEAR(object->transform().position().z, -head.z, 1e-4);
    // The face looks at the phone (south: -z in the engine's axes).
    EXPECT_NEAR(object->transform().forward().z, -1, 1e-3);

    // 1.0 s lies between 0.8 s and 1.5 s, while the person looks away. The face is still listed
    // but not TRACKING, so the manager empties the mesh and keeps the object.
    At(1.0);
    EXPECT_EQ(manager->FaceMesh()->vertexCount(), 0) << "paused: cleared";
    At(2.0);
    EXPECT_EQ(manager->FaceMesh()->vertexCount(), static_cast<int>(geometry.vertices.size())) << "back";
}

TEST(LightEstimationTest, TheGlobalSwitchFollowsTheFlag) {
    using Vantrix::ThirdParty::DaDoriraConnector::LightEstimation;
    Engine::Testing::TempAssetsRoot assets;
    Engine::Player player;
    ASSERT_TRUE(player.Boot());
    Engine::GameObject::Create("Light")->AddComponent<LightEstimation>();
    // A frame step carries the static flag into the shader global. Ending with false also leaves
    // the flag off for later tests.
    for (bool on : {true, false}) {
        LightEstimation::LightEstimationEnabled = on;
        player.Step();
        EXPECT_EQ(Engine::Shader::GetGlobalFloat("_LightEstimationEnabled"), on ? 1.0f : 0.0f);
    }
    player.Quit();
}

}  // namespace
