/*
 * Drives the two video components through a test player, using short clips encoded on the spot,
 * and checks their clock, seeking, looping, display and failure handling. The fixture writes a
 * 30-frame clip before a test runs, and Frame turns the grey of the texture's centre pixel back
 * into a frame number, so a test can compare the picture shown with the time reported. Playback is
 * moved on by running frames or stepping the player, while seeks are checked with no frame run in
 * between.
 */
#include "engine/video/VideoPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoComponents.h"
#include "engine/video/VideoPluginPlayer.h"
#include "engine/video/testing/VideoFixture.h"

namespace Engine {
namespace {

// One second at 30 frames per second; frame i is a grey that tells i.
class VideoTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        RegisterVideoComponents();
        clip = (assets.path() / "clip.mp4").string();
        std::string error;
        // A failure here ends SetUp with `screen` still null; GoogleTest then skips the test body,
        // so no test uses it.
        ASSERT_TRUE(Testing::WriteTestVideo(clip, 64, 48, 30, 30, /*flat=*/true, error)) << error;
        screen = GameObject::Create("Screen");
    }
    // The frame the texture shows, from its grey (luma 16 + 7 i gives red about 8.15 i).
    static int Frame(const RenderTexture& t) {
        // A texture of zero width has no pixel to read; -1 matches no frame a test expects.
        if (t.width() == 0) return -1;
        // Neighbouring frames lie about 8 levels apart, so rounding absorbs an error of up to 4
        // from encoding: red 122 gives 14.97, frame 15.
        return static_cast<int>(std::lround(t.GetPixel32(t.width() / 2, t.height() / 2).r / 8.15));
    }
    // Adds one more player to the same `screen` at each call, so a test that wants several in turn
    // has to destroy the earlier one.
    VideoPlayer* Player(bool loop = false) {
        auto* p = screen->AddComponent<VideoPlayer>();
        p->playOnAwake = false;
        p->isLooping(loop);
        p->url(clip);
        return p;
    }

    std::string clip;
    GameObject* screen = nullptr;
};

TEST_F(VideoTest, PreparesWithoutPlayingAndPlaysOnTheEngineClock) {
    auto* p = Player();
    ASSERT_TRUE(p->isPrepared()) << console.Text();
    EXPECT_FALSE(p->isPlaying());
    EXPECT_NEAR(p->length(), 1.0, 1e-3);
    EXPECT_EQ(p->texture()->width(), 64);
    EXPECT_EQ(Frame(*p->texture()), 0);
    player.RunFrames(5);
    EXPECT_EQ(p->time(), 0.0);
    p->Play();
    // 15 frames of 1/30 s make 0.5 s, which is frame 15 of the clip.
    player.RunFrames(15);
    EXPECT_NEAR(p->time(), 0.5, 1e-6);
    EXPECT_EQ(Frame(*p->texture()), 15);
    p->Pause();
    player.RunFrames(5);
    EXPECT_NEAR(p->time(), 0.5, 1e-6);
}

TEST_F(VideoTest, SeekShowsTheFrameAtTheTime) {
    auto* p = Player();
    // A time between two frames shows the earlier one: 0.34 * 30 = 10.2 gives 10 and 0.33 * 30 =
    // 9.9 gives 9. Times outside the clip are clamped, and the very end keeps the last frame, 29.
    // One player takes the cases in turn, so it seeks both backwards and forwards.
    struct Case {
        double to;
        double time;
        int frame;
    } cases[] = {{0.5, 0.5, 15}, {0.0, 0.0, 0}, {0.99, 0.99, 29}, {0.34, 0.34, 10},
                 {0.33, 0.33, 9}, {2.0, 1.0, 29}, {-1.0, 0.0, 0}, {0.7, 0.7, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        p->time(c.to);
        EXPECT_NEAR(p->time(), c.time, 1e-6);
        EXPECT_EQ(Frame(*p->texture()), c.frame);
    }
}

TEST_F(VideoTest, ALongFrameLandsOnTheFrameOfItsTime) {
    // 36 frames at 10 per second last 3.6 s, so 2.75 s falls inside the clip. Frame 27 has luma
    // 205; from frame 32 on, luma passes 235 and red saturates, so Frame couldn't tell those
    // frames apart.
    const auto longer = (assets.path() / "long.mp4").string();
    std::string error;
    ASSERT_TRUE(Testing::WriteTestVideo(longer, 64, 48, 36, 10, /*flat=*/true, error)) << error;
    auto* p = screen->AddComponent<VideoPluginPlayer>();
    ASSERT_TRUE(p->Load(longer, /*autoPlay=*/true));
    player.Step(2.75);  // one long frame: 2.75 s at 10 frames per second is frame 27
    EXPECT_EQ(p->GetCurrentTimeMs(), 2750);
    EXPECT_EQ(Frame(*p->texture()), 27);
}

TEST_F(VideoTest, AtTheEndItStopsOrLoops) {
    // 1.5 s on a clip of 1 s passes the end once in both cases: without looping the time stays at
    // 1.0 on the last frame, with looping it wraps to 0.5, frame 15.
    struct Case {
        bool loop;
        bool playing;
        double time;
        int frame;
    } cases[] = {{false, false, 1.0, 29}, {true, true, 0.5, 15}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loop);
        auto* p = Player(c.loop);
        int ends = 0;
        p->loopPointReached += [&ends](VideoPlayer&) { ++ends; };
        p->Play();
        player.RunFrames(45);  // 1.5 s
        EXPECT_EQ(p->isPlaying(), c.playing);
        EXPECT_NEAR(p->time(), c.time, 1e-6);
        EXPECT_EQ(Frame(*p->texture()), c.frame);
        EXPECT_EQ(ends, 1);
        // The handler refers to the local `ends`, so the player must go before that variable does.
        // It also leaves `screen` free for the next case's player.
        Object::DestroyImmediate(p);
    }
}

TEST_F(VideoTest, ThePluginFormCountsInMilliseconds) {
    auto* p = screen->AddComponent<VideoPluginPlayer>();
    ASSERT_TRUE(p->Load(clip));
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_TRUE(p->HasMediaInfo());
    EXPECT_EQ(p->GetDurationMs(), 1000);
    EXPECT_EQ(p->CurrentPath(), clip);
    p->SeekTo(500);
    EXPECT_EQ(p->GetCurrentTimeMs(), 500);
    EXPECT_EQ(Frame(*p->texture()), 15);
    p->SeekTo(-2000);
    EXPECT_EQ(p->GetCurrentTimeMs(), 0);
    p->Play();
    player.RunFrames(3);
    // Three frames of 1/30 s are 100 ms once rounded to whole milliseconds.
    EXPECT_EQ(p->GetCurrentTimeMs(), 100);
    p->Stop();
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->GetCurrentTimeMs(), 0);
    EXPECT_EQ(Frame(*p->texture()), 0);
    player.RunFrames(40);  // loop is off unless set: plays to the end and stops
    // The 40 frames above ran while stopped. These 40 start from 0 and make 1.33 s, past the end,
    // so the time stays at 1000.
    p->Play();
    player.RunFrames(40);
    EXPECT_FALSE(p->IsPlaying());
    EXPECT_EQ(p->GetCurrentTimeMs(), 1000);
}

TEST_F(VideoTest, TheTexturesRowsRunTopFirstAsTheVideosDo) {
    // In the detailed fixture luma (and with it green) grows down the picture: row 0 of the
    // texture is the video's top row, the darkest.
    const auto detailed = (assets.path() / "detail.mp4").string();
    std::string error;
    ASSERT_TRUE(Testing::WriteTestVideo(detailed, 64, 48, 2, 30, /*flat=*/false, error)) << error;
    auto* p = screen->AddComponent<VideoPluginPlayer>();
    ASSERT_TRUE(p->Load(detailed));
    const auto& t = *p->texture();
    // At x = 0 the fixture's first frame has luma 0 in row 0 and 2 * 40 + 8 = 88 in row 40. The
    // margin of 60 allows for colour conversion and compression; upside-down rows would reverse
    // the comparison.
    EXPECT_LT(t.GetPixel32(0, 0).g + 60, t.GetPixel32(0, 40).g);
}

TEST_F(VideoTest, TheTextureIsShownOnAQuadOrARawImage) {
    auto* quad = GameObject::Create("Quad");
    auto* renderer = quad->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {std::make_shared<Material>(Shader::Find("Unlit/Texture"))};
    // No clip is set here or on the panel: the texture object exists, and is already attached,
    // before any video is opened.
    auto* onQuad = quad->AddComponent<VideoPlayer>();
    EXPECT_EQ(renderer->material()->mainTexture(), onQuad->texture());
    EXPECT_EQ(renderer->material()->mainTextureScale(), Vector2(1, -1));  // rows run top first
    // Scale and offset together map v to 1 - v, so the quad's top edge (v = 1) samples v = 0, the
    // video's top row.
    EXPECT_EQ(renderer->material()->mainTextureOffset(), Vector2(0, 1));
    auto* panel = GameObject::Create("Panel");
    // The image comes before the player because VideoPluginPlayer hands its object to the playback
    // in Awake, which looks for something to show the texture on.
    auto* image = panel->AddComponent<RawImage>();
    auto* onImage = panel->AddComponent<VideoPluginPlayer>();
    EXPECT_EQ(image->texture, onImage->texture());
    EXPECT_EQ(image->uvRect.y, 1.0f);
    EXPECT_EQ(image->uvRect.height, -1.0f);
}

TEST_F(VideoTest, ADamagedOrMissingVideoIsOneLineAndNothingPlays) {
    std::ifstream in(clip, std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), {});
    const auto junk = (assets.path() / "junk.mp4").string();
    std::ofstream(junk, std::ios::binary) << "this is no video at all, only text";
    // An MP4 written this way has its index at the end, so the first third of the file starts like
    // a video but can't be opened.
    const auto cut = (assets.path() / "cut.mp4").string();
    std::ofstream(cut, std::ios::binary) << whole.substr(0, whole.size() / 3);
    for (const std::string& path : {junk, cut, (assets.path() / "none.mp4").string()}) {
        SCOPED_TRACE(path);
        console.Clear();
        auto* p = screen->AddComponent<VideoPlayer>();
        p->url(path);
        p->Play();
        player.RunFrames(3);
        EXPECT_FALSE(p->isPrepared());
        EXPECT_FALSE(p->isPlaying());
        // Exactly one entry, although Play and three frames follow the failed opening: neither may
        // log it again.
        EXPECT_EQ(console.Entries().size(), 1u) << console.Text();
        EXPECT_TRUE(console.ContainsError("VideoPlayer: '" + path + "' couldn't be opened")) << console.Text();
        Object::DestroyImmediate(p);
    }
}

}  // namespace
}  // namespace Engine
