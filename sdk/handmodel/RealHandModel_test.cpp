/*
 * Renders the rigged right hand in three poses and compares each picture with a stored PNG. The
 * test gives a camera its own target, creates the hands and chooses the template; then, for each
 * pose, Pose feeds points and runs frames before ExpectPicture reads the target.
 * ChangeHandMaterial has to come before Pose, which uses the right hand without a null check.
 */
#include "sdk/handmodel/RealHandModel.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/ImageIO.h"
#include "engine/scene/Transform.h"
#include "sdk/handmodel/handBoneRemapper3.h"
#include "sdk/handmodel/testing/HandRigTest.h"

namespace Vantrix::V0::Hand {
namespace {

using Engine::Vector3;
using kvar::device::HandSide;

class RealHandModelTest : public Testing::HandRigTest {
protected:
    RealHandModel* MakeHands(int layer = 0) {
        Engine::GameObject* go = Engine::GameObject::Create("Hands");
        go->layer(layer);
        auto* real = go->AddComponent<RealHandModel>();
        real->autoRotate = false;
        // With one entry, index 0 is the only valid choice, and the index 9 used at creation makes
        // no hands.
        real->handModels = {"Prefabs/HandRig"};
        return real;
    }

    // The right hand of `real` posed by `points` for long enough to settle and fade in.
    void Pose(RealHandModel& real, const HandCalc::PointArray& points) {
        auto* remapper = real.humanHandRight()->GetComponent<handBoneRemapper3>();
        remapper->currentRecognizeConfig->processLevel = ProcessLevel::HandPoints;
        remapper->OnHandsCalculated(points, HandStatus::RightHand);
        // 40 frames are well past the 15 that the fade needs, and leave time to move over from the
        // pose before.
        player.RunFrames(40);
    }
};

// Compares a picture with the reference PNG in testdata: every channel of at most 1 % of the
// pixels may differ by more than 8 levels (edges that a rounding moves by one pixel). With
// KVAR_WRITE_REFERENCE_PICTURES set, the references are written instead.
void ExpectPicture(const Engine::RenderTexture& rt, const std::string& name) {
    const std::string path = std::string(KVAR_SOURCE_DIR) + "/sdk/handmodel/testdata/" + name + ".png";
    const auto pixels = rt.colorBuffer();
    // In this mode nothing is compared: the picture just rendered becomes the reference.
    if (std::getenv("KVAR_WRITE_REFERENCE_PICTURES")) {
        ASSERT_TRUE(Engine::ImageIO::WritePng(path, pixels, rt.width(), rt.height(), true));
        return;
    }
    const auto reference = Engine::ImageIO::ReadPng(path);
    ASSERT_TRUE(reference) << path;
    ASSERT_EQ(reference->width, rt.width());
    ASSERT_EQ(reference->height, rt.height());
    const int w = rt.width(), h = rt.height();
    int off = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // For h = 128, y = 0 reads row 127 of the render, its top row, against the first row
            // of the PNG.
            const std::size_t ours = (static_cast<std::size_t>(h - 1 - y) * w + x) * 4;  // bottom row first
            const std::size_t theirs = (static_cast<std::size_t>(y) * w + x) * 4;
            for (int c = 0; c < 4; ++c)
                if (std::abs(int(pixels[ours + c]) - int(reference->rgba[theirs + c])) > 8) {
                    ++off;
                    // One channel is enough; without the break a pixel could count up to four
                    // times.
                    break;
                }
        }
    // At 96 by 128 the limit is 12288 / 100 = 122 pixels.
    EXPECT_LE(off, w * h / 100) << name << ": " << off << " pixels differ";
}

TEST_F(RealHandModelTest, TheRiggedHandTakesTheTrackedPoses) {
    Engine::Camera* cam = MakeCamera("Cam");
    cam->fieldOfView = 40;
    cam->backgroundColor = Engine::Color(0.1f, 0.1f, 0.12f, 1);
    cam->targetTexture = std::make_shared<Engine::RenderTexture>(96, 128, 24);
    RealHandModel* real = MakeHands();
    real->ChangeHandMaterial(0);
    ASSERT_TRUE(real->humanHandRight()) << console.Text();
    struct Case {
        const char* name;
        std::array<double, kvar::device::kHandShapeCount> shape;
    };
    const Case poses[] = {{"hand_open", kOpen}, {"hand_fist", kFist}, {"hand_pointing", kPointing}};
    for (const Case& pose : poses) {
        SCOPED_TRACE(pose.name);
        Pose(*real, Points(pose.shape, HandSide::Right, {0, -0.09f, 0.42f}));
        ExpectPicture(*cam->targetTexture, pose.name);
    }
    EXPECT_TRUE(console.Entries().empty()) << console.Text();
}

}  // namespace
}  // namespace Vantrix::V0::Hand
