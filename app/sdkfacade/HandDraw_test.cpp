// Hand drawing on the simulated phone's hand stream: the trail at the fingertip in the pen
// pose, the line kept and cleared, the line camera's picture recognised, and the fingertip and
// centre followers.
#include "app/sdkfacade/HandDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <mutex>

#include "app/sdkfacade/HandCenter.h"
#include "app/sdkfacade/HandTip.h"
#include "app/sdkfacade/testing/FacadeRig.h"
#include "engine/render/RenderTextureReadback.h"
#include "sdk/hand/IPreProcessHandData.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/markrecog/VantrixMarkRecogManager.h"
#include "sdk/testing/StreamPhone.h"

namespace KvApp::SDK {
namespace {

using Engine::Vector3;
using Vantrix::V0::Hand::HandStatus;
using Vantrix::V0::Hand::PoseIndex;
using Vantrix::V0::Hand::RecognizeResultProperty;
using Vantrix::V0::Hand::VantrixHandManager;

const std::filesystem::path kSource = KVAR_SOURCE_DIR;

// The fixture is its own hand-data preprocessor: the record a test puts into next replaces
// whatever the hand stream delivers, while the rest of the path from the hand manager to HandDraw
// runs as usual.
class HandDrawTest : public Vantrix::V0::Testing::StreamPhone, public Vantrix::V0::Hand::IPreProcessHandData {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        // copy_file without options throws if the target already exists, so this needs a fresh
        // asset directory for each test.
        std::filesystem::copy_file(kSource / "assets/Resources/hand_mark.bytes", assets.Resource("hand_mark.bytes"));
        WriteProfile(Vantrix::V0::CameraStartOrder::Default);
        MakeCore()->Stream();
        hands = Add<VantrixHandManager>();
        Add<Vantrix::V0::MarkRecog::VantrixMarkRecogManager>();
        // Registered before the stream starts, so no record gets past the replacement below.
        hands->RegisterHandPreProcessing(this);
        hands->StartStream();
        rig = Testing::FacadeRig::Build();
        rig.sdk->Init();
        auto* trailObject = Engine::GameObject::Create("Tip Effect");
        trail = trailObject->AddComponent<Engine::TrailRenderer>();
        auto* lineCamera = Engine::GameObject::Create("Line Camera")->AddComponent<Engine::Camera>();
        // The target is 128 x 128; the circle test indexes its pixels with that width.
        lineCamera->targetTexture = std::make_shared<Engine::RenderTexture>(128, 128, 0);
        draw = Engine::GameObject::Create("Hand Draw")->AddComponent<HandDraw>();
        draw->tipEffect = trail;
        draw->LineCamera = lineCamera;
        // The facade reaches the drawing component through this reference, which is how CurMark
        // ends up in HandDraw::CheckResult.
        rig.sdk->m_HandDraw = draw;
        rig.depth->Init(rig.objects);  // as the scene's start does: the mark recogniser
        player.Step();
        tof = Vantrix::V0::VantrixManager::Instance()->QuillbexCore().OpenStream("vantrix_tof_camera2_stream");
        tof->Start();
    }
    void TearDown() override {
        // The manager holds a pointer to this fixture, so it is unregistered before the streams
        // and the base fixture are taken down.
        hands->UnregisterHandPreProcessing(this);
        hands->StopStream();
        tof->Dispose();
        StreamPhone::TearDown();
    }
    // Ignores the incoming record. The lock pairs with the one in Frame, so a record is never
    // copied while it is being replaced.
    RecognizeResultProperty ParseHandData(RecognizeResultProperty) override {
        std::lock_guard lock(mutex);
        return next;
    }
    // One frame with this record: a right hand in a pose with its index tip at `tip`, or no hand.
    void Frame(PoseIndex pose, Vector3 tip = {0.1f, 0.1f, 0.5f}, bool hand = true) {
        RecognizeResultProperty r;
        r.handStatus = hand ? HandStatus::RightHand : HandStatus::NoHand;
        if (hand) {
            // The 18 other points lie 0.05 above the tip, so code that read the wrong point would
            // give a visibly different position.
            std::vector<Vector3> points(19, tip + Vector3(0, 0.05f, 0));
            points[static_cast<int>(Vantrix::V0::Hand::HandPointIndex::IndexTip)] = tip;
            r.featurePointsRight = std::make_shared<const std::vector<Vector3>>(points);
            std::vector<float> levels(15, 0.0f);
            // One pose gets the full level and the other 14 stay at zero, which leaves no doubt
            // about the recognised pose.
            levels[static_cast<int>(pose)] = 1.0f;
            r.poseLevelsRight = std::make_shared<const std::vector<float>>(levels);
        }
        {
            std::lock_guard lock(mutex);
            // Stored before the pump, so the frame pumped next carries this record; the player
            // step after it then lets the components react.
            next = r;
        }
        Pump("vantrix_hand_camera2_tflite_stream");
        player.Step();
    }
    bool TrailShown() const { return trail->gameObject().activeSelf(); }

    std::mutex mutex;
    RecognizeResultProperty next;
    VantrixHandManager* hands = nullptr;
    std::shared_ptr<Quillbex::Stream> tof;
    Testing::FacadeRig rig;
    Engine::TrailRenderer* trail = nullptr;
    HandDraw* draw = nullptr;
};

TEST_F(HandDrawTest, ThePenPoseLeadsTheTrailAndOtherPosesAndLostHandsKeepOrClearIt) {
    // Even with a pen pose, the drawing switch is tested first and the line is cleared.
    Frame(PoseIndex::Shot);
    EXPECT_FALSE(TrailShown()) << "drawing is off: the line is cleared";
    rig.sdk->IsDrawing(true);
    Frame(PoseIndex::Shot);
    ASSERT_TRUE(TrailShown());
    const Vector3 at = trail->transform().position();
    EXPECT_NEAR(trail->transform().localPosition().z, HandDraw::kTrailDepth, 1e-5);
    EXPECT_NEAR(at.x, rig.sdk->HandTipPos().x, 1e-5);

    // Only y changes, by 0.005, so both axes stay under kMinMove and the followed position remains
    // the first one. The next frame moves y to 0.2, which is 0.1 away from it.
    Frame(PoseIndex::Pistol, {0.1f, 0.105f, 0.5f});  // a move under 0.01: the trail stays
    EXPECT_EQ(trail->transform().position(), at);
    Frame(PoseIndex::Pistol, {0.1f, 0.2f, 0.5f});
    EXPECT_NE(trail->transform().position(), at);

    Frame(PoseIndex::Fist);  // out of the pen pose but in view: kept
    // The fist frame before this set the count to zero, so these 60 handless frames bring it to
    // 60, one short of kClearAfterFrames.
    for (int i = 0; i < HandDraw::kClearAfterFrames - 1; ++i) Frame(PoseIndex::Fist, {}, false);
    EXPECT_TRUE(TrailShown()) << "60 frames without a hand";
    Frame(PoseIndex::Fist, {}, false);
    EXPECT_FALSE(TrailShown()) << "cleared on the 61st";

    // The trail is already hidden here; the pen pose must not bring it back while drawing is off.
    rig.sdk->IsDrawing(false);
    Frame(PoseIndex::Shot);
    EXPECT_FALSE(TrailShown());
}

TEST_F(HandDrawTest, TheLineCamerasPictureIsRecognisedAndShown) {
    // A drawn circle in the line camera's picture.
    Engine::RenderTarget t = draw->LineCamera->targetTexture->Target();
    // Paints a white ring around (64, 64) with radius 40, taking pixels whose distance lies
    // between 36 and 44. Pixel (64, 24) is exactly 40 away, and its four bytes start at (24 * 128
    // + 64) * 4 = 12544.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x)
            if (std::abs(std::hypot(x - 64.0, y - 64.0) - 40.0) < 4.0)
                for (int c = 0; c < 4; ++c) t.color[(y * 128 + x) * 4 + c] = 255;
    auto* log = Engine::GameObject::Create("Log")->AddComponent<Engine::Text>();
    auto* img = Engine::GameObject::Create("Img")->AddComponent<Engine::RawImage>();
    draw->log = log;
    draw->img = img;
    const MarkResult result = rig.sdk->CurMark();
    EXPECT_EQ(result.mark, ChannelIds::Circle);
    EXPECT_GT(result.score, 0.5f);
    // rfind with start position 0 can only match at the beginning, so this is a prefix test. The
    // score's further digits are left open, but it has to print as a fraction below 1.
    EXPECT_EQ(log->text.rfind("DrawType:Circle\r\nDrawSource:0.", 0), 0u) << log->text;
    ASSERT_NE(img->texture, nullptr);
    EXPECT_EQ(img->texture->width(), 128);
    EXPECT_EQ(Engine::RenderTexture::active(), nullptr) << "the active target is put back";
}

TEST_F(HandDrawTest, TheFollowersTrackTheFingertipAndTheCentre) {
    auto* tipObject = Engine::GameObject::Create("Tip");
    auto* marker = Engine::GameObject::Create("Marker");
    auto* tip = tipObject->AddComponent<HandTip>();
    // The marker is a separate object, so hiding it does not deactivate the follower, which must
    // keep updating to notice the hand's return.
    tip->taget = &marker->transform();
    auto* centre = Engine::GameObject::Create("Centre")->AddComponent<HandCenter>();
    Frame(PoseIndex::Fist);
    EXPECT_TRUE(marker->activeSelf());
    EXPECT_EQ(tipObject->transform().position(), rig.sdk->HandTipPos());
    EXPECT_EQ(centre->transform().position(), rig.sdk->HandCenterPos());
    // Taken while the hand is in view, to show below that losing the hand leaves the position
    // alone instead of resetting it.
    const Vector3 before = tipObject->transform().position();
    Frame(PoseIndex::Fist, {}, false);
    EXPECT_FALSE(marker->activeSelf()) << "no hand: the marker hides";
    EXPECT_EQ(tipObject->transform().position(), before) << "and the tip stays";
}

}  // namespace
}  // namespace KvApp::SDK
