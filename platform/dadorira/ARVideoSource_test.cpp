/*
 * Tests a video source from end to end: a short video is filmed onto the simulated phone, then
 * played to a session whose own device usually stands in an empty world. Anything of the filmed
 * world that shows up in frames, textures or bodies must therefore have come through the video.
 * At() drives the session clock, and expected results come from rendering or tracking the filmed
 * world directly at the same times. The last test feeds the player files it must refuse.
 */
#include "platform/dadorira/ARVideoSource.h"

#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/DeviceFiles.h"
#include "platform/dadorira/ARSession.h"
#include "platform/dadorira/testing/FilmedVideo.h"
#include "platform/dadorira/testing/SessionOnScenario.h"

namespace Platform::DaDorira {
namespace {

namespace fs = std::filesystem;
using Testing::DeviceOf;
using Testing::kEmptyWorld;
using Testing::kFilmedWorld;
using kvar::device::SimulatedDevice;

constexpr const char* kVideo = "/storage/emulated/0/DCIM/Camera/test.mp4";
constexpr double kFrom = 0.5;  // world seconds of the first picture
constexpr int kFrames = 8;

class ARVideoSourceTest : public Testing::SessionOnScenario {
protected:
    void SetUp() override {
        SessionOnScenario::SetUp();
        std::string error;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its video.
        ASSERT_TRUE(Testing::FilmTo(kVideo, kFrom, kFrames, error)) << error;
    }
    static fs::path Host(const std::string& phone) { return *Engine::DeviceStorage::Resolve(phone); }
    // A body-tracking session with depth and masks on `device`, its camera texture made.
    void Session(std::shared_ptr<SimulatedDevice> device) {
        ARSession::SetDevice(std::move(device));
        ARSession::SetClock([this] { return seconds; });
        ARSession::CreateSession();
        ARConfigBase c;
        c.trackingType = ARTrackingType::Body;
        c.bodyMask = true;
        c.depth = true;
        ARSession::ConfigureSession(c);
        ARSession::ResumeSession();
        ARSession::CreateCameraTexture();
    }
    std::int64_t FrameNs() const { return ARSession::CurrentFrame()->TimestampNs(); }
    // World time of picture i at 30 pictures a second: picture 2 is at 0.5 + 2 / 30 s, which
    // rounds to 566666667 ns.
    static std::int64_t FilmedNs(int i) { return std::llround((kFrom + i / 30.0) * 1e9); }

    std::shared_ptr<SimulatedDevice> filmed = DeviceOf(kFilmedWorld);
};

// Mean difference of the camera texture (rows bottom first) from an RGB picture (rows top first),
// over the pixels `only` marks (all without it).
double MeanDifference(const Engine::Texture2D& texture, const std::vector<std::uint8_t>& rgb,
                      const std::vector<bool>* only = nullptr) {
    const int w = texture.width(), h = texture.height();
    const auto texels = const_cast<Engine::Texture2D&>(texture).GetRawTextureData();
    double sum = 0;
    std::size_t n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Flips the row: with 480 rows, texture row 0 is compared with picture row 479. The
            // mask uses the picture's order too.
            const std::size_t top = static_cast<std::size_t>(h - 1 - y) * w + x;
            if (only && !(*only)[top]) continue;
            ++n;
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(texels[(static_cast<std::size_t>(y) * w + x) * 4 + c]) - int(rgb[top * 3 + c]));
        }
    // An empty mask gives 0, which would pass any upper bound, so callers with a mask should first
    // check that it marks enough pixels.
    return n ? sum / (3.0 * n) : 0;
}

TEST_F(ARVideoSourceTest, WhilePlayingTheFramesArePicturesAndTimesOfTheFile) {
    Session(DeviceOf(kEmptyWorld));
    At(10.0);
    // Kept to render the session's own camera view at this time further down, for the comparison
    // that must differ.
    const std::int64_t cameraNs = FrameNs();
    auto video = ARVideoSource::Create(kVideo);
    video->Initialize();
    ASSERT_EQ(video->State(), VideoPlayerState::Ready) << video->ErrorText();
    video->Start();
    auto filmedCamera = filmed->CreateColorRenderer("0", 640, 480);
    const auto empty = DeviceOf(kEmptyWorld);
    auto emptyCamera = empty->CreateColorRenderer("0", 640, 480);
    kvar::device::ColorFrame want, other;
    for (int i = 0; i < kFrames; ++i) {
        SCOPED_TRACE(i);
        // The clock starts at 20 s on purpose far from the filmed times: picture 0 must still
        // carry 0.5 s, so session time can't pass for filmed time.
        At(20.0 + i / 30.0);
        ASSERT_EQ(FrameNs(), FilmedNs(i)) << "the frame carries the time the picture was filmed";
        filmedCamera->Render(FilmedNs(i), kvar::device::ColorFormat::RGB, want);
        const auto& texture = *ARSession::CameraTexture();
        ASSERT_EQ(texture.width(), 640);
        EXPECT_LT(MeanDifference(texture, want.data), 6.0) << "the picture filmed, through H.264";
        if (i == 0) {
            std::vector<kvar::device::SurfaceLabel> labels;
            filmedCamera->Labels(FilmedNs(i), labels);
            std::vector<bool> person(labels.size());
            for (std::size_t k = 0; k < labels.size(); ++k) person[k] = labels[k].kind == kvar::device::SurfaceKind::Person;
            // Makes sure the person is really in view, or the two masked comparisons below would
            // mean little.
            ASSERT_GT(std::count(person.begin(), person.end(), true), 1000);
            EXPECT_LT(MeanDifference(texture, want.data, &person), 10.0) << "the person filmed";
            emptyCamera->Render(cameraNs, kvar::device::ColorFormat::RGB, other);
            // The lower bound gives the upper ones their meaning: the filmed person must differ
            // clearly from the empty room at the same pixels.
            EXPECT_GT(MeanDifference(texture, other.data, &person), 25.0) << "not the session's own camera";
            const ARCameraImage image = ARSession::CurrentFrame()->AcquireCameraImage();
            ASSERT_EQ(image.Width(), 640);
            ASSERT_EQ(image.Height(), 480);
            // The camera image is the same picture as NV21 (BT.601, limited range): its luma, and
            // the chroma of the person's red shirt (V high, U low).
            double luma = 0;
            for (std::size_t k = 0; k < 640u * 480u; ++k) {
                const std::uint8_t* p = want.data.data() + 3 * k;
                // The same integer formula as in Nv21Of; dividing by 256 equals the shift there
                // because the sum is positive.
                luma += std::abs(image.YPlane()[k] - (16 + (66 * p[0] + 129 * p[1] + 25 * p[2] + 128) / 256));
            }
            EXPECT_LT(luma / (640.0 * 480.0), 6.0);
            double v = 0, u = 0;
            int blocks = 0;
            for (int y = 0; y + 1 < 480; y += 2)
                for (int x = 0; x + 1 < 640; x += 2) {
                    const std::uint8_t* p = want.data.data() + (static_cast<std::size_t>(y) * 640 + x) * 3;
                    // Picks blocks by their top left pixel alone: strong red with little green and
                    // blue.
                    if (!(p[0] > 120 && p[1] < 100 && p[2] < 100)) continue;  // the shirt
                    // Each chroma row holds 320 pairs in 640 bytes, so the even x is also the
                    // offset of the block's pair.
                    const std::size_t at = static_cast<std::size_t>(y / 2) * 640 + x;
                    v += image.VPlane()[at];
                    u += image.UPlane()[at];
                    ++blocks;
                }
            ASSERT_GT(blocks, 100);
            // Pure red would give V = 240 and U = 90, and grey 128 for both, so swapped planes
            // would fail here.
            EXPECT_GT(v / blocks, 150.0);
            EXPECT_LT(u / blocks, 128.0);
        }
    }
    // Ten more seconds go far past the eight pictures; the frame must stay at picture 7, filmed at
    // 0.5 + 7 / 30 s.
    At(30.0);  // past the end the last picture stays
    EXPECT_EQ(FrameNs(), FilmedNs(kFrames - 1));
    EXPECT_EQ(video->State(), VideoPlayerState::Ended);

    video->Stop();  // the camera again
    At(31.0);
    // The session's own camera stamps frames with the session clock, here 31 s.
    EXPECT_EQ(FrameNs(), 31'000'000'000);
    EXPECT_EQ(ARSession::GetCameraConfiguration().textureWidth, 640);
}

TEST_F(ARVideoSourceTest, PausedTheSessionGetsNoNewFramesAndResumedItGoesOnWhereItStopped) {
    Session(DeviceOf(kEmptyWorld));
    auto video = ARVideoSource::Create(kVideo);
    video->Initialize();
    video->Start();
    // The first update after Start shows picture 0 whatever the clock says; the next one, 1/30 s
    // later, shows picture 1.
    At(1.0);
    At(1.0 + 1 / 30.0);
    ASSERT_EQ(FrameNs(), FilmedNs(1));
    video->Pause();
    EXPECT_EQ(video->State(), VideoPlayerState::Paused);
    const auto paused = ARSession::CurrentFrame();
    At(2.0);
    At(3.0);
    // Compares pointers: the session must keep the very same frame object, not make an equal one.
    EXPECT_EQ(ARSession::CurrentFrame(), paused) << "no new frame while paused";
    video->Resume();
    EXPECT_EQ(video->State(), VideoPlayerState::Playing);
    // The source saw the clock at 3.0 while paused, so only 1/30 s is added and the played time
    // becomes 2/30 s.
    At(3.0 + 1 / 30.0);
    EXPECT_EQ(FrameNs(), FilmedNs(2)) << "the paused seconds are not played";
    video->Resume();  // only a paused player resumes
    EXPECT_EQ(video->State(), VideoPlayerState::Playing);
}

TEST_F(ARVideoSourceTest, BodiesInTheVideoAreThePeopleOfTheFilmedWorldAtTheFilmedTimes) {
    // What the platform finds in the filmed world itself, live, at the third picture's time.
    Session(filmed);
    At(FilmedNs(2) / 1e9);
    ASSERT_EQ(FrameNs(), FilmedNs(2));
    const auto live = ARSession::CurrentFrame()->GetNewTrackables<ARBody>();
    ASSERT_EQ(live.size(), 1u);
    const auto liveSkeleton = live[0]->GetSkeleton();
    const auto liveMask = live[0]->GetMaskConfidence();
    // The mask is only a pointer with a size, so its values are copied out before the session that
    // made it stops.
    const std::vector<float> liveMaskValues(liveMask.data, liveMask.data + liveMask.width * liveMask.height);
    ARSession::StopSession();

    // The empty room, playing the video from the third picture on.
    Session(DeviceOf(kEmptyWorld));
    At(5.0);
    EXPECT_TRUE(ARSession::CurrentFrame()->GetNewTrackables<ARBody>().empty()) << "nobody in the room";
    auto video = ARVideoSource::Create(kVideo);
    video->Initialize();
    video->Start();
    At(6.0);
    // Jumps straight from picture 0 to picture 2, the one tracked live above.
    At(6.0 + 2 / 30.0);
    ASSERT_EQ(FrameNs(), FilmedNs(2));
    // Asks for all bodies, not just new ones, as the body may already have been found at picture
    // 0.
    const auto bodies = ARSession::GetAllTrackables<ARBody>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_EQ(bodies[0]->Person(), live[0]->Person());
    EXPECT_EQ(bodies[0]->GetTrackingState(), TrackingState::TRACKING);
    ASSERT_EQ(bodies[0]->GetSkeleton().size(), liveSkeleton.size());
    for (const auto& [name, point] : liveSkeleton) {
        SCOPED_TRACE(static_cast<int>(name));
        const auto& got = bodies[0]->GetSkeleton().at(name);
        EXPECT_EQ(got.exists3D, point.exists3D);
        EXPECT_NEAR(got.point3D.x, point.point3D.x, 1e-6);
        EXPECT_NEAR(got.point3D.y, point.point3D.y, 1e-6);
        EXPECT_NEAR(got.point3D.z, point.point3D.z, 1e-6);
    }
    const auto mask = bodies[0]->GetMaskConfidence();
    ASSERT_EQ(mask.width, 640);
    // Exact equality is possible although the video is lossy, because trackers follow the filmed
    // world and not the decoded pixels.
    EXPECT_EQ(std::vector<float>(mask.data, mask.data + mask.width * mask.height), liveMaskValues);

    video->Stop();  // the video's bodies belong to its world
    At(7.0);
    EXPECT_EQ(bodies[0]->GetTrackingState(), TrackingState::STOPPED);
}

TEST_F(ARVideoSourceTest, AFileThatCannotBePlayedIsReportedOnceAndTheCameraStays) {
    const std::string dir = "/storage/emulated/0/DCIM/Camera/";
    const fs::path host = Host(dir);
    fs::create_directory(host / "folder.mp4");
    // Opening a FIFO for reading normally waits for a writer, so this case would hang if the
    // source opened it in blocking mode.
    ASSERT_EQ(::mkfifo((host / "pipe.mp4").c_str(), 0600), 0);
    // The link points to a playable video that has its sidecar, so being a link is the only reason
    // to refuse it.
    fs::create_symlink(host / "test.mp4", host / "link.mp4");
    fs::copy_file(host / "test.mp4", host / "alone.mp4");
    fs::copy_file(host / "test.mp4", host / "corrupt.mp4");
    // Two equal frame times break the rule that each must come after the one before.
    std::ofstream(host / "corrupt.mp4.json") << R"({"format": "kvar.cameraVideo", "version": 1, "camera": "0",
        "width": 640, "height": 480, "frameRate": 30, "frameTimesNs": [0, 0], "scenario": {}})";
    std::ofstream(host / "junk.mp4") << "not a video";
    // A valid sidecar, so the refusal must come from the video itself.
    fs::copy_file(host / "test.mp4.json", host / "junk.mp4.json");
    fs::copy_file(host / "test.mp4", host / "small.mp4");
    {
        auto text = *Engine::DeviceFiles::ReadAllText(dir + "test.mp4.json");
        // The 12 characters replaced are exactly the searched text, so the sidecar stays valid
        // JSON and only its width disagrees with the video.
        text.replace(text.find("\"width\": 640"), 12, "\"width\": 320");
        Engine::DeviceFiles::WriteAllText(dir + "small.mp4.json", text);
    }
    struct Case {
        std::string path, reason;
    };
    const Case cases[] = {
        {dir + "missing.mp4", "no such file"},
        {dir + "folder.mp4", "not a regular file"},
        {dir + "pipe.mp4", "not a regular file"},
        {dir + "link.mp4", "symbolic link"},
        {dir + "alone.mp4", "no recording of the simulated camera beside it"},
        {dir + "corrupt.mp4", "corrupt.mp4.json: frameTimesNs[1]: is not after the frame before it"},
        {dir + "junk.mp4", "not an MP4 video"},
        {dir + "small.mp4", "the video is 640 x 480, its recording says 320 x 480"},
    };
    Session(DeviceOf(kEmptyWorld));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Emptied for each case, so the count of one below covers this file's message alone.
        console.Clear();
        auto video = ARVideoSource::Create(c.path);
        video->Initialize();
        EXPECT_EQ(video->State(), VideoPlayerState::Error);
        EXPECT_NE(video->ErrorText().find(c.reason), std::string::npos) << video->ErrorText();
        EXPECT_EQ(console.Count("DA Dorira: the video source '" + c.path + "' couldn't be opened: "), 1u)
            << console.Text();
        // Has no effect on a player in Error, so the feed stays null and the next frame carries
        // the session clock.
        video->Start();
        At(seconds + 1);
        EXPECT_EQ(FrameNs(), std::llround(seconds * 1e9)) << "the camera's frame";
        EXPECT_EQ(ARSession::CameraFeed(), nullptr);
    }
    ARSession::StopSession();
    EXPECT_THROW(ARVideoSource::Create(kVideo), DaDoriraException) << "a source needs a session";
}

}  // namespace
}  // namespace Platform::DaDorira
