/*
 * Runs the AR visualisers against a simulated plane world and reads back their meshes, renderers
 * and poses. Each test builds its objects through MeshObject, lets simulated time pass with
 * RunSeconds, then changes the session state to see how the displays react. Stopping the session
 * comes last in each test, after the checks that need live tracking.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "platform/dadorira/ARAnchor.h"
#include "sdk/dadorira/ARDiscoveryLogoVisualizer.h"
#include "sdk/dadorira/PointCloudVisualiser.h"
#include "sdk/dadorira/SceneMeshVisualiser.h"
#include "sdk/dadorira/SceneMeshVisualizer.h"
#include "sdk/dadorira/TrackedPlaneVisualizer.h"
#include "sdk/dadorira/testing/PlaneWorldFixture.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::ARAnchor;
using Platform::DaDorira::ARPlane;
using Platform::DaDorira::ARSession;

class TrackableVisualisersTest : public Testing::PlaneWorldTest {
protected:
    // Adds the filter and renderer before T, so they are already there when T looks them up with
    // GetComponent.
    template <class T>
    T* MeshObject(const char* name) {
        auto* go = Engine::GameObject::Create(name);
        go->AddComponent<Engine::MeshFilter>();
        go->AddComponent<Engine::MeshRenderer>()->sharedMaterial(Engine::Material::Load("Materials/DaDoriraPlaneGrid"));
        return go->AddComponent<T>();
    }
};

TEST_F(TrackableVisualisersTest, PointCloudMeshFollowsTheCloudAsItGrowsAndShrinks) {
    auto* cloud = MeshObject<PointCloudVisualiser>("Cloud");
    RunSeconds(0.2);
    std::size_t smallest = SIZE_MAX, largest = 0;
    // 150 steps of 1/30 s make five simulated seconds.
    for (int frame = 0; frame < 150; ++frame) {  // the sweep changes how much sky is in view
        RunSeconds(1.0 / 30);
        const auto& mesh = *cloud->PointMesh();
        const auto indices = mesh.GetIndices(0);
        ASSERT_EQ(indices.size(), cloud->Points().size());
        ASSERT_EQ(static_cast<std::size_t>(mesh.vertexCount()), cloud->Points().size());
        // Index i must equal i after every change of size; this would catch entries left at zero
        // when the cloud grows again after shrinking.
        for (std::size_t i = 0; i < indices.size(); ++i) ASSERT_EQ(indices[i], static_cast<int>(i));
        smallest = std::min(smallest, indices.size());
        largest = std::max(largest, indices.size());
    }
    EXPECT_GT(largest, smallest) << "the scenario should make the count change";
    EXPECT_EQ(cloud->PointMesh()->indexFormat(), Engine::IndexFormat::UInt32);

    ARSession::StopSession();  // the platform refuses the cloud: the frame is skipped quietly
    // Empties the console so that only output from the stopped session is judged.
    console.Clear();
    RunSeconds(0.1);
    EXPECT_FALSE(console.Contains("Exception"));
}

TEST_F(TrackableVisualisersTest, SceneMeshFollowsItsSwitch) {
    DaDoriraSessionHandler::Instance()->ConfigType(DaDoriraSessionHandler::ARConfigKind::SceneMesh);
    auto* scene = MeshObject<SceneMeshVisualiser>("SceneMesh");
    auto* preview = MeshObject<Assets::Examples::Common::Visualizer::SceneMeshVisualizer>("Preview");
    // The switch is static and shared by all instances, so the test sets its starting value here
    // and puts it back to false at the end.
    SceneMeshVisualiser::SceneMeshEnabled = false;
    RunSeconds(0.5);
    EXPECT_FALSE(scene->GetComponent<Engine::MeshRenderer>()->enabled());
    // With the switch off Update returns before Refresh, so the mesh stays as empty as Start left
    // it, while the preview object fills from the same session.
    EXPECT_EQ(scene->SceneMesh()->vertexCount(), 0);
    EXPECT_GT(preview->SceneMesh()->vertexCount(), 0) << "the preview variant has no switch";

    SceneMeshVisualiser::SceneMeshEnabled = true;
    RunSeconds(0.1);
    EXPECT_TRUE(scene->GetComponent<Engine::MeshRenderer>()->enabled());
    const auto triangles = scene->SceneMesh()->GetIndices(0);
    ASSERT_FALSE(triangles.empty());
    EXPECT_EQ(triangles.size() % 3, 0u);

    ARSession::StopSession();
    console.Clear();
    RunSeconds(0.1);
    // Here the mesh is emptied by the tracking check in Refresh, which comes before any request
    // for the frame.
    EXPECT_EQ(scene->SceneMesh()->vertexCount(), 0) << "a camera that is not tracking clears the mesh";
    SceneMeshVisualiser::SceneMeshEnabled = false;
}

TEST_F(TrackableVisualisersTest, TrackedPlanesAndLogosFollowTheirPlaneAndAnchor) {
    RunSeconds(1.0);
    auto planes = ARSession::GetAllTrackables<ARPlane>();
    ASSERT_FALSE(planes.empty());
    // The counter is static; resetting it makes the expected count of 1 independent of planes
    // shown by earlier tests.
    Common::TrackedPlaneVisualizer::planeCounter = 0;
    auto* tracked = MeshObject<Common::TrackedPlaneVisualizer>("Tracked");
    tracked->Initialize(planes[0]);
    EXPECT_EQ(Common::TrackedPlaneVisualizer::planeCounter, 1);
    EXPECT_EQ(tracked->CurrentPolygon().size(), planes[0]->GetPlanePolygon().size());
    EXPECT_EQ(tracked->GetComponent<Engine::MeshRenderer>()->material()->GetColor("_GridColor"),
              tracked->gridColors[0]);

    auto* logo = MeshObject<Common::ARDiscoveryLogoVisualizer>("Logo");
    auto anchor = ARAnchor::Create(planes[0]->GetCenterPose(), planes[0]);
    ASSERT_TRUE(anchor);
    logo->Initialize(anchor);
    auto* renderer = logo->GetComponent<Engine::MeshRenderer>();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_LT((logo->transform().position() - anchor->GetPose().position).magnitude(), 1e-5f);
    // Multiplying on the right applies the 225 degrees about the anchor's own y axis, not the
    // world's.
    const auto turned = anchor->GetPose().rotation * Engine::Quaternion::AngleAxis(225, Engine::Vector3(0, 1, 0));
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 0.9999 allows about 1.6 degrees.
    EXPECT_GT(std::fabs(Engine::Quaternion::Dot(logo->transform().rotation(), turned)), 0.9999f);

    // Pausing only hides the displays: the same renderer is enabled again after resuming.
    // Stopping, further down, removes the objects.
    ARSession::PauseSession();
    RunSeconds(0.1);
    EXPECT_FALSE(renderer->enabled()) << "a paused anchor hides its logo";
    EXPECT_FALSE(tracked->GetComponent<Engine::MeshRenderer>()->enabled());
    ARSession::ResumeSession();
    RunSeconds(0.1);
    EXPECT_TRUE(renderer->enabled());

    // These references test false once their object is destroyed; the raw pointers could not be
    // checked after the stop.
    Engine::Ref<Common::ARDiscoveryLogoVisualizer> logoRef(logo);
    Engine::Ref<Common::TrackedPlaneVisualizer> trackedRef(tracked);
    ARSession::StopSession();
    RunSeconds(0.1);
    EXPECT_FALSE(logoRef) << "a stopped anchor removes its logo";
    EXPECT_FALSE(trackedRef) << "a stopped plane removes its display";
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
