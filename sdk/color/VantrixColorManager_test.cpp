#include "sdk/color/VantrixColorManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/render/Shader.h"
#include "engine/runtime/SynchronizationContext.h"
#include "sdk/color/YUVLayout.h"
#include "sdk/testing/FreeFrames.h"
#include "sdk/testing/StreamPhone.h"
#include "sdk/quillbex/ApiException.h"
#include "sdk/quillbex/PropertyRecord.h"

namespace Vantrix::V0::Color {

// The stand-in's control of the NV21 rows' padding.
KVAR_PROPERTY(StandInNv21Layout, "stand_in_nv21_layout_property",
              ((std::int32_t, rowPadding, "rowPadding", 0), (bool, padLastRow, "padLastRow", true)));
KVAR_SELF_FORMATTED(Wire::Ref<StandInNv21Layout>, StandInNv21LayoutFormatter);

namespace {

// An NV21 frame: the 16-byte header, then `length` bytes (luma 16).
std::vector<std::uint8_t> Nv21(std::int32_t yStride, std::int32_t uvStride, std::int32_t vByteOffset,
                               std::size_t length) {
    // The fill covers the header bytes too, so the header has to be copied in afterwards. Luma and
    // chroma both hold 16, which lets a test tell these frames from the starting textures by their
    // chroma and from other frames by a different luma value.
    std::vector<std::uint8_t> frame(YUVLayout::HeaderSize + length, 16);
    const std::int32_t header[4] = {yStride, uvStride, 0, vByteOffset};
    std::memcpy(frame.data(), header, sizeof header);
    return frame;
}

// The raw struct holds a pointer into the caller's vector, so that vector has to outlive the call
// the result is passed to.
Quillbex::RawData Raw(const std::vector<std::uint8_t>& bytes, const char* type) {
    return Quillbex::RawData(quillbex_raw_data{bytes.data(), static_cast<std::intptr_t>(bytes.size()), type, 5});
}

// Counts the work waiting for the main thread. An accepted frame adds one upload and a dropped
// frame adds none, which makes the difference visible without running a Step.
std::size_t Pending() { return Engine::SynchronizationContext::Main()->PendingCount(); }

class ColorManagerTest : public Testing::StreamPhone {
protected:
    // A colour manager whose live stream runs at 640 x 480 NV21 with textures, the stand-in's
    // rows padded by `padding` bytes.
    VantrixColorManager* StartNv21(std::int32_t padding, bool padLastRow = true) {
        WriteProfile(CameraStartOrder::Default);
        MakeCore();
        auto* color = Add<VantrixColorManager>();
        player.Step();
        auto layout = std::make_shared<StandInNv21Layout>();
        layout->rowPadding = padding;
        layout->padLastRow = padLastRow;
        // The padding is set before the stream starts, so the stream's first frame already carries
        // it.
        color->SetProperty(layout);
        auto resolution = std::make_shared<ResolutionProperty>();
        resolution->width = 640;
        resolution->height = 480;
        resolution->cameraId = "0";
        color->StartStream(resolution, true);
        // EXPECT and not ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(color->IsStreamActive());
        return color;
    }
};

// Follows the textures from their state right after the start to their state after the first
// padded frame. With 640 pixels and 64 bytes of padding a row takes 704 bytes, and the textures
// take on that full row width.
TEST_F(ColorManagerTest, TexturesStartBlackAndFollowPaddedNv21Frames) {
    VantrixColorManager* color = StartNv21(64);
    ASSERT_TRUE(color->YTexture() && color->UVTexture());
    EXPECT_FALSE(color->ColorTexture()) << "YUV420 has no packed colour texture";
    // Luma 16 with chroma 128 is black in video-range YUV; zeroed chroma would show as green.
    EXPECT_EQ(color->YTexture()->GetRawTextureData()[0], 16);
    EXPECT_EQ(color->UVTexture()->GetRawTextureData()[0], 128);
    EXPECT_EQ(color->UVWidth(), 640);
    EXPECT_EQ(color->UVHeight(), 240);
    // No padded frame has been uploaded yet, so the whole texture width counts as picture.
    EXPECT_FLOAT_EQ(Engine::Shader::GetGlobalFloat(VantrixColorManager::PaddingCutOffName), 1.0f);

    int arrived = 0;
    VantrixColorManager::OnFrameArrived.Add([&](VantrixColorManager*) { ++arrived; });
    Pump("vantrix_color_stream");
    EXPECT_EQ(arrived, 1);
    auto data = color->ColorData();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Type(), "NV21");
    player.Step();  // the upload
    // The cut-off is the share of a row that is picture: 640 of 704 bytes, about 0.909. It changes
    // with the upload, not when the frame arrives.
    EXPECT_NEAR(Engine::Shader::GetGlobalFloat(VantrixColorManager::PaddingCutOffName), 640.0f / 704.0f, 1e-6);
    EXPECT_EQ(color->CurrentYWidth(), 704);
    EXPECT_EQ(color->YTexture()->width(), 704);
    EXPECT_EQ(color->YTexture()->height(), 480);
    // A chroma texel holds a two-byte V,U pair, so a 704-byte row gives 352 texels.
    EXPECT_EQ(color->UVTexture()->width(), 352);
    EXPECT_EQ(color->UVTexture()->height(), 240);
    const auto luma = color->YTexture()->GetRawTextureData();
    ASSERT_EQ(luma.size(), 704u * 480u);
    // The frame's first 16 bytes are the header; the luma plane is uploaded with its padding, so
    // the two compare as one block.
    EXPECT_EQ(std::memcmp(luma.data(), data->Data().data() + 16, luma.size()), 0);
    EXPECT_EQ(color->OriginalYWidth(), 640) << "the start's width stays";
}

// Covers frames whose last luma row ends without padding. The chroma then starts 64 bytes earlier
// than 704 * 480, and the last chroma row is short as well.
TEST_F(ColorManagerTest, LastRowsWithoutPaddingAreShown) {
    VantrixColorManager* color = StartNv21(64, /*padLastRow=*/false);
    Pump("vantrix_color_stream");
    // Taken between arrival and upload, so the growth checked below comes from this frame and not
    // from the black start texture.
    const auto before = color->UVTexture()->updateCount();
    player.Step();
    EXPECT_GT(color->UVTexture()->updateCount(), before);
    const auto& data = color->ColorData()->Data();
    auto layout = YUVLayout::Read(data);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->vByteOffset, 704 * 479 + 640);
    const auto chroma = color->UVTexture()->GetRawTextureData();
    // 239 full rows of 704 bytes and a last row of 640 make 168896 bytes. The texture holds 240 *
    // 704 = 168960, and its last 64 bytes have no source in the frame, so they are left out of the
    // comparison.
    const std::size_t shown = 239u * 704u + 640u;
    EXPECT_EQ(std::memcmp(chroma.data(), data.data() + 16 + layout->vByteOffset, shown), 0);
}

// Hands over one bad frame after another and checks that each leaves no trace but a single log
// line: no published picture, no event, no posted upload.
TEST_F(ColorManagerTest, BadNv21HeadersAreDroppedBeforeAnyCopy) {
    VantrixColorManager* color = StartNv21(0);
    Pump("vantrix_color_stream");
    auto good = color->ColorData();
    ASSERT_TRUE(good);
    // Runs the good frame's upload now, so the queue is empty when the exact count of one is
    // checked at the end.
    player.Step();
    // 307200 luma bytes plus 153600 chroma bytes, 460800 in all: the exact length of an unpadded
    // 640 x 480 frame. The cases are built around it so that each breaks the rule it names. The
    // odd stride gets 240 extra bytes, one per chroma row, so that it cannot fail for length
    // instead.
    const std::size_t planes = 640u * 480u + 640u * 240u;
    struct Case {
        const char* what;
        std::vector<std::uint8_t> frame;
    } cases[] = {
        {"shorter than the header", std::vector<std::uint8_t>(10, 0)},
        {"yStride 0", Nv21(0, 640, 640 * 480, planes)},
        {"yStride below the width", Nv21(600, 640, 600 * 480, planes)},
        {"negative uvStride", Nv21(640, -640, 640 * 480, planes)},
        {"odd uvStride", Nv21(640, 641, 640 * 480, planes + 240)},
        {"negative vByteOffset", Nv21(640, 640, -16, planes)},
        {"luma plane beyond the frame", Nv21(640, 640, 640 * 480, 640 * 479)},
        {"chroma plane beyond the frame", Nv21(640, 640, 640 * 480, planes - 1)},
        {"offset far beyond the frame", Nv21(640, 640, 0x7fffff00, planes)},
    };
    int arrived = 0;
    // Added after the good frame was pumped, so the count covers only the frames below and has to
    // stay at 0 through the bad ones.
    VantrixColorManager::OnFrameArrived.Add([&](VantrixColorManager*) { ++arrived; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, so the count of one log line belongs to this frame alone.
        console.Clear();
        const std::size_t pending = Pending();
        EXPECT_FALSE(color->ProcessFrame(Raw(c.frame, "NV21")));
        EXPECT_EQ(color->ColorData(), good) << "a dropped frame is not published";
        EXPECT_EQ(Pending(), pending) << "nothing to upload";
        EXPECT_EQ(console.Count("Color: dropped an NV21 frame"), 1u);
    }
    EXPECT_EQ(arrived, 0);
    // A sound frame of the same size passes.
    auto sound = Nv21(640, 640, 640 * 480, planes);
    EXPECT_TRUE(color->ProcessFrame(Raw(sound, "NV21")));
    EXPECT_EQ(Pending(), 1u);
}

// A frame can pass the header check and still not be shown. Chroma is accepted right after the
// full luma rows (704 * 480) or after a last row without padding (704 * 479 + 640), but not one
// row further on (704 * 481).
TEST_F(ColorManagerTest, ChromaThatDoesNotFollowTheLumaRowsIsNotShown) {
    VantrixColorManager* color = StartNv21(64);
    player.Step();
    struct Case {
        std::int32_t vByteOffset;
        bool shown;
    } cases[] = {{704 * 480, true}, {704 * 479 + 640, true}, {704 * 481, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vByteOffset);
        // The length grows with the offset, so the chroma plane always lies inside the frame and
        // only its position decides the outcome.
        auto frame = Nv21(704, 704, c.vByteOffset, static_cast<std::size_t>(c.vByteOffset) + 704u * 240u);
        const auto before = color->YTexture()->updateCount();
        // ProcessFrame returns true even for the case that is not shown; the difference appears
        // only in the upload, as an update count that stays the same.
        ASSERT_TRUE(color->ProcessFrame(Raw(frame, "NV21")));
        player.Step();
        EXPECT_EQ(color->YTexture()->updateCount() > before, c.shown);
    }
}

// Checks that a posted upload carries its own copy of the frame: it neither reads the caller's
// memory later nor picks up whichever frame is newest when it runs.
TEST_F(ColorManagerTest, EachUploadLoadsItsOwnFrame) {
    VantrixColorManager* color = StartNv21(0);
    player.Step();
    const std::size_t planes = 640u * 480u + 640u * 240u;
    auto first = Nv21(640, 640, 640 * 480, planes);
    auto second = Nv21(640, 640, 640 * 480, planes);
    std::memset(second.data() + 16, 200, 640 * 480);
    // Two frames arrive before the main thread runs; between the two uploads we look at what
    // the first one loaded.
    ASSERT_TRUE(color->ProcessFrame(Raw(first, "NV21")));
    // Overwrites the caller's bytes after ProcessFrame has returned. An upload that still read
    // them would show 99 instead of 16.
    std::memset(first.data() + 16, 99, 640 * 480);  // the framework reuses its frame memory
    int afterFirstUpload = -1;
    auto y = color->YTexture();
    // Posted work runs in order, so this probe has to be posted between the two ProcessFrame calls
    // to see the texture after the first upload and before the second.
    Engine::SynchronizationContext::Main()->Post([&] { afterFirstUpload = y->GetRawTextureData()[0]; });
    ASSERT_TRUE(color->ProcessFrame(Raw(second, "NV21")));
    const auto count = y->updateCount();
    player.Step();
    EXPECT_EQ(afterFirstUpload, 16) << "the first upload showed the first frame";
    // Two frames give two uploads; they are not merged into one.
    EXPECT_EQ(y->updateCount(), count + 2);
    EXPECT_EQ(y->GetRawTextureData()[0], 200) << "the newest frame is shown last";
}

// The format can be set only while no stream runs. The refused attempt is followed by a stop, the
// same property again and a new start, which then delivers BGRA frames into the packed colour
// texture.
TEST_F(ColorManagerTest, FormatChangeIsRefusedWhileTheStreamRuns) {
    VantrixColorManager* color = StartNv21(0);
    auto bgra = std::make_shared<FormatConvertProperty>();
    bgra->format = ColorFormat::BGRA;
    // Caught by hand because the test looks at the exception's level and cause, not only its type.
    try {
        color->SetProperty(bgra);
        FAIL() << "a running stream takes no format";
    } catch (const Quillbex::ApiException& e) {
        EXPECT_EQ(e.Level(), Quillbex::ErrorLevel::Fail);
        EXPECT_EQ(e.Cause(), Quillbex::ErrorCause::InvalidOperation);
    }
    color->StopStream();
    color->SetProperty(bgra);
    color->StartStream(nullptr, true);
    ASSERT_TRUE(color->ColorTexture());
    EXPECT_EQ(color->ColorTexture()->format(), Engine::TextureFormat::BGRA32);
    Pump("vantrix_color_stream");
    player.Step();
    EXPECT_EQ(color->ColorData()->Type(), "BGRA");
    const auto texels = color->ColorTexture()->GetRawTextureData();
    ASSERT_EQ(texels.size(), color->ColorData()->Data().size());
    EXPECT_EQ(std::memcmp(texels.data(), color->ColorData()->Data().data(), texels.size()), 0);
}

// A recording that cannot be read is tried three times and then given up without an exception; a
// complete one then plays on the same manager.
TEST_F(ColorManagerTest, PlaybackWithItsThreeAttempts) {
    WriteProfile(CameraStartOrder::Default);
    MakeCore();
    auto* color = Add<VantrixColorManager>();
    player.Step();

    // A recording without its resolution: every attempt's read fails.
    std::vector<std::uint8_t> bgra(8 * 4 * 4, 7);
    WriteRecording("/sdcard/norez", "color", {"BGRA"}, {{"format", "BGRA"}}, {{bgra}});
    console.Clear();
    color->StartPlayback("/sdcard/norez");
    EXPECT_EQ(console.Count("Start playback failed. Trying again "), 3u);
    EXPECT_FALSE(color->IsPlaying());

    WriteRecording("/sdcard/bgra", "color", {"BGRA"},
                   {{"resolution", {{"width", 8}, {"height", 4}, {"cameraId", "0"}, {"lensFacing", 1}}},
                    {"format", "BGRA"}},
                   {{bgra}});
    int started = 0;
    // Added after the failed playback, so the count of one belongs to the good recording.
    VantrixColorManager::OnStreamStarted.Add([&](VantrixColorManager*, std::shared_ptr<Engine::Texture2D> t) {
        ++started;
        EXPECT_TRUE(t);
    });
    color->StartPlayback("/sdcard/bgra");
    ASSERT_TRUE(color->IsPlaying());
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(console.Contains("Recording uses 8x4 - BGRA"));
    // Playback frames come through a stream of their own, not the one the live tests pump.
    Pump("player_color_stream");
    player.Step();
    ASSERT_TRUE(color->ColorData());
    EXPECT_EQ(color->ColorData()->Data(), bgra);
    EXPECT_EQ(color->ColorTexture()->GetRawTextureData()[0], 7);
    color->StopPlayback();
    EXPECT_FALSE(color->IsPlaying());
}

// The link stands where the manifest belongs and leads out of the folder. Playback has to stop at
// the path check, so the test looks both for the message and for a player stream that was never
// opened.
TEST_F(ColorManagerTest, PlaybackRefusesAFolderWithASymlink) {
    WriteProfile(CameraStartOrder::Default);
    MakeCore();
    auto* color = Add<VantrixColorManager>();
    player.Step();
    std::filesystem::create_directories(root.Host("/sdcard/linked"));
    std::filesystem::create_symlink("/etc/hostname", root.Host("/sdcard/linked/manifest.json"));
    color->StartPlayback("/sdcard/linked");
    EXPECT_TRUE(console.Contains("path /sdcard/linked contained symlink"));
    EXPECT_FALSE(standIn->IsOpen("player_color_stream"));
}

// A pause closes the stream and reports one stop. A StopStream during the pause reports no second
// one, and unpausing still brings the stream back.
TEST_F(ColorManagerTest, PauseStopsAndReturnRestarts) {
    VantrixColorManager* color = StartNv21(0);
    int stopped = 0;
    VantrixColorManager::OnStreamStopped.Add([&](VantrixColorManager*) { ++stopped; });
    color->PauseStream();
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(color->Stream()) << "no stream while paused";
    EXPECT_FALSE(standIn->IsOpen("vantrix_color_stream"));
    color->StopStream();
    EXPECT_EQ(stopped, 1) << "nothing to stop while paused";
    color->UnpauseStream();
    EXPECT_TRUE(color->IsStreamActive());
}

// Start, frames arriving, pause, resume, a configuration change and stop, a thousand times,
// while frames keep coming on the framework's threads whenever the stream runs: the frame
// callback (the NV21 check against the texture sizes, the published picture, upload posts,
// frame count) and the main thread (starts with their texture rebuilds, pauses, uploads,
// reads) truly overlap. Run it under ThreadSanitizer (the kvar-tsan preset).
TEST_F(ColorManagerTest, CyclesWithFramesArrivingFreely) {
    WriteProfile(CameraStartOrder::Default);
    VantrixManager* core = MakeCore();
    auto* color = Add<VantrixColorManager>();
    player.Step();
    // The two smallest pictures of the main camera, taken in turns.
    std::vector<std::shared_ptr<ResolutionProperty>> resolutions;
    const auto available = color->GetProperty<AvailableResolutionsProperty>();
    for (const auto& r : *available->resolutions)
        if (r && r->cameraId && *r->cameraId == "0") resolutions.push_back(r);
    ASSERT_GE(resolutions.size(), 2u);
    // Ordered by pixel count. The check above guarantees two entries, so the resize below only
    // shortens the list and never adds null ones.
    std::sort(resolutions.begin(), resolutions.end(),
              [](const auto& a, const auto& b) { return a->width * a->height < b->width * b->height; });
    resolutions.resize(2);

    Testing::FreeFrames frames(*standIn, {"vantrix_color_stream"});
    // (A start clears the published picture, so a frame in flight as its stream stopped may
    // find none: only the main thread's reads below are checked.)
    VantrixColorManager::OnFrameArrived.Add([&](VantrixColorManager*) { frames.Arrived(0); });
    for (int cycle = 0; cycle < 1000; ++cycle) {
        SCOPED_TRACE(cycle);
        color->StartStream(resolutions[cycle % 2], true);
        ASSERT_TRUE(color->IsStreamActive());
        // Waits for a frame of this start, so the Step that follows runs while uploads are being
        // posted.
        ASSERT_TRUE(frames.WaitForMore(0));
        player.Step();  // uploads while frames keep coming

        // Even cycles stop and start through the core, odd ones through the app's pause and
        // resume, so both ways of interrupting a stream are covered.
        if (cycle % 2 == 0) {
            core->StopStreams();
            core->StartStreams();
        } else {
            player.Pause();
            player.Resume();
        }
        ASSERT_TRUE(color->IsStreamActive());
        ASSERT_TRUE(frames.WaitForMore(0));

        // Runs through 15 to 30 frames per second, a new value in each cycle, to change the
        // configuration while the stream is active.
        color->DesiredFrameRate(static_cast<float>(15 + cycle % 16));
        ASSERT_TRUE(frames.WaitForMore(0));
        // Kept in one local, because a second call could return a newer frame while frames keep
        // arriving.
        auto data = color->ColorData();
        ASSERT_TRUE(data);
        ASSERT_FALSE(data->Data().empty());
        player.Step();

        color->StopStream();
        ASSERT_FALSE(color->IsStreamActive());
        player.Step();
    }
    // The last cycle is 999, an odd number, so the second resolution was the last one started.
    EXPECT_EQ(color->UVWidth(), resolutions[1]->width);
    EXPECT_GT(color->YTexture()->updateCount(), 1u);
    color->Dispose();
    // Read after Dispose, when the manager must have given back every frame it took.
    EXPECT_EQ(standIn->Counters().frames_held, 0u);
}

}  // namespace
}  // namespace Vantrix::V0::Color
