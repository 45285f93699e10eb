/*
 * Plays a scripted phone through a scene with a session handler and a MarkerGenerator, and
 * compares the generator's marker map and anchor list with what the phone sees. Markers are built
 * from the real template, copied from the source assets. The tests advance by game time, and their
 * check times fall where the scripted camera is at rest. They cover markers lost and made anew,
 * the two conditions that clear the whole map, and a template that cannot be loaded.
 */
#include "sdk/dadorira/MarkerGenerator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/Time.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/dadorira/ARSession.h"
#include "platform/device/DeviceTestScenes.h"
#include "sdk/dadorira/DaDoriraComponents.h"
#include "sdk/dadorira/DaDoriraSessionHandler.h"
#include "sdk/dadorira/testing/DaDoriraTestPhone.h"

namespace Vantrix::ThirdParty::DaDoriraConnector {
namespace {

using kvar::device::ImageTarget;
using kvar::device::Vec3;
using Platform::DaDorira::ARSession;

// The position is fixed and only the target changes, so the phone turns on the spot.
kvar::device::PhoneKeyframe Looking(double t, Vec3 at) {
    return kvar::device::testing::Looking(t, {0, 1.3, -1}, at);
}

// Three pictures of different shapes on the north wall 4 m ahead; the phone looks at them,
// turns east (they leave the view) and back.
kvar::device::Scenario Gallery() {
    // The phone stands at z = -1, so a wall 4 m ahead is at z = -5, the z of the `north` target
    // below.
    auto s = kvar::device::testing::WallScenario(4.0);
    const struct {
        std::int32_t index;
        double along, x, z;
    } pictures[] = {{2, -1.1, 0.6, 0.4}, {5, 0, 0.8, 0.8}, {9, 1.1, 0.5, 0.7}};
    // The indices 2, 5 and 9 have gaps, so a marker map keyed by list position instead of database
    // index would fail the lookups.
    for (const auto& p : pictures) {
        ImageTarget t;
        t.index = p.index;
        t.name = "picture" + std::to_string(p.index);
        t.center = {p.along, 1.3};
        t.size = {p.x, p.z};
        s.images.push_back(t);
    }
    const Vec3 north{0, 1.3, -5}, east{5, 1.3, -1};
    // Views are held from 0 to 1 s (north) and from 1.5 to 2.5 s (east), and north is reached
    // again at 3 s. Checks at 0.5, 2.0 and 3.5 s therefore avoid the turns.
    s.phone = {Looking(0, north), Looking(1, north), Looking(1.5, east), Looking(2.5, east), Looking(3, north)};
    return s;
}

class MarkerGeneratorTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Component types are registered and the template and material written before the first
        // frame runs, because the generator loads the template as soon as a picture is tracked.
        Engine::RegisterRenderComponents();
        RegisterDaDoriraComponents();
        for (const char* file : {"Resources/Prefabs/DaDoriraMarker.json", "Resources/Materials/DaDoriraMarker.json"}) {
            std::ifstream in(kvar::device::testing::SourcePath(std::string("assets/") + file));
            WriteAsset(file, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        phone.emplace(Gallery());
        Engine::GameObject::Create("DaDorira")->AddComponent<DaDoriraSessionHandler>();
        generator = Engine::GameObject::Create("Markers")->AddComponent<MarkerGenerator>();
        // The switch is static and starts off, so it is set here and put back in TearDown;
        // otherwise its value would carry over into the next test.
        MarkerGenerator::MarkersEnabled = true;
    }
    void TearDown() override {
        MarkerGenerator::MarkersEnabled = false;
        // The scene goes first, while the simulated phone still exists, and the phone is released
        // after it.
        PlayerTest::TearDown();
        phone.reset();
    }
    // Runs whole frames, so it can stop up to one frame past the given time. It does nothing when
    // that time is already reached.
    void RunTo(double seconds) {
        while (Engine::Time::timeAsDouble() < seconds) player.RunFrames(1);
    }
    std::vector<Engine::Ref<MarkerVisualiser>> Markers() const {
        // Copies the references, because the generator empties its own map when markers go. The
        // copies can still be asked afterwards whether their objects are alive.
        std::vector<Engine::Ref<MarkerVisualiser>> out;
        for (const auto& [index, marker] : generator->MarkerVisualisers()) out.push_back(marker);
        return out;
    }

    Engine::Testing::TempDeviceRoot root;
    std::optional<Testing::DaDoriraTestPhone> phone;
    MarkerGenerator* generator = nullptr;
};

TEST_F(MarkerGeneratorTest, PicturesGetMarkersThatLeaveWithThemAndComeBackNew) {
    RunTo(0.5);
    ASSERT_EQ(generator->MarkerVisualisers().size(), 3u);
    // Each box lies on its picture: (X, (X + Z) / 2, Z).
    const struct {
        std::int32_t index;
        Engine::Vector3 scale;
    } expected[] = {{2, {0.6f, 0.5f, 0.4f}}, {5, {0.8f, 0.8f, 0.8f}}, {9, {0.5f, 0.6f, 0.7f}}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.index);
        const auto& marker = generator->MarkerVisualisers().at(e.index);
        ASSERT_TRUE(marker);
        // For picture 2 the middle value is (0.6 + 0.4) / 2 = 0.5. The tolerance allows for float
        // rounding.
        EXPECT_LT((marker->transform().localScale() - e.scale).magnitude(), 1e-5f);
        EXPECT_LT((marker->transform().position() - marker->Image->GetCenterPose().position).magnitude(), 1e-5f);
        EXPECT_TRUE(marker->GetComponent<Engine::MeshRenderer>()->enabled());
    }
    ASSERT_EQ(generator->MarkerAnchors().size(), 3u);
    const auto first = Markers();

    RunTo(2.0);  // looking east: the pictures are lost
    EXPECT_TRUE(generator->MarkerVisualisers().empty());
    // An empty map alone would not show that the objects are gone; a reference that tests false
    // does.
    for (const auto& m : first) EXPECT_FALSE(m);

    RunTo(3.5);  // back: new markers at new anchors
    ASSERT_EQ(generator->MarkerVisualisers().size(), 3u);
    // Anchors are appended and kept, so three old and three new make six, with the first three
    // entries from the first sighting.
    ASSERT_EQ(generator->MarkerAnchors().size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(generator->MarkerAnchors()[i], generator->MarkerAnchors()[i + 3]);
        EXPECT_EQ(generator->MarkerAnchors()[i]->GetTrackingState(), Platform::DaDorira::TrackingState::TRACKING)
            << "marker anchors are not detached";
    }
}

// Both cases reach HideAll from the generator's next Update, which is why one frame must be
// enough. The lambdas capture nothing, as the state they change is static, and so convert to plain
// function pointers.
TEST_F(MarkerGeneratorTest, SwitchOffOrACameraNotTrackingRemovesEveryMarkerInOneFrame) {
    struct Case {
        const char* what;
        void (*hide)();
        void (*restore)();
    };
    const Case cases[] = {
        {"MarkersEnabled off", [] { MarkerGenerator::MarkersEnabled = false; },
         [] { MarkerGenerator::MarkersEnabled = true; }},
        {"camera not tracking", [] { ARSession::PauseSession(); }, [] { ARSession::ResumeSession(); }},
    };
    // The checks run at 0.3, 0.5 and 0.7 s, all before the phone starts turning at 1 s, so a
    // missing marker can only come from the case itself. The second case starts at the 0.5 s where
    // the first ended.
    double t = 0.3;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunTo(t);
        ASSERT_EQ(generator->MarkerVisualisers().size(), 3u);
        const auto shown = Markers();
        c.hide();
        player.RunFrames(1);
        EXPECT_TRUE(generator->MarkerVisualisers().empty());
        for (const auto& m : shown) EXPECT_FALSE(m);
        c.restore();
        t += 0.2;
        RunTo(t);
        EXPECT_EQ(generator->MarkerVisualisers().size(), 3u) << "shown again while the pictures are tracked";
    }
}

TEST_F(MarkerGeneratorTest, AMissingTemplateMakesNoMarkerAndNoAnchor) {
    // The path is read at each spawn, so changing it before the first frame is early enough. The
    // pictures stay tracked until 0.5 s, so the spawn is tried again and again, and one anchor per
    // try would show up in the list.
    generator->markerTemplate = "Prefabs/NoSuchMarker";
    RunTo(0.5);
    EXPECT_TRUE(generator->MarkerVisualisers().empty());
    EXPECT_TRUE(generator->MarkerAnchors().empty()) << "no anchor is left behind for a marker never made";
}

}  // namespace
}  // namespace Vantrix::ThirdParty::DaDoriraConnector
