// The gesture network's quality on the held-out scenarios (assets/Scenarios/gestures, never
// trained on), through the real path: the framework stand-in's hand recogniser, the hand
// manager's ring buffers and estimation, and its announcements.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/core/JsonDocument.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/testing/StreamPhone.h"

namespace Vantrix::V0::Hand {
namespace {

// The source tree's root, set by the build, so the scenarios and the shipped model are found from
// any working directory.
const std::filesystem::path kSource = KVAR_SOURCE_DIR;

// An announced gesture with its time in seconds of scenario time, counted in frames and not by the
// wall clock.
struct Notified {
    GestureIndex gesture;
    double t;
};

class GestureQuality : public Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        // Uses the model that ships with the app, so the test measures that file and not a
        // substitute.
        std::filesystem::copy_file(kSource / "assets/Resources/result.bytes", assets.Resource("result.bytes"));
    }
    // The events are static and would otherwise carry their handlers, which refer to locals of
    // Play, into the next test.
    void TearDown() override {
        VantrixHandManager::OnGestureEstimated.Clear();
        VantrixHandManager::ClearStreamEvents();
        ::unsetenv("KVAR_SCENARIO");
        StreamPhone::TearDown();
    }

    // Plays one held-out scenario for its duration; every gesture announced, with the time of
    // the frame that brought it.
    std::vector<Notified> Play(const std::string& file) {
        const auto path = kSource / "assets/Scenarios/gestures" / file;
        Engine::FileError error;
        auto scenario = Engine::JsonDocument::ReadFile(path, error);
        EXPECT_TRUE(scenario) << error.Message();
        // A scenario that could not be read gets a duration of 0: the failure is recorded, the
        // frame loop does not run and the result is empty. EXPECT is used because ASSERT cannot
        // return from a function with a value.
        const double duration = scenario ? (*scenario)["duration"].get<double>() : 0;
        ::setenv("KVAR_SCENARIO", path.c_str(), 1);
        // A core left by an earlier Play is destroyed first, so each scenario starts with a new
        // one, built after the environment variable has been set.
        if (sdk) Engine::Object::DestroyImmediate(sdk);
        MakeCore();
        auto* hand = Add<VantrixHandManager>();
        hand->autoStartGestureEstimation = true;
        hand->GestureIndexMask.fill(true);  // Bye too, which the app leaves out by default
        player.Step();
        EXPECT_TRUE(hand->IsEstimating()) << "the packaged model was not loaded";
        auto tof = VantrixManager::Instance()->QuillbexCore().OpenStream("vantrix_tof_camera2_stream");
        tof->Start();
        hand->StartStream();
        player.Step();
        EXPECT_TRUE(hand->IsStreamActive());
        std::vector<Notified> notified;
        int frame = 0;
        VantrixHandManager::OnGestureEstimated.Clear();
        // The handler reads frame by reference, so an announcement during the loop gets the
        // current frame's time: frame 45 gives 1.5 s.
        VantrixHandManager::OnGestureEstimated.Add([&](VantrixHandManager*, GestureResultProperty r) {
            notified.push_back({r.gestureIndex, frame / 30.0});
        });
        // Pumps one hand frame and makes one player step per 1/30 s; a duration of 10 s gives 300
        // rounds.
        for (frame = 1; frame <= static_cast<int>(duration * 30); ++frame) {
            Pump("vantrix_hand_camera2_tflite_stream");
            player.Step();
        }
        hand->StopStream();
        tof->Dispose();
        return notified;
    }
};

TEST_F(GestureQuality, HeldOutGesturesAreAnnouncedAndOrdinaryMovementIsNot) {
    Engine::FileError error;
    auto manifest = Engine::JsonDocument::ReadFile(kSource / "assets/Scenarios/gestures/manifest.json", error);
    ASSERT_TRUE(manifest) << error.Message();
    // Groups the entries by file, so a scenario with several gestures is played only once.
    std::map<std::string, std::vector<nlohmann::json>> byFile;
    for (const auto& entry : *manifest) byFile[entry["file"].get<std::string>()].push_back(entry);

    int performed = 0, recognised = 0, falseInCalm = 0;
    std::map<std::string, int> missed;
    for (const auto& [file, entries] : byFile) {
        SCOPED_TRACE(file);
        const std::vector<Notified> notified = Play(file);
        for (const auto& entry : entries) {
            const std::string gesture = entry["gesture"].get<std::string>();
            if (gesture == "Others") {
                // Counts the file's announcements whatever their time, since an Others entry
                // expects none at all.
                falseInCalm += static_cast<int>(notified.size());
                continue;
            }
            ++performed;
            const double start = entry["start"].get<double>(), end = entry["end"].get<double>();
            bool found = false;
            // An announcement counts from the start of the gesture until 1 s after its end, as the
            // filter needs several agreeing estimations first. A gesture from 2.0 to 3.0 s may be
            // announced up to 4.0 s. Several matches still count as one.
            for (const Notified& n : notified)
                found |= GestureName(n.gesture) == gesture && n.t >= start && n.t <= end + 1.0;
            recognised += found;
            if (!found) ++missed[gesture];
        }
    }
    std::printf("held-out gestures announced: %d of %d; announcements in the calm minute: %d\n", recognised,
                performed, falseInCalm);
    std::string misses;
    for (const auto& [g, n] : missed) misses += g + " x" + std::to_string(n) + " ";
    // Without this minimum an empty manifest would pass the next check, as 0 >= 0.
    EXPECT_GE(performed, 30);
    // At least 90 percent in whole numbers: of 30 performed gestures, 27 must be announced (270 >=
    // 270).
    EXPECT_GE(recognised * 10, performed * 9) << recognised << " of " << performed << "; missed: " << misses;
    EXPECT_LE(falseInCalm, 1);
}

}  // namespace
}  // namespace Vantrix::V0::Hand
