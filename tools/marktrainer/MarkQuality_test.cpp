// The packaged mark network's quality on held-out strokes (another generator stream than
// training's), through the real path: a scenario hand drawing each stroke in the pen pose, the
// framework stand-in's hand recogniser, the hand manager's stream, the hand brush, the line
// renderer and the mark camera, the camera's picture read back, and the mark recognition
// manager.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/render/RenderComponents.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/markrecog/MarkCamera.h"
#include "sdk/markrecog/VantrixMarkRecogManager.h"
#include "sdk/testing/StreamPhone.h"
#include "tools/marktrainer/MarkRig.h"
#include "tools/marktrainer/MarkTraining.h"

namespace KvarTools {
namespace {

using Vantrix::V0::Hand::VantrixHandManager;
using Vantrix::V0::MarkRecog::ResultProperty;
using Vantrix::V0::MarkRecog::VantrixMarkRecogManager;

const std::filesystem::path kSource = KVAR_SOURCE_DIR;

struct Recognised {
    double t;
    int index;  // the winning output; the no-mark index for a picture without a stroke
};

class MarkQuality : public Vantrix::V0::Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        Engine::RegisterRenderComponents();
        // Frames render as the app's do (a small screen: only the mark camera matters here).
        Engine::Screen::SetNativeResolution(32, 64, 100.0f);
        Engine::SceneRenderer::Install(player);
        std::filesystem::copy_file(kSource / "assets/Resources/hand_mark.bytes", assets.Resource("hand_mark.bytes"));
    }
    void TearDown() override {
        VantrixHandManager::ClearStreamEvents();
        ::unsetenv("KVAR_SCENARIO");
        StreamPhone::TearDown();
    }

    // Plays the strokes as one scenario; the strokes' timings and every recognition, made when
    // the brush ends a stroke.
    std::vector<Recognised> Play(const std::vector<MarkStroke>& strokes, std::vector<StrokeTiming>& timings) {
        // The portrait phone: the mark camera turns its picture by 270 degrees.
        const nlohmann::json scenario = MarkSamples::Scenario(strokes, "held-out marks", timings, 270);
        const auto path = root.path() / "marks.json";
        std::ofstream(path) << scenario.dump(1);
        ::setenv("KVAR_SCENARIO", path.c_str(), 1);
        MakeCore();
        auto* hand = Add<VantrixHandManager>();
        auto* marks = Add<VantrixMarkRecogManager>();
        MarkRig rig(MarkRig::kDrawCentreY);
        player.Step();
        EXPECT_NE(marks->runtime, nullptr) << "the packaged model was not loaded";
        auto tof = Vantrix::V0::VantrixManager::Instance()->QuillbexCore().OpenStream("vantrix_tof_camera2_stream");
        tof->Start();
        hand->StartStream();
        player.Step();
        EXPECT_TRUE(hand->IsStreamActive());
        std::vector<Recognised> out;
        bool ended = false;
        rig.brush()->DrawStopped.Add([&] { ended = true; });
        const double duration = scenario["duration"].get<double>();
        for (int frame = 1; frame <= static_cast<int>(duration * 30); ++frame) {
            Pump("vantrix_hand_camera2_tflite_stream");
            player.Step();
            if (!ended) continue;
            // The frame that ended the stroke has rendered it and the mark camera has turned it.
            ended = false;
            EXPECT_EQ(rig.camera()->gameObject().GetComponent<Vantrix::V0::MarkRecog::MarkCamera>()->imageRotation, 270);
            auto request = std::make_shared<ResultProperty>();
            request->image = rig.ReadPicture();
            marks->GetProperty(request);
            int best = Vantrix::V0::MarkRecog::MarkCount;
            if (request->levels && marks->runtime) best = marks->runtime->getMaxResultFromLevels(*request->levels);
            out.push_back({frame / 30.0, best});
        }
        hand->StopStream();
        tof->Dispose();
        return out;
    }
};

TEST_F(MarkQuality, HeldOutMarksAreRecognisedAndScribblesAreNoMark) {
    const std::vector<MarkStroke> strokes = MarkTraining::HeldOut(20, 20);
    std::vector<StrokeTiming> timings;
    const std::vector<Recognised> seen = Play(strokes, timings);
    ASSERT_EQ(timings.size(), strokes.size());
    std::vector<int> truth, predicted;
    int marks = 0, marksRight = 0, scribbles = 0, scribblesRight = 0;
    for (const StrokeTiming& t : timings) {
        // The recognition of this stroke: the first one after its end, before the next starts.
        int got = -1;
        for (const Recognised& r : seen)
            if (r.t >= t.end && r.t <= t.end + 1.6) {
                got = r.index;
                break;
            }
        const int want = MarkSamples::Label(t.mark);
        truth.push_back(want);
        predicted.push_back(got);
        const bool none = t.mark == Vantrix::V0::MarkRecog::ChannelIds::None;
        (none ? scribbles : marks) += 1;
        (none ? scribblesRight : marksRight) += got == want;
    }
    std::printf("%s", MarkTraining::ConfusionTable(truth, predicted).c_str());
    std::printf("held-out marks recognised: %d of %d; scribbles taken for no mark: %d of %d; strokes ended: %zu\n",
                marksRight, marks, scribblesRight, scribbles, seen.size());
    EXPECT_GE(marks, 120);
    EXPECT_GE(marksRight * 10, marks * 9);
    EXPECT_GE(scribblesRight * 10, scribbles * 8);
}

}  // namespace
}  // namespace KvarTools
