/*
 * Runs the generator, its visualisers and the mask upload in a scene on a simulated phone, and
 * checks what effect scenes read from them. The fixture builds the scene from a scripted scenario;
 * the tests then step frames and compare lists, scene objects and shader globals with the
 * simulated world or the platform's body. The mask and skeleton switches are class-wide statics,
 * so they are reset after each test. The loops that wait for a visualiser are capped, so a body
 * that never arrives fails an assertion instead of hanging the run.
 */
#include "sdk/dadorira/BodyGenerator.h"

#include <gtest/gtest.h>

#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARSession.h"
#include "sdk/dadorira/DaDoriraComponents.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/testing/BodyScenarios.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using Platform::DaDorira::ARSession;
using Testing::PeopleScenario;
using Testing::Stand;

// A body scene on a phone with the given people: the session handler in body tracking, an AR
// camera following the platform's pose, and a generator spawning the template
// "Prefabs/Body" (a visualiser with an occlusion object).
class BodyGeneratorTest : public Engine::Testing::PlayerTest {
protected:
    // `mask` picks the session's config and the generator's BodyMaskEnabled together, so the two
    // agree when the scene begins.
    void Start(kvar::device::Scenario scenario, bool mask = true) {
        RegisterDaDoriraComponents();
        // The visualiser gets no occlusion template here, so Initialize falls back to an empty
        // child object and no second asset is needed.
        WriteAsset("Resources/Prefabs/Body.json",
                   R"({"name": "Body", "components": [{"type": "Vantrix::ThirdParty::DaDoriraConnector::BodySkeletonVisualiser"}]})");
        phone = std::make_unique<Testing::DaDoriraTestPhone>(std::move(scenario));
        auto* session = Engine::GameObject::Create("DaDorira")->AddComponent<DaDoriraSessionHandler>();
        session->ConfigType(mask ? DaDoriraSessionHandler::ARConfigKind::Body
                                 : DaDoriraSessionHandler::ARConfigKind::BodyNoMask);
        camera = Engine::GameObject::Create("AR Camera")->AddComponent<Engine::Camera>();
        auto* object = Engine::GameObject::Create("Bodies");
        // Inactive while its fields are filled, so the generator begins work only with its
        // template, mask switch and camera in place.
        object->SetActive(false);
        generator = object->AddComponent<BodyGenerator>();
        generator->bodySkeletonTemplate = "Prefabs/Body";
        generator->BodyMaskEnabled = mask;
        generator->ARCamera(camera);
        object->SetActive(true);
    }
    // One frame, with the AR camera at the pose of the platform's frame.
    void Step() {
        // The camera moves after the frame has run: components inside the frame still see the pose
        // of the step before, while checks made after Step see the current frame's pose. Before
        // the first platform frame there is no pose and the camera stays put.
        player.Step();
        if (auto frame = ARSession::CurrentFrame())
            camera->transform().SetPositionAndRotation(frame->CameraPose().position, frame->CameraPose().rotation);
    }
    // The statics would otherwise leak into the next test. The phone goes last, so the base's
    // teardown still runs with its device present.
    void TearDown() override {
        BodySkeletonVisualiser::BodyMaskEnabled = false;
        BodySkeletonVisualiser::BodySkeletonEnabled = false;
        PlayerTest::TearDown();
        phone.reset();
    }
    // Counts the references that still resolve. The generator's list keeps entries of destroyed
    // visualisers until a clear, so its size alone does not tell how many are alive.
    int LiveVisualisers() const {
        int n = 0;
        for (const auto& v : generator->SkeletonVisualisers()) n += v ? 1 : 0;
        return n;
    }

    Engine::Testing::TempDeviceRoot root;
    std::unique_ptr<Testing::DaDoriraTestPhone> phone;
    Engine::Camera* camera = nullptr;
    BodyGenerator* generator = nullptr;
};

TEST_F(BodyGeneratorTest, ABodyGetsAVisualiserUntilItIsLost) {
    // Two people in view from the start; the second leaves the world at 1 s.
    Start(PeopleScenario({{Stand(0, -0.7, 3.5, 180)}, {Stand(0, 0.7, 3.5, 180)}}, {-1, 1.0}));
    auto* text = Engine::GameObject::Create("Text")->AddComponent<Engine::Text>();
    generator->coordinateSystemText = text;
    for (int i = 0; i < 4 && generator->SkeletonVisualisers().empty(); ++i) Step();
    ASSERT_EQ(generator->SkeletonVisualisers().size(), 2u);
    EXPECT_EQ(text->text, "Rendered body:\nbody0: 3D\nbody1: 3D");
    EXPECT_EQ(generator->AllBodyCenterPointList().size(), 2u);
    EXPECT_EQ(generator->AllBodyCenterPoints().size(), 2u);
    ASSERT_EQ(generator->BodyNeckOcclusion().size(), 2u);
    for (auto* occlusion : generator->BodyNeckOcclusion()) {
        EXPECT_FALSE(occlusion->gameObject().activeSelf());
        EXPECT_FLOAT_EQ(occlusion->localScale().x, 0.38f);
    }
    // The neck point is the world's neck (engine axes).
    const auto& world = phone->Device().GetWorld();
    // Asks for the people at the frame's own timestamp, not at the present time, so the expected
    // neck belongs to the same instant as the body's data.
    const auto people = world.Bodies(ARSession::CurrentFrame()->TimestampNs());
    const auto neck = people[0].joints[static_cast<int>(kvar::device::BodyJoint::Neck)];
    const Engine::Vector3 got = generator->AllBodyCenterPointList()[0];
    EXPECT_NEAR(got.x, neck.x, 1e-3);
    EXPECT_NEAR(got.y, neck.y, 1e-3);
    // The simulated world's z axis runs opposite to the engine's: a neck at z = -3.5 there is
    // expected at 3.5 here.
    EXPECT_NEAR(got.z, -neck.z, 1e-3);

    // The second person leaves: their body stops and its visualiser (with its occlusion
    // object) goes at the end of that frame; the other stays, and nothing new is spawned.
    while (Engine::Time::timeAsDouble() < 1.1) Step();
    // One frame beyond the 0.1 s margin, so the stop has been seen and the deferred destroy is
    // done before anything is counted.
    Step();
    EXPECT_EQ(LiveVisualisers(), 1);
    EXPECT_EQ(generator->SkeletonVisualisers().size(), 2u) << "kept until the next clear";
    EXPECT_EQ(generator->BodyNeckOcclusion().size(), 1u);
    EXPECT_EQ(generator->AllBodyCenterPointList().size(), 1u);
    generator->SetBodySize(0.5f);
    EXPECT_FLOAT_EQ(generator->BodyNeckOcclusion()[0]->localScale().y, 0.5f);

    // Clearing with keep changes nothing; without, every visualiser goes and is forgotten.
    console.Clear();
    // The console was emptied first, so the two log checks see only what these ClearSkeleton calls
    // write.
    generator->ClearSkeleton(true);
    EXPECT_EQ(LiveVisualisers(), 1);
    EXPECT_FALSE(console.Contains("clear body skeleton"));
    generator->ClearSkeleton(false);
    EXPECT_TRUE(generator->SkeletonVisualisers().empty());
    EXPECT_TRUE(console.Contains("clear body skeleton"));
    // The remaining person is still in view. A frame must pass both for the destroy to finish and
    // for the generator to get a chance to spawn that body again, which it must not do.
    Step();
    EXPECT_EQ(Engine::GameObject::Find("Body(Clone)"), nullptr);
}

TEST_F(BodyGeneratorTest, TheSkeletonShowsTheJointsSeenIn3DWhileSwitchedOn) {
    // Close enough that the feet are below the picture: some points do not exist.
    Start(PeopleScenario({{Stand(0, 0, 1.6, 180)}}), false);
    for (int i = 0; i < 4 && generator->SkeletonVisualisers().empty(); ++i) Step();
    ASSERT_EQ(generator->SkeletonVisualisers().size(), 1u);
    auto* visualiser = generator->SkeletonVisualisers()[0].get();
    const auto material = std::make_shared<Engine::Material>(Engine::Shader::Find("Unlit/Color"));
    visualiser->skeletonMaterial = material;
    Step();
    // The material is already set, so the switch alone is what keeps DrawJoints from creating its
    // spheres.
    EXPECT_TRUE(visualiser->Joints().empty()) << "nothing is drawn while the switch is off";

    BodySkeletonVisualiser::BodySkeletonEnabled = true;
    Step();
    // The spheres are made all at once, including those for points that are missing now; these are
    // merely inactive.
    ASSERT_EQ(visualiser->Joints().size(), static_cast<std::size_t>(Platform::DaDorira::kBodySkeletonPointCount));
    int shown = 0, missing = 0;
    for (const auto& [name, point] : visualiser->Body()->GetSkeleton()) {
        auto* joint = visualiser->Joints()[static_cast<std::size_t>(name)].get();
        ASSERT_TRUE(joint);
        SCOPED_TRACE(static_cast<int>(name));
        EXPECT_EQ(joint->activeSelf(), point.exists3D);
        if (!point.exists3D) {
            ++missing;
            continue;
        }
        ++shown;
        // The sphere was placed during the frame, with the camera pose of the step before, while
        // GetNeckPos computes with the pose set afterwards. The tight tolerance therefore relies
        // on the camera holding still.
        if (name == Platform::DaDorira::BodySkeletonPointName::Neck)
            EXPECT_LT((joint->transform().position() - visualiser->GetNeckPos()).magnitude(), 1e-4f);
    }
    EXPECT_GT(shown, 6);
    EXPECT_GT(missing, 0) << "the scenario should hide some points";

    BodySkeletonVisualiser::BodySkeletonEnabled = false;
    Step();
    // Switching off hides the spheres but keeps them, ready to be shown again.
    for (const auto& joint : visualiser->Joints()) EXPECT_FALSE(joint->activeSelf());
}

TEST_F(BodyGeneratorTest, BodiesOutOfTheCameraSpaceCountForNeitherList) {
    // A 2D body (the session without depth) is spawned but gives no points.
    Start(PeopleScenario({{Stand(0, 0, 3.5, 180)}}), false);
    // Start has already chosen this config, so it is chosen again once the depth field has
    // changed.
    DaDoriraSessionHandler::Instance()->BodyNoMaskTrackingConfig->depth = false;
    DaDoriraSessionHandler::Instance()->ConfigType(DaDoriraSessionHandler::ARConfigKind::BodyNoMask);
    for (int i = 0; i < 8; ++i) Step();
    ASSERT_FALSE(generator->SkeletonVisualisers().empty());
    // The newest visualiser is taken, so one spawned before the config changed would not be the
    // one checked.
    const auto& body = generator->SkeletonVisualisers().back()->Body();
    EXPECT_EQ(body->GetCoordinateSystemType(),
              Platform::DaDorira::ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_2D_IMAGE);
    // Empty, not a list of zeros: the body is left out as a whole, unlike a 3D body whose centre
    // point is missing.
    EXPECT_TRUE(generator->AllBodyCenterPointList().empty());
    EXPECT_TRUE(generator->AllBodyCenterPoints().empty());
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_UseBodyMask"), 0.0f) << "masks are off";
}

TEST_F(BodyGeneratorTest, TheUploadedMaskIsACopyWithTheBuffersSize) {
    Start(PeopleScenario({{Stand(0, 0.3, 2.5, 180), Stand(2, -0.3, 2.5, 180)}}));
    for (int i = 0; i < 4 && generator->SkeletonVisualisers().empty(); ++i) Step();
    ASSERT_EQ(generator->SkeletonVisualisers().size(), 1u);
    // Gives the new visualiser a frame to run its own Update, where the mask is copied.
    Step();
    BodySkeletonVisualiser& visualiser = *generator->SkeletonVisualisers()[0].get();
    const auto uploaded = visualiser.UploadedMask();
    ASSERT_TRUE(uploaded);
    const auto buffer = visualiser.Body()->GetMaskConfidence();
    EXPECT_EQ(uploaded->width(), buffer.width);
    EXPECT_EQ(uploaded->height(), buffer.height);
    // Taken before this frame's session update, so the platform's buffer holds the next frame.
    EXPECT_GT(std::count(uploaded->confidence().begin(), uploaded->confidence().end(), 1.0f), 5000);
    EXPECT_EQ(Engine::Shader::GetGlobalFloat("_UseBodyMask"), 1.0f);
    const auto texture = std::dynamic_pointer_cast<Engine::Texture2D>(Engine::Shader::GetGlobalTexture("_BodyMaskTex"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), buffer.width);
    EXPECT_EQ(texture->height(), buffer.height);
    std::vector<std::uint8_t> bytes;
    uploaded->ToBytes(bytes);
    EXPECT_TRUE(std::ranges::equal(texture->GetRawTextureData(), bytes));

    // Later session updates (the person moves) do not touch the copy already taken.
    const std::vector<float> before = uploaded->confidence();
    ARSession::SetClock([] { return 1.5; });
    // Updating the session directly, without a player step, moves the platform's buffer on while
    // no visualiser runs to take a new copy.
    ARSession::UpdateSession();
    EXPECT_EQ(uploaded->confidence(), before);
    const auto moved = visualiser.Body()->GetMaskConfidence();
    // std::equal below reads as many floats from the platform's buffer as `before` holds, so the
    // sizes have to match first.
    ASSERT_EQ(moved.width * moved.height, buffer.width * buffer.height);
    EXPECT_FALSE(std::equal(before.begin(), before.end(), moved.data)) << "the platform's mask moved on";
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
