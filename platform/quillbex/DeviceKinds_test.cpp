// The simulated phone's stream kinds (ToF, colour and their players) through the framework's
// entry points.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <msgpack.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/device/RecordingWriter.h"
#include "platform/quillbex/quillbex.h"
#include "platform/quillbex/quillbex_test.h"

namespace {

// One channel copied out of a frame. The bytes are copied because TakeFrame releases the frame
// before a test looks at them.
struct Received {
    std::string type;
    std::vector<std::uint8_t> bytes;
    std::uint64_t timestamp = 0;
};
// The first channel of every frame the callback took, and the channel count.
std::vector<std::vector<Received>> g_frames;

// Frame callback of every stream opened through Open. It appends one entry per frame to g_frames,
// so g_frames[f][c] is channel c of frame f. A channel that cannot be read is left out and the
// later ones move up, which the tests' channel count and type checks would show.
void TakeFrame(quillbex_stream stream, void*) {
    quillbex_frame frame = nullptr;
    if (quillbex_stream_get_frame(stream, &frame, -1) != 0) return;
    std::uint32_t count = 0;
    quillbex_frame_get_channel_count(frame, &count);
    std::vector<Received> channels;
    for (std::uint32_t i = 0; i < count; ++i) {
        quillbex_channel channel = nullptr;
        quillbex_raw_data raw{};
        if (quillbex_frame_get_channel(frame, i, &channel) != 0 || quillbex_channel_get_raw_data(channel, &raw) != 0)
            continue;
        const auto* bytes = static_cast<const std::uint8_t*>(raw.address);
        channels.push_back({raw.type, std::vector<std::uint8_t>(bytes, bytes + raw.size), raw.timestamp});
    }
    g_frames.push_back(std::move(channels));
    quillbex_stream_release_frame(stream, frame);
}

// Runs each test on its own device root, without a scenario variable and with manual frames:
// frames come when a test calls quillbex_test_pump_frames, which is what makes exact frame counts
// possible.
class DeviceKindsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random name also gives each test a scenario path of its own. DeviceAccess keeps
        // loaded scenarios by path, so a reused name could bring back an earlier test's world.
        root_ = std::filesystem::temp_directory_path() / ("kvar-kinds-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
        ::setenv("KVAR_DEVICE_ROOT", root_.c_str(), 1);
        ::unsetenv("KVAR_SCENARIO");
        quillbex_test_reset();
        quillbex_test_set_manual_frames(1);
        g_frames.clear();
        ASSERT_EQ(quillbex_core_init(&core_), 0);
    }
    void TearDown() override {
        // Streams belong to the core, so they are closed before it exits.
        for (auto* s : streams_) quillbex_core_close_stream(core_, s);
        quillbex_core_exit(core_);
        ::unsetenv("KVAR_DEVICE_ROOT");
        ::unsetenv("KVAR_SCENARIO");
        std::filesystem::remove_all(root_);
    }

    // The stream is closed in TearDown, so tests must not close it themselves. All opened streams
    // report into the same g_frames. A refused open is recorded as a test failure; tests that
    // expect a refusal call quillbex_core_open_stream directly.
    quillbex_stream Open(const char* key) {
        quillbex_stream s = nullptr;
        EXPECT_EQ(quillbex_core_open_stream(core_, key, &s), 0) << Message();
        if (s) {
            streams_.push_back(s);
            quillbex_stream_register_frame_callback(s, TakeFrame, nullptr);
        }
        return s;
    }
    static std::string Message() {
        const char* m = quillbex_get_last_error().message;
        return m ? m : "";
    }
    // Writes a map of string keys to packed values.
    template <class F>
    static std::int32_t Set(quillbex_stream s, const char* key, F&& pack) {
        // The callback has to pack exactly one complete value, with as many pairs after
        // pack_map(n) as n says. The framework's result is returned unchecked, because several
        // tests expect a refusal.
        msgpack::sbuffer buffer;
        msgpack::packer<msgpack::sbuffer> pk(buffer);
        pack(pk);
        return quillbex_stream_set_serialized_property(s, key, reinterpret_cast<const std::uint8_t*>(buffer.data()),
                                                       buffer.size());
    }
    static msgpack::object_handle Get(quillbex_stream s, const char* key) {
        // One buffer serves both ways: it carries the request in, here a single nil byte, and the
        // answer out. unpack reads the first object and ignores the bytes left behind it.
        std::vector<std::uint8_t> buffer(16384, 0);
        buffer[0] = 0xc0;  // nil request
        std::size_t size = 0;
        EXPECT_EQ(quillbex_stream_get_serialized_property(s, key, buffer.data(), buffer.size(), &size), 0) << Message();
        return msgpack::unpack(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    }
    // Searches the entries in order and expects string keys; as<std::string>() throws on any
    // other. A missing key is reported as a failure and gives 0, so the test goes on.
    static std::int64_t IntOf(const msgpack::object& map, const char* key) {
        for (std::uint32_t i = 0; i < map.via.map.size; ++i)
            if (map.via.map.ptr[i].key.as<std::string>() == key) return map.via.map.ptr[i].val.as<std::int64_t>();
        ADD_FAILURE() << "no " << key;
        return 0;
    }
    // The extra text goes in just before the closing brace, so it has to be empty or start with a
    // comma. The file name is fixed: a test that needs two worlds would need two names, as a path
    // already loaded is not read again.
    std::string WriteScenario(const std::string& extra) {
        const auto path = root_ / "scenario.json";
        std::ofstream(path) << R"({"room": {"min": [-2, 0, -3], "max": [2, 2.6, 2]})" << extra << "}";
        return path.string();
    }

    std::filesystem::path root_;
    quillbex_core core_ = nullptr;
    std::vector<quillbex_stream> streams_;
};

TEST_F(DeviceKindsTest, TofFramesFollowTheScenarioAndItsFaults) {
    // Fault frames count from 1: frame 2 is left out and frame 3 arrives at 160 x 120.
    const std::string scenario = WriteScenario(R"(, "faults": [{"kind": "drop", "stream": "tof", "frames": [2]},
        {"kind": "wrong_size", "stream": "tof", "frames": [3], "size": [160, 120]}])");
    ::setenv("KVAR_SCENARIO", scenario.c_str(), 1);
    // Opened after the variable is set, because the scenario is chosen when a device stream is
    // opened.
    quillbex_stream tof = Open("vantrix_tof_camera2_stream");
    ASSERT_TRUE(tof);
    ASSERT_EQ(quillbex_stream_start(tof), 0);
    ASSERT_EQ(quillbex_test_pump_frames(tof, 3), 0);
    ASSERT_EQ(g_frames.size(), 2u) << "frame 2 was dropped";
    const char* types[] = {"depth_data", "confidence_data", "point_cloud_data"};
    // Depth and confidence take two bytes per pixel, 153600 in all. A cloud point takes six, three
    // 16-bit values, which makes 460800.
    const std::size_t sizes[] = {320 * 240 * 2, 320 * 240 * 2, 320 * 240 * 6};
    ASSERT_EQ(g_frames[0].size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g_frames[0][i].type, types[i]);
        EXPECT_EQ(g_frames[0][i].bytes.size(), sizes[i]);
        EXPECT_EQ(g_frames[0][i].timestamp, 33'333'333u) << "frame 1 at 1 / 30 s";
    }
    EXPECT_EQ(g_frames[1][0].bytes.size(), 160u * 120u * 2u) << "the wrong-size frame";
    // This is frame 3, at 3 / 30 s. The dropped frame still used up its time.
    EXPECT_EQ(g_frames[1][0].timestamp, 100'000'000u);
}

TEST_F(DeviceKindsTest, TofConfigurationsComeFromThePhoneModel) {
    quillbex_stream tof = Open("vantrix_tof_camera2_stream");
    auto list = Get(tof, "kVantrixTofCamera2ConfigurationsKey");
    // The answer is a map whose first entry holds the list, so the key is not looked at.
    const auto& configurations = list.get().via.map.ptr[0].val;
    ASSERT_EQ(configurations.via.array.size, 5u);
    EXPECT_EQ(IntOf(Get(tof, "kVantrixTofCamera2DefaultConfigurationKey").get(), "uid"), 1);

    auto choose = [&](std::int64_t uid) {
        return Set(tof, "kVantrixTofCamera2SetConfigurationIdKey", [&](auto& pk) {
            pk.pack_map(1);
            pk.pack(std::string("uid"));
            pk.pack(uid);
        });
    };
    // The default has uid 1, so choosing uid 0 is a real change: 640 pixels wide here, and 640 *
    // 480 * 2 = 614400 bytes of depth in the frame below.
    ASSERT_EQ(choose(0), 0);
    EXPECT_EQ(IntOf(Get(tof, "kVantrixTofCamera2CurrentConfigurationKey").get(), "width"), 640);
    EXPECT_NE(choose(42), 0);
    EXPECT_EQ(quillbex_get_last_error().cause, QUILLBEX_CAUSE_INVALID_ARGUMENT);
    EXPECT_EQ(IntOf(Get(tof, "kVantrixTofCamera2CurrentConfigurationKey").get(), "width"), 640) << "unchanged";
    ASSERT_EQ(quillbex_stream_start(tof), 0);
    ASSERT_EQ(quillbex_test_pump_frames(tof, 1), 0);
    ASSERT_EQ(g_frames.size(), 1u);
    EXPECT_EQ(g_frames[0][0].bytes.size(), 640u * 480u * 2u);
}

// The outside source's frame callback: a ramp of depth samples, or nothing.
bool g_sourceHasFrame = true;
// Called through its raw address, so the signature must match what the stream expects. The samples
// run from 1000 to 1031 over the 8 x 4 picture, which makes each pixel recognisable. Returning
// false means there is no frame this time.
bool SourceFrame(std::int64_t* timestamp, void* samples) {
    if (!g_sourceHasFrame) return false;
    auto* depth = static_cast<std::int16_t*>(samples);
    for (int i = 0; i < 8 * 4; ++i) depth[i] = static_cast<std::int16_t>(1000 + i);
    *timestamp = 777;
    return true;
}

TEST_F(DeviceKindsTest, TheExternalFunctionConfigurationPullsDepthFromTheSource) {
    quillbex_stream tof = Open("vantrix_tof_camera2_stream");
    // Describes the source: the function's address as a 64-bit integer, the picture size and the
    // intrinsics. The size has to agree with the 8 x 4 samples SourceFrame writes.
    ASSERT_EQ(Set(tof, "kVantrixTofFunctionStreamParametersKey", [](auto& pk) {
                  pk.pack_map(8);
                  pk.pack(std::string("functionPointer"));
                  pk.pack(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(&SourceFrame)));
                  pk.pack(std::string("useExternalFunctionStream"));
                  pk.pack(true);
                  pk.pack(std::string("width"));
                  pk.pack(8);
                  pk.pack(std::string("height"));
                  pk.pack(4);
                  pk.pack(std::string("fx"));
                  pk.pack(10.0f);
                  pk.pack(std::string("fy"));
                  pk.pack(10.0f);
                  pk.pack(std::string("cx"));
                  pk.pack(4.0f);
                  pk.pack(std::string("cy"));
                  pk.pack(2.0f);
              }),
              0);
    // Selects the external source as the current configuration, with the same 8 x 4 size as in the
    // parameters above.
    ASSERT_EQ(Set(tof, "kVantrixTofCamera2CurrentConfigurationKey", [](auto& pk) {
                  pk.pack_map(4);
                  pk.pack(std::string("uid"));
                  pk.pack(-9997);
                  pk.pack(std::string("width"));
                  pk.pack(8);
                  pk.pack(std::string("height"));
                  pk.pack(4);
                  pk.pack(std::string("name"));
                  pk.pack(std::string("ExternalFunction"));
              }),
              0);
    EXPECT_EQ(IntOf(Get(tof, "kVantrixTofCamera2CurrentConfigurationKey").get(), "uid"), -9997);
    ASSERT_EQ(quillbex_stream_start(tof), 0);
    g_sourceHasFrame = true;
    ASSERT_EQ(quillbex_test_pump_frames(tof, 1), 0);
    // The second pump finds the source empty. It still succeeds, but announces nothing, so one
    // frame is expected from two pumps.
    g_sourceHasFrame = false;
    ASSERT_EQ(quillbex_test_pump_frames(tof, 1), 0);
    ASSERT_EQ(g_frames.size(), 1u) << "no frame while the source has none";
    const auto& depth = g_frames[0][0].bytes;
    ASSERT_EQ(depth.size(), 8u * 4u * 2u);
    // Joins the low and high byte of the first sample: 232 + 3 * 256 = 1000.
    EXPECT_EQ(depth[0] | depth[1] << 8, 1000);
    // The source's own timestamp is passed on, not one worked out from the frame period.
    EXPECT_EQ(g_frames[0][0].timestamp, 777u);
    const auto& cloud = g_frames[0][2].bytes;
    // Pixel (0, 0) at 1000 mm: x = (0 - 4) * 1000 / 10.
    EXPECT_EQ(static_cast<std::int16_t>(cloud[0] | cloud[1] << 8), -400);
}

TEST_F(DeviceKindsTest, ColourResolutionsAndFormats) {
    quillbex_stream color = Open("vantrix_color_stream");
    // The camera id travels as a string, not as a number.
    auto setResolution = [&](int width, int height, const char* camera) {
        return Set(color, "kVantrixColorResolutionKey", [&](auto& pk) {
            pk.pack_map(3);
            pk.pack(std::string("width"));
            pk.pack(width);
            pk.pack(std::string("height"));
            pk.pack(height);
            pk.pack(std::string("cameraId"));
            pk.pack(std::string(camera));
        });
    };
    EXPECT_NE(setResolution(1920, 1080, "1"), 0) << "the front camera has no 1080p";
    ASSERT_EQ(setResolution(640, 480, "1"), 0);
    ASSERT_EQ(Set(color, "kVantrixColorFormatConvertKey", [](auto& pk) {
                  pk.pack_map(1);
                  pk.pack(std::string("format"));
                  pk.pack(2);  // BGR
              }),
              0);
    ASSERT_EQ(quillbex_stream_start(color), 0);
    ASSERT_EQ(quillbex_test_pump_frames(color, 1), 0);
    ASSERT_EQ(g_frames.size(), 1u);
    EXPECT_EQ(g_frames[0][0].type, "BGR");
    // Three bytes per pixel once converted, 921600 in all.
    EXPECT_EQ(g_frames[0][0].bytes.size(), 640u * 480u * 3u);
}

TEST_F(DeviceKindsTest, PlayersValidateTheirFolderAndLoop) {
    // A ToF recording of two frames.
    std::filesystem::create_directories(root_ / "sdcard");
    std::string error;
    // The writer takes a host path, while the player below gets the phone path "/sdcard/rec" for
    // the same folder. Each Add has to pass its channels in the order named here.
    auto writer = kvar::device::RecordingWriter::Create(
        (root_ / "sdcard/rec").string(), "tof", {"depth_data", "confidence_data", "point_cloud_data"},
        {{"configuration", {{"uid", 1}, {"width", 2}, {"height", 1}}}}, error);
    ASSERT_TRUE(writer) << error;
    // Sized for a 2 x 1 picture: two 2-byte samples each for depth and confidence, and two 6-byte
    // points.
    std::vector<std::uint8_t> depth = {1, 0, 2, 0}, conf = {0, 0, 0, 0}, cloud(12, 0);
    for (std::uint64_t t : {1'000u, 2'000u}) {
        // Marks the frames: the first depth byte is 1 in the frame at 1000 and 2 in the one at
        // 2000, so the loop check below can tell them apart.
        depth[0] = static_cast<std::uint8_t>(t / 1000);
        ASSERT_TRUE(writer->Add(t, {depth, conf, cloud}, error)) << error;
    }
    ASSERT_TRUE(writer->Finish(error)) << error;

    quillbex_stream player = Open("player_tof_stream");
    auto play = [&](const std::string& folder) {
        return Set(player, "play_property", [&](auto& pk) {
            pk.pack_map(3);
            pk.pack(std::string("target_directory"));
            pk.pack(folder);
            pk.pack(std::string("count"));
            pk.pack(0);
            // The value of "mode" is itself a map, {repeat: true}; it completes the third pair.
            pk.pack(std::string("mode"));
            pk.pack_map(1);
            pk.pack(std::string("repeat"));
            pk.pack(true);
        });
    };
    std::vector<std::uint8_t> buffer(1024, 0);
    // A nil request, as in Get. Get itself cannot be used here because it expects the read to
    // succeed.
    buffer[0] = 0xc0;
    std::size_t size = 0;
    EXPECT_NE(quillbex_stream_get_serialized_property(player, "kVantrixTofCamera2CurrentConfigurationKey",
                                                      buffer.data(), buffer.size(), &size),
              0)
        << "nothing played yet";
    // This path would lead to the real recording if ".." were followed, so the refusal is about
    // the form of the path. The next two fail for being relative and for naming no folder.
    EXPECT_NE(play("/sdcard/../sdcard/rec"), 0);
    EXPECT_NE(play("sdcard/rec"), 0);
    EXPECT_NE(play("/sdcard/missing"), 0);
    // The link leads to the folder that holds the valid recording, so the link is the one thing
    // that can be refused.
    std::filesystem::create_directory_symlink(root_ / "sdcard", root_ / "linked");
    EXPECT_NE(play("/linked/rec"), 0) << "no symbolic link on the path";
    ASSERT_EQ(play("/sdcard/rec"), 0) << Message();
    EXPECT_EQ(IntOf(Get(player, "kVantrixTofCamera2CurrentConfigurationKey").get(), "width"), 2);

    // The player is the first stream this test opened, hence streams_[0].
    ASSERT_EQ(quillbex_stream_start(streams_[0]), 0);
    // Three pumps on a two-frame recording: the third frame has to be the first one again, with a
    // later timestamp than the second.
    ASSERT_EQ(quillbex_test_pump_frames(streams_[0], 3), 0);
    ASSERT_EQ(g_frames.size(), 3u);
    EXPECT_EQ(g_frames[0][0].bytes[0], 1);
    EXPECT_EQ(g_frames[1][0].bytes[0], 2);
    EXPECT_EQ(g_frames[2][0].bytes[0], 1) << "repeats";
    EXPECT_LT(g_frames[1][0].timestamp, g_frames[2][0].timestamp) << "time goes on across repeats";
}

// The framework records what a stream announces through "record_property"; a player of that
// recording announces the same frames again, and records them alike.
TEST_F(DeviceKindsTest, StreamsRecordWhatTheyAnnounceAndPlayersAnnounceItAgain) {
    std::filesystem::create_directories(root_ / "sdcard");
    // Recording stops with enabled set to false; the path is then left empty.
    auto record = [](quillbex_stream s, bool enabled, const std::string& path) {
        return Set(s, "record_property", [&](auto& pk) {
            pk.pack_map(2);
            pk.pack(std::string("enabled"));
            pk.pack(enabled);
            pk.pack(std::string("path"));
            pk.pack(path);
        });
    };
    struct Case {
        const char* live;
        const char* player;
    } cases[] = {{"vantrix_tof_camera2_stream", "player_tof_stream"},
                 {"vantrix_color_stream", "player_color_stream"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.live);
        // Both cases collect into the same list, so frames of the previous case must go first.
        g_frames.clear();
        const std::string first = std::string("/sdcard/") + c.live;
        quillbex_stream live = Open(c.live);
        EXPECT_NE(record(live, true, "/sdcard/missing/rec"), 0) << "the parent folder must exist";
        EXPECT_NE(record(live, true, "/sdcard/../rec"), 0);
        ASSERT_EQ(record(live, true, first), 0) << Message();
        // The new path is free, so the recording already running is the only ground for this
        // refusal.
        EXPECT_NE(record(live, true, first + "2"), 0) << "one recording at a time";
        ASSERT_EQ(quillbex_stream_start(live), 0);
        // Four frames are recorded. The fifth, pumped after the stop, is still announced but not
        // stored, so g_frames holds five while the player has four to give.
        ASSERT_EQ(quillbex_test_pump_frames(live, 4), 0);
        ASSERT_EQ(record(live, false, ""), 0) << Message();
        ASSERT_EQ(quillbex_test_pump_frames(live, 1), 0);  // no longer recorded
        quillbex_stream_stop(live);
        ASSERT_EQ(g_frames.size(), 5u);
        // A copy, because g_frames is emptied before the player fills it again.
        const auto recorded = g_frames;
        EXPECT_NE(record(live, true, first), 0) << "an existing recording is never overwritten";

        g_frames.clear();
        quillbex_stream player = Open(c.player);
        // No mode is given this time: four pumps take the recording's four frames once, without a
        // repeat.
        ASSERT_EQ(Set(player, "play_property",
                      [&](auto& pk) {
                          pk.pack_map(1);
                          pk.pack(std::string("target_directory"));
                          pk.pack(first);
                      }),
                  0)
            << Message();
        // The player is recorded as well, into a second folder, so that the two recordings can be
        // compared on disk below.
        ASSERT_EQ(record(player, true, first + "-again"), 0) << Message();
        ASSERT_EQ(quillbex_stream_start(player), 0);
        ASSERT_EQ(quillbex_test_pump_frames(player, 4), 0);
        ASSERT_EQ(record(player, false, ""), 0) << Message();
        quillbex_stream_stop(player);
        ASSERT_EQ(g_frames.size(), 4u);
        // Compares type, bytes and timestamp channel by channel. The fifth live frame is left out,
        // as it was not recorded.
        for (std::size_t i = 0; i < 4; ++i) {
            ASSERT_EQ(g_frames[i].size(), recorded[i].size());
            for (std::size_t k = 0; k < recorded[i].size(); ++k) {
                EXPECT_EQ(g_frames[i][k].type, recorded[i][k].type);
                EXPECT_EQ(g_frames[i][k].bytes, recorded[i][k].bytes) << "frame " << i;
                EXPECT_EQ(g_frames[i][k].timestamp, recorded[i][k].timestamp);
            }
        }
        // The player's own recording holds those frames in the same order.
        std::ifstream a(root_ / ("sdcard/" + std::string(c.live)) / "manifest.json");
        std::ifstream b(root_ / ("sdcard/" + std::string(c.live) + "-again") / "manifest.json");
        const auto manifestA = nlohmann::json::parse(a), manifestB = nlohmann::json::parse(b);
        // Only the frame list and the properties have to agree; other manifest entries are not
        // compared.
        EXPECT_EQ(manifestA["frames"], manifestB["frames"]);
        EXPECT_EQ(manifestA["properties"], manifestB["properties"]);
    }
}

TEST_F(DeviceKindsTest, ABadScenarioRefusesTheOpenWithItsReason) {
    const auto path = root_ / "bad.json";
    // The room reaches only from 0 to 0.1 along its first axis, which the scenario loader turns
    // down.
    std::ofstream(path) << R"({"room": {"min": [0, 0, 0], "max": [0.1, 2, 2]}})";
    ::setenv("KVAR_SCENARIO", path.c_str(), 1);
    quillbex_stream s = nullptr;
    // Opened directly, since Open would count the expected refusal as a failure. The message must
    // name both the file and the field at fault.
    EXPECT_NE(quillbex_core_open_stream(core_, "vantrix_tof_camera2_stream", &s), 0);
    EXPECT_NE(Message().find("bad.json: room"), std::string::npos) << Message();
}

}  // namespace

// The hand recogniser works on the ToF frames: nothing while no ToF stream runs, then one
// 584-byte record per frame with the scenario's hand, and the framework's picture size in its
// configuration.
TEST_F(DeviceKindsTest, HandFramesComeFromTheToFFeed) {
    // Both track points are identical, so the hand rests in the same place and pose between t 0
    // and t 10, and each pumped frame can expect a fist.
    const std::string scenario = WriteScenario(R"(, "hands": [{"side": "right", "space": "camera", "track": [
        {"t": 0, "wrist": [0.05, 0.08, 0.45], "fingers": [0, -1, 0.1], "palm": [0, 0, -1], "pose": "fist"},
        {"t": 10, "wrist": [0.05, 0.08, 0.45], "fingers": [0, -1, 0.1], "palm": [0, 0, -1], "pose": "fist"}]}])");
    ::setenv("KVAR_SCENARIO", scenario.c_str(), 1);
    quillbex_stream hand = Open("vantrix_hand_camera2_tflite_stream");
    ASSERT_TRUE(hand);
    ASSERT_EQ(quillbex_stream_start(hand), 0);
    // The hand stream is started but has no ToF frames to work on. The pump succeeds and announces
    // nothing.
    ASSERT_EQ(quillbex_test_pump_frames(hand, 2), 0);
    EXPECT_TRUE(g_frames.empty());

    quillbex_stream tof = Open("vantrix_tof_camera2_stream");
    ASSERT_EQ(quillbex_stream_start(tof), 0);
    ASSERT_EQ(Set(hand, "kVantrixHandRecognizeConfigKey", [](auto& pk) {
                  pk.pack_map(2);
                  pk.pack("processLevel"), pk.pack(2);
                  // A deliberately wrong width. The read further down shows that processLevel is
                  // taken over and this value is not.
                  pk.pack("imageWidth"), pk.pack(7);
              }),
              0)
        << Message();
    g_frames.clear();
    // Only the hand stream is pumped. The ToF stream shares the callback, so the count of three
    // also shows that it adds no frames of its own here.
    ASSERT_EQ(quillbex_test_pump_frames(hand, 3), 0);
    ASSERT_EQ(g_frames.size(), 3u);
    const Received& r = g_frames[0][0];
    EXPECT_EQ(r.type, "hand_data");
    ASSERT_EQ(r.bytes.size(), 584u);
    // Starts at -1 so that the expected 0 must have come from the record. memcpy reads the field
    // out of the byte vector without relying on its alignment.
    std::int32_t status = -1;
    std::memcpy(&status, r.bytes.data(), 4);
    EXPECT_EQ(status, 0);  // the right hand
    // Fifteen floats from offset 520 end at 580, inside the 584-byte record. The position of the
    // largest one names the pose, and index 0 is the fist.
    float level[15];
    std::memcpy(level, r.bytes.data() + 520, sizeof level);
    EXPECT_EQ(std::max_element(level, level + 15) - level, 0);  // fist

    const auto config = Get(hand, "kVantrixHandRecognizeConfigKey");
    // The read gives the whole configuration of 15 entries, although only two were written.
    EXPECT_EQ(config.get().via.map.size, 15u);
    EXPECT_EQ(IntOf(config.get(), "processLevel"), 2);
    EXPECT_EQ(IntOf(config.get(), "imageWidth"), 320);  // the ToF camera's, not the caller's
    // An orientation of 9 is refused by the call itself, not stored and ignored.
    EXPECT_NE(Set(hand, "kVantrixHandCameraOrientationKey", [](auto& pk) {
                  pk.pack_map(1);
                  pk.pack("cameraOrientation"), pk.pack(9);
              }),
              0);
}

// The SNPE build of the recogniser opens only where the phone model runs it.
TEST_F(DeviceKindsTest, SnpeHandStreamOpensOnlyWhereThePhoneRunsIt) {
    // No scenario is set, so this runs on the default phone model. The open is made directly
    // because a refusal is expected, and its message has to mention SNPE.
    quillbex_stream s = nullptr;
    EXPECT_NE(quillbex_core_open_stream(core_, "vantrix_hand_camera2_SNPE_stream", &s), 0);
    EXPECT_NE(Message().find("SNPE"), std::string::npos) << Message();
    // The same phone still opens the other build of the recogniser and the hand player, so the
    // refusal above concerns that one stream and not hand tracking as a whole.
    EXPECT_TRUE(Open("vantrix_hand_camera2_tflite_stream"));
    EXPECT_TRUE(Open("player_hand_stream"));
}
