// The body scene on a person walking in: the run tells what it tracks, and its pictures match
// the committed references.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/ImageIO.h"
#include "tests/KvarTest.h"
#include "tests/ReferencePicture.h"

namespace KvApp::Testing {
namespace {

namespace fs = std::filesystem;

// The references are the screen reduced by this factor (block means), to keep them small.
constexpr int kReduce = 6;
// Largest difference of a reduced pixel's channel from the reference, in 8-bit levels.
constexpr int kTolerance = 6;

class BodyScene : public KvarTest {};

TEST_F(BodyScene, APersonWalkingInIsTrackedMaskedAndDrawnAsTheReferencesShow) {
    const KvarResult r = Kvar({"--scene", "Bodies", "--scenario", KVAR_SOURCE_DIR "/assets/Scenarios/dadorira_body.json",
                               "--frames", "120", "--png-every", "60", "--out", Out().string()});
    ASSERT_EQ(r.exitCode, 0) << r.Text();
    // Out of the picture at 1 s, walking in at 2 s, facing the phone at 3 s.
    EXPECT_NE(r.out.find("[BodyReport] t=1.03s bodies 0 tracked; no mask; no face"), std::string::npos) << r.Text();
    EXPECT_NE(r.out.find("[BodyReport] t=2.03s bodies 1 tracked, neck ("), std::string::npos) << r.Text();
    EXPECT_NE(r.out.find("mask 640x480 ("), std::string::npos) << r.Text();
    EXPECT_NE(r.out.find("[BodyReport] t=3.03s bodies 1 tracked, neck (0.10, 1.49, 1.89); mask 640x480 ("),
              std::string::npos)
        << r.Text();
    EXPECT_NE(r.out.find("; face shown"), std::string::npos) << r.Text();

    // Set KVAR_UPDATE_REFERENCES to write the references anew (after a deliberate change).
    const bool update = std::getenv("KVAR_UPDATE_REFERENCES") != nullptr;
    for (const char* name : {"frame_00060.png", "frame_00120.png"}) {
        SCOPED_TRACE(name);
        const auto shot = Engine::ImageIO::ReadPng(Out() / name);
        ASSERT_TRUE(shot);
        const Engine::Image got = Shrunk(*shot, kReduce);
        const fs::path reference = fs::path(KVAR_SOURCE_DIR "/tests/data/bodies") / name;
        if (update) {
            fs::create_directories(reference.parent_path());
            ASSERT_TRUE(Engine::ImageIO::WritePng(reference, got.rgba, got.width, got.height));
            continue;
        }
        const auto want = Engine::ImageIO::ReadPng(reference);
        ASSERT_TRUE(want) << reference;
        ASSERT_EQ(got.width, want->width);
        ASSERT_EQ(got.height, want->height);
        int worst = 0;
        std::size_t off = 0;
        for (std::size_t i = 0; i < got.rgba.size(); ++i) {
            const int d = std::abs(int(got.rgba[i]) - int(want->rgba[i]));
            worst = std::max(worst, d);
            off += d > kTolerance;
        }
        EXPECT_EQ(off, 0u) << "largest difference " << worst << " levels";
    }
}

}  // namespace
}  // namespace KvApp::Testing
