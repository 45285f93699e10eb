/*
 * Drives the image tracker through ARSession on a simulated room. The first test follows one
 * picture from discovery through loss, return, pause and stop; the second runs a table of single
 * views and checks whether a trackable appears. The fixture's Run starts a scenario and At moves
 * it to a time, and results are read from the session as an app would read them.
 */
#include "platform/dadorira/ARAugmentedImageTracker.h"

#include <gtest/gtest.h>

#include "platform/dadorira/ARAnchor.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/testing/SessionOnScenario.h"
#include "platform/device/DeviceTestScenes.h"

namespace Platform::DaDorira {
namespace {

using kvar::device::ImageTarget;
using kvar::device::RoomFace;
using kvar::device::Scenario;
using kvar::device::Vec3;
using kvar::device::testing::Looking;

constexpr double kWall = 4.0;  // the phone at z = -1 faces the north wall at z = -5

// A negative height stands for three quarters of the width, so 0.8 gives 0.8 by 0.6 m. The
// centre's height of 1.3 m equals the eye height used below, so viewing angles vary in the
// horizontal plane alone.
ImageTarget Picture(std::int32_t index, double along, double width, double height = -1) {
    ImageTarget t;
    t.index = index;
    t.name = "picture" + std::to_string(index);
    t.wall = RoomFace::North;
    t.center = {along, 1.3};
    t.size = {width, height < 0 ? width * 0.75 : height};
    return t;
}

// Updated shows what the current frame reports, All what the session holds; a picture that stays
// lost is missing from the first but still in the second.
class ARAugmentedImageTrackerTest : public Testing::SessionOnScenario {
protected:
    static std::vector<std::shared_ptr<ARAugmentedImage>> Updated() {
        return ARSession::CurrentFrame()->GetUpdatedTrackables<ARAugmentedImage>();
    }
    static std::vector<std::shared_ptr<ARAugmentedImage>> All() {
        return ARSession::GetAllTrackables<ARAugmentedImage>();
    }
};

TEST_F(ARAugmentedImageTrackerTest, ImageIsFoundLostWhenOutOfViewFoundAgainAndStoppedWithTheSession) {
    Scenario s = kvar::device::testing::WallScenario(kWall);
    // Index 4 at list position 0 shows that the index comes from the target and not from its place
    // in the list.
    s.images = {Picture(4, 0, 0.6, 0.4)};
    const Vec3 eye{0, 1.3, -1};
    // The phone faces the picture from 0 to 1 s, looks a quarter turn away along +x from 2 to 3 s,
    // and faces the picture again at 4 s.
    s.phone = {Looking(0, eye, {0, 1.3, -5}), Looking(1, eye, {0, 1.3, -5}), Looking(2, eye, {5, 1.3, -1}),
               Looking(3, eye, {5, 1.3, -1}), Looking(4, eye, {0, 1.3, -5})};
    Run(s);
    const auto database = ARSession::GetAugmentedImageDatabase();
    ASSERT_EQ(database.size(), 1u);
    EXPECT_EQ(database[0].index, 4);
    EXPECT_EQ(database[0].name, "picture4");

    ASSERT_EQ(Updated().size(), 1u) << "recognised in the first frame that asks";
    const auto image = Updated()[0];
    EXPECT_EQ(image->GetTrackingState(), TrackingState::TRACKING);
    EXPECT_EQ(image->GetDatabaseIndex(), 4);
    EXPECT_FLOAT_EQ(image->GetExtentX(), 0.6f);
    EXPECT_FLOAT_EQ(image->GetExtentZ(), 0.4f);
    // On the north wall (the engine's +z), its face toward the room, its width along x.
    const ARPose& pose = image->GetCenterPose();
    // World z = -5 is engine z = 5, with x and y unchanged. The wall's normal, (0, 0, 1) in the
    // world, is therefore (0, 0, -1) in the next check.
    EXPECT_NEAR((pose.position - Engine::Vector3(0, 1.3f, 5)).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(((pose.rotation * Engine::Vector3(0, 1, 0)) - Engine::Vector3(0, 0, -1)).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(((pose.rotation * Engine::Vector3(1, 0, 0)) - Engine::Vector3(1, 0, 0)).magnitude(), 0, 1e-5f);
    EXPECT_NEAR(((pose.rotation * Engine::Vector3(0, 0, 1)) - Engine::Vector3(0, 1, 0)).magnitude(), 0, 1e-5f);
    // Attached to the image while it is tracked, and looked at again after the session stops.
    auto anchor = ARAnchor::Create(pose, image);
    ASSERT_TRUE(anchor);

    At(0.5);
    EXPECT_EQ(Updated().size(), 1u) << "a tracked picture is followed every frame";
    At(2.5);
    EXPECT_EQ(image->GetTrackingState(), TrackingState::PAUSED) << "out of view";
    EXPECT_EQ(Updated().size(), 1u) << "reported in the frame that loses it";
    At(3.0);
    EXPECT_TRUE(Updated().empty()) << "and then no more";
    At(4.0);
    ASSERT_EQ(Updated().size(), 1u);
    EXPECT_EQ(Updated()[0], image) << "the same trackable is found again";
    EXPECT_EQ(image->GetTrackingState(), TrackingState::TRACKING);
    // Being found again must not add a second trackable.
    EXPECT_EQ(All().size(), 1u);

    ARSession::PauseSession();
    EXPECT_EQ(image->GetTrackingState(), TrackingState::PAUSED);
    ARSession::ResumeSession();
    // It takes a new frame to recognise the picture again; resuming alone leaves it PAUSED.
    At(4.2);
    EXPECT_EQ(image->GetTrackingState(), TrackingState::TRACKING);

    ARSession::StopSession();
    // The test's own shared_ptr keeps the image readable after the session has ended.
    EXPECT_EQ(image->GetTrackingState(), TrackingState::STOPPED);
    EXPECT_EQ(anchor->GetTrackingState(), TrackingState::STOPPED);
}

TEST_F(ARAugmentedImageTrackerTest, RecognitionNeedsViewSizeFacingAndAClearLine) {
    struct Case {
        const char* what;
        ImageTarget picture;
        Vec3 eye;
        bool person;  // someone stands between the phone and the picture
        bool found;
    };
    const Vec3 front{0, 1.3, -1};
    // With the wall at z = -5, the eye at (3, -2) is 3 m aside and 3 m off, which is 45 degrees.
    // The eye at (3.6, -3.7) is 3.6 m aside and 1.3 m off, about 70 degrees and so beyond the
    // limit of 60.
    const Case cases[] = {
        {"in front, large enough", Picture(0, 0, 0.5), front, false, true},
        {"too small to be recognised", Picture(0, 0, 0.1), front, false, false},
        {"beside the picture, out of view", Picture(0, 3, 0.5), front, false, false},
        {"seen at 45 degrees", Picture(0, 0, 0.8), {3, 1.3, -2}, false, true},
        {"seen at 70 degrees", Picture(0, 0, 0.8), {3.6, 1.3, -3.7}, false, false},
        {"a person in front of it", Picture(0, 0, 0.5), front, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario s = kvar::device::testing::WallScenario(kWall);
        s.images = {c.picture};
        // The phone is aimed at the picture's own centre in each case, whatever the eye position.
        s.phone = {Looking(0, c.eye, {c.picture.center.x, 1.3, -5})};
        if (c.person) {
            kvar::device::Person p;
            p.name = "visitor";
            kvar::device::PersonKeyframe k;
            // Halfway between the phone at z = -1 and the wall at z = -5, so the ray to the centre
            // ends well short of the wall.
            k.position = {0, -3};
            k.heading = 180;
            p.track = {k};
            s.people.push_back(p);
        }
        Run(s);
        // A picture that was not recognised never becomes a trackable, so the count alone tells
        // the outcome.
        EXPECT_EQ(All().size(), c.found ? 1u : 0u);
        // The count covers a whole session, so each case ends its own before the next one runs.
        ARSession::StopSession();
    }
}

}  // namespace
}  // namespace Platform::DaDorira
