#include "platform/dadorira/ARBodyTracker.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/android/AndroidJava.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/android/AndroidHost.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/ARFaceTracker.h"
#include "platform/dadorira/ARTrackableRegistry.h"
#include "platform/dadorira/testing/SessionOnScenario.h"
#include "platform/device/DeviceTestScenes.h"

namespace Platform::DaDorira {
namespace {

using kvar::device::PersonKeyframe;
using kvar::device::Scenario;
using kvar::device::SurfaceKind;
using kvar::device::Vec2;
using N = BodySkeletonPointName;

// A deep room (the phone at (0, 1.3, -1) looking north) with one person standing along `track`.
Scenario PersonScenario(std::vector<PersonKeyframe> track, double disappear = -1) {
    Scenario s = kvar::device::testing::WallScenario(8.0);
    kvar::device::Person p;
    p.name = "visitor";
    p.height = 1.75;
    p.disappear = disappear;
    p.track = std::move(track);
    s.people.push_back(p);
    return s;
}

PersonKeyframe Stand(double t, double x, double distance, double heading) {
    PersonKeyframe k;
    k.t = t;
    k.position = Vec2{x, -1 - distance};
    k.heading = heading;
    return k;
}

std::vector<std::shared_ptr<ARBody>> AllBodies() { return ARSession::GetAllTrackables<ARBody>(); }
std::vector<std::shared_ptr<ARBody>> NewBodies() { return ARSession::CurrentFrame()->GetNewTrackables<ARBody>(); }
std::vector<std::shared_ptr<ARBody>> UpdatedBodies() {
    return ARSession::CurrentFrame()->GetUpdatedTrackables<ARBody>();
}
std::vector<std::shared_ptr<ARFace>> AllFaces() { return ARSession::GetAllTrackables<ARFace>(); }

class ARBodyTrackerTest : public Testing::SessionOnScenario {
protected:
    static ARConfigBase BodyConfig(bool mask = true, bool depth = true) {
        ARConfigBase c;
        c.trackingType = ARTrackingType::Body;
        c.bodyMask = mask;
        c.depth = depth;
        return c;
    }
    // The session camera's labels at the frame time (row 0 the picture's top).
    std::vector<kvar::device::SurfaceLabel> Labels(int w, int h) {
        auto renderer = device->CreateColorRenderer("0", w, h);
        std::vector<kvar::device::SurfaceLabel> out;
        renderer->Labels(ARSession::CurrentFrame()->TimestampNs(), out);
        return out;
    }
};

TEST_F(ARBodyTrackerTest, SkeletonPointsAreTheWorldSeenByTheSessionCamera) {
    struct Case {
        const char* what;
        double x, distance, heading;
        std::vector<N> in2D, out2D;  // points that must (not) lie in the picture
        bool all3D;                  // every point in the picture is within the depth range
    };
    const Case cases[] = {
        {"facing the camera at 3.5 m", 0, 3.5, 180, {N::Head_Top, N::Left_Toe, N::Right_Toe}, {}, true},
        {"walking away at 3.5 m, to the left", -0.6, 3.5, 0, {N::Neck, N::Body_Center}, {}, true},
        {"sideways at 4 m, to the right", 0.8, 4.0, 90, {N::Right_Shoulder, N::Chest}, {}, true},
        {"close: head and feet outside the picture", 0, 1.0, 180, {N::Chest, N::Body_Center},
         {N::Head_Top, N::Left_Toe}, true},
        {"beyond the depth sensor's range", 0, 6.0, 180, {N::Head_Top, N::Body_Center}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Run(PersonScenario({Stand(0, c.x, c.distance, c.heading)}), BodyConfig());
        ASSERT_EQ(AllBodies().size(), 1u);
        const ARBody& body = *AllBodies()[0];
        EXPECT_EQ(body.GetTrackingState(), TrackingState::TRACKING);
        EXPECT_EQ(body.GetCoordinateSystemType(), ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_3D_CAMERA);
        const auto& skeleton = body.GetSkeleton();
        ASSERT_EQ(skeleton.size(), 23u);
        for (N n : c.in2D) EXPECT_TRUE(skeleton.at(n).exists2D) << BodySkeleton::Name(n);
        for (N n : c.out2D) EXPECT_FALSE(skeleton.at(n).exists2D) << BodySkeleton::Name(n);

        // 3D: an engine camera at the frame's pose takes every point back to the world joint.
        Engine::GameObject* object = Engine::GameObject::Create("AR Camera");
        auto* camera = object->AddComponent<Engine::Camera>();
        const ARPose& pose = ARSession::CurrentFrame()->CameraPose();
        object->transform().SetPositionAndRotation(pose.position, pose.rotation);
        const auto bodies = device->GetWorld().Bodies(ARSession::CurrentFrame()->TimestampNs());
        const auto world = BodySkeleton::WorldPoints(bodies[0].joints, 1.75);
        for (int i = 0; i < kBodySkeletonPointCount; ++i) {
            const auto& p = skeleton.at(static_cast<N>(i));
            const Engine::Vector3 back = camera->cameraToWorldMatrix().MultiplyPoint3x4(p.point3D);
            EXPECT_NEAR(back.x, world[i].x, 1e-3) << i;
            EXPECT_NEAR(back.y, world[i].y, 1e-3) << i;
            EXPECT_NEAR(back.z, -world[i].z, 1e-3) << i;
            EXPECT_EQ(p.exists3D, p.exists2D && c.all3D) << i;
        }
        // 2D: the torso points land on pixels where the world's render sees the person.
        const auto config = ARSession::GetCameraConfiguration();
        const auto labels = Labels(config.imageWidth, config.imageHeight);
        for (N n : {N::Chest, N::Body_Center}) {
            const auto& p = skeleton.at(n);
            ASSERT_TRUE(p.exists2D);
            const int u = static_cast<int>(std::lround(p.point2D.x)), v = static_cast<int>(std::lround(p.point2D.y));
            EXPECT_EQ(labels[static_cast<std::size_t>(v) * config.imageWidth + u].kind, SurfaceKind::Person)
                << BodySkeleton::Name(n);
        }
        Engine::Object::DestroyImmediate(object);
        ARSession::StopSession();
    }
}

TEST_F(ARBodyTrackerTest, BodiesAreNewTrackedPausedAndStopped) {
    // In view at 0 s, walks out to the east by 2 s, back in view from 4 s, gone at 6 s.
    Run(PersonScenario({Stand(0, 0, 3, 180), Stand(1, 0, 3, 180), Stand(2, 6, 3, 180), Stand(2.5, 6, 3, 180),
                        Stand(4, 0, 3, 180)},
                       6.0),
        BodyConfig(false));
    ASSERT_EQ(NewBodies().size(), 1u);
    const auto first = NewBodies()[0];
    EXPECT_EQ(UpdatedBodies().size(), 1u);
    EXPECT_EQ(AllBodies().size(), 1u);

    At(1.0);
    EXPECT_EQ(first->GetTrackingState(), TrackingState::TRACKING);
    At(2.0);
    EXPECT_EQ(first->GetTrackingState(), TrackingState::PAUSED);
    EXPECT_EQ(AllBodies().size(), 1u);
    // Out of sight for more than a second: stopped, listed once more as changed, then gone.
    At(1.0 + ARBodyTracker::kLostNs * 1e-9 + 0.5);
    EXPECT_EQ(first->GetTrackingState(), TrackingState::STOPPED);
    EXPECT_EQ(UpdatedBodies(), std::vector<std::shared_ptr<ARBody>>{first});
    At(3.0);
    EXPECT_TRUE(UpdatedBodies().empty()) << "a stopped body is reported once";

    At(4.0);  // seen again: a new body
    ASSERT_EQ(NewBodies().size(), 1u);
    const auto second = NewBodies()[0];
    EXPECT_NE(second->Id(), first->Id());
    At(6.0);  // the person leaves the world: stopped at once
    EXPECT_EQ(second->GetTrackingState(), TrackingState::STOPPED);
}

TEST_F(ARBodyTrackerTest, MaskIsThePersonAtTheCameraTextureSize) {
    Run(PersonScenario({Stand(0, 0.3, 2.5, 180)}), BodyConfig());
    const ARBody& body = *AllBodies().at(0);
    const auto mask = body.GetMaskConfidence();
    const auto config = ARSession::GetCameraConfiguration();
    ASSERT_NE(mask.data, nullptr);
    EXPECT_EQ(mask.width, config.textureWidth);
    EXPECT_EQ(mask.height, config.textureHeight);
    // Rows from the picture's top, as the labels'.
    const auto labels = Labels(mask.width, mask.height);
    std::size_t person = 0, mismatches = 0;
    for (int v = 0; v < mask.height; ++v)
        for (int u = 0; u < mask.width; ++u) {
            const bool isPerson = labels[static_cast<std::size_t>(v) * mask.width + u].kind == SurfaceKind::Person;
            const float m = mask.data[static_cast<std::size_t>(v) * mask.width + u];
            person += isPerson;
            mismatches += (m == 1.0f) != isPerson || (m != 0.0f && m != 1.0f);
        }
    EXPECT_GT(person, 5000u);
    EXPECT_EQ(mismatches, 0u);

    // Without the mask feature, and without depth (2D image coordinates), no mask.
    ARSession::StopSession();
    Run(PersonScenario({Stand(0, 0.3, 2.5, 180)}), BodyConfig(false, false));
    const ARBody& flat = *AllBodies().at(0);
    EXPECT_EQ(flat.GetMaskConfidence().data, nullptr);
    EXPECT_EQ(flat.GetCoordinateSystemType(), ARCoordinateSystemType::COORDINATE_SYSTEM_TYPE_2D_IMAGE);
    for (const auto& [name, point] : flat.GetSkeleton()) EXPECT_FALSE(point.exists3D && !point.exists2D);

    // A world tracking session tracks no bodies.
    ARSession::StopSession();
    Run(PersonScenario({Stand(0, 0.3, 2.5, 180)}), ARConfigBase{});
    EXPECT_TRUE(AllBodies().empty());
}

TEST_F(ARBodyTrackerTest, FacesAreTrackedWhileThePersonLooksAtTheCamera) {
    // Faces the camera, turns away at 1 s, back at 2 s, leaves at 3 s.
    Run(PersonScenario({Stand(0, 0, 2, 180), Stand(0.5, 0, 2, 180), Stand(0.8, 0, 2, 0), Stand(1.5, 0, 2, 0),
                        Stand(1.8, 0, 2, 180)},
                       3.0),
        ARConfigBase{});
    ASSERT_EQ(AllFaces().size(), 1u);
    const auto face = AllFaces()[0];
    EXPECT_EQ(face->GetTrackingState(), TrackingState::TRACKING);
    const auto head = device->GetWorld().Bodies(0)[0].joints[static_cast<int>(kvar::device::BodyJoint::Head)];
    EXPECT_NEAR(face->GetPose().position.x, head.x, 1e-4);
    EXPECT_NEAR(face->GetPose().position.y, head.y, 1e-4);
    EXPECT_NEAR(face->GetPose().position.z, head.z, 1e-4) << "the platform's right-handed axes";
    // The face's z (out of the face) points at the phone, south, which is +z in the world's
    // axes and -z in the engine's.
    const Engine::Vector3 out = face->GetPose().rotation * Engine::Vector3(0, 0, 1);
    EXPECT_NEAR(out.z, -1, 1e-3);
    EXPECT_FALSE(face->GetGeometry().triangles.empty());
    EXPECT_EQ(face->GetGeometry().vertices.size(), face->GetGeometry().uvs.size());

    At(1.0);
    EXPECT_EQ(face->GetTrackingState(), TrackingState::PAUSED);
    At(2.0);
    EXPECT_EQ(face->GetTrackingState(), TrackingState::TRACKING);
    EXPECT_EQ(AllFaces().size(), 1u) << "the same face again";
    At(3.0);
    EXPECT_EQ(face->GetTrackingState(), TrackingState::STOPPED);
}

}  // namespace
}  // namespace Platform::DaDorira
