/*
 * Calls HostActivity through the Java wrappers, as the app would, and looks at what comes out:
 * hook messages, noted calls, console lines and files under a temporary device root. Boot wires a
 * fresh host and activity together and installs the host; TearDown takes it out before the
 * fixture's members are destroyed. No Player is booted here, so the answer to a permission request
 * arrives inside the call.
 */
#include "platform/android/HostActivity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

extern "C" {
#include <libavformat/avformat.h>
}

#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Platform::Android {
namespace {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaException;

constexpr const char* kCamera = "android.permission.CAMERA";
constexpr const char* kAudio = "android.permission.RECORD_AUDIO";

struct Message {
    std::string object, method, text;
};

// Owns the activity, because the registered methods hold it weakly and would throw without it.
// device is declared before persistent, so the temporary root exists when persistentDataPath is
// asked.
class HostActivityTest : public ::testing::Test {
protected:
    // May run more than once in a test: it replaces host and activity, so counts start again, but
    // leaves messages as they are.
    void Boot(AndroidHostConfig config = {}) {
        host = std::make_shared<AndroidHost>(std::move(config));
        activity = HostActivity::Install(host, {kCamera, kAudio});
        activity->SetMessageHook([this](const std::string& o, const std::string& m, const std::string& t) {
            messages.push_back({o, m, t});
        });
        Engine::Android::SetJavaHost(host);
    }
    void TearDown() override { Engine::Android::SetJavaHost(nullptr); }
    // Returns the phone path, so a call can stand inside a table of cases. The temporary stream
    // closes at the end of its statement, before the path is handed back.
    std::string Write(const std::string& phone, const std::string& bytes) {
        auto path = device.Host(phone);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return phone;
    }
    static double Duration(const std::filesystem::path& file) {
        AVFormatContext* c = nullptr;
        if (avformat_open_input(&c, file.c_str(), nullptr, nullptr) < 0) return -1;
        avformat_find_stream_info(c, nullptr);
        // libavformat counts the duration in units of 1/AV_TIME_BASE second, so 2,500,000 becomes
        // 2.5. The -1 above, for a file that does not open, matches no real length.
        double seconds = c->duration / static_cast<double>(AV_TIME_BASE);
        avformat_close_input(&c);
        return seconds;
    }

    Engine::Testing::TempDeviceRoot device;
    Engine::ConsoleCapture console;
    std::shared_ptr<AndroidHost> host;
    std::shared_ptr<HostActivity> activity;
    std::vector<Message> messages;
    const std::string persistent = Engine::Application::persistentDataPath();
};

TEST_F(HostActivityTest, PermissionRequestsAnswerWithOneMessage) {
    struct Case {
        const char* what;
        std::map<std::string, PermissionBehaviour, std::less<>> scripts;
        const char* method;
        const char* text;
        bool has, forGood;
    };
    // An unscripted permission counts as granted. Refused names come out in the order given to
    // Install, and one refusal for good replaces the list with an empty text, although both
    // permissions are missing.
    const Case cases[] = {
        {"all granted", {}, "onAllPermissionsAllow", "", true, false},
        {"granted when asked", {{kCamera, {PermissionScript::GrantedAfterRequest, 0}}},
         "onAllPermissionsAllow", "", true, false},
        {"one refused", {{kCamera, {PermissionScript::Refused, 0}}}, "ShowDeniedDlg", kCamera, false, false},
        {"two refused, in order",
         {{kCamera, {PermissionScript::Refused, 0}}, {kAudio, {PermissionScript::Refused, 0}}},
         "ShowDeniedDlg", "android.permission.CAMERA,android.permission.RECORD_AUDIO", false, false},
        {"refused for good wins",
         {{kCamera, {PermissionScript::Refused, 0}}, {kAudio, {PermissionScript::RefusedForGood, 0}}},
         "ShowSettingDlg", "", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AndroidHostConfig config;
        config.permissions = c.scripts;
        Boot(config);
        // Boot keeps old messages, and the size check below wants those of this case alone.
        messages.clear();
        AndroidJavaClass cls(HostActivity::kClassName);
        cls.CallStatic("requestAllPermission", true);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].object, "NativeBridge");
        EXPECT_EQ(messages[0].method, c.method);
        EXPECT_EQ(messages[0].text, c.text);
        EXPECT_EQ(cls.CallStatic<bool>("hasPermissions"), c.has);
        EXPECT_EQ(cls.CallStatic<bool>("hasSomePermissionPermanentlyDenied"), c.forGood);
        EXPECT_EQ(host->RequestCount(kCamera), 1);
    }
}

TEST_F(HostActivityTest, LoggedCalls) {
    Boot();
    AndroidJavaClass cls(HostActivity::kClassName);
    cls.CallStatic("gotoSetting");
    cls.CallStatic("gotoMarket");
    cls.CallStatic("gotoBackground");
    cls.CallStatic("copyText", std::string("hello"));
    auto current = Engine::Android::CurrentActivity();
    current.Call("InitSDK");
    current.Call("SendEvent", std::string("test_event_01"), std::string("a,b"), std::string("1,2"));
    EXPECT_EQ(activity->Clipboard(), "hello");
    EXPECT_TRUE(activity->AnalyticsStarted());
    ASSERT_EQ(activity->AnalyticsEvents().size(), 1u);
    EXPECT_EQ(activity->AnalyticsEvents()[0].keys, "a,b");
    // Six notes: three goto calls, copyText, InitSDK and SendEvent.
    EXPECT_EQ(activity->Calls().size(), 6u);
    EXPECT_TRUE(console.Contains("android activity: gotoMarket"));
    // An int is not converted to text. The argument is read before clipboard_ is assigned, so the
    // text copied earlier stays.
    EXPECT_THROW(cls.CallStatic("copyText", 3), AndroidJavaException);
}

TEST_F(HostActivityTest, FreeSpaceScriptedOrFromTheFileSystem) {
    AndroidHostConfig config;
    config.freeSpaceBytes = 5 * 1024 * 1024;
    Boot(config);
    auto space = Engine::Android::CurrentActivity().Call<std::vector<std::int64_t>>("GetSurSpace");
    ASSERT_GE(space.size(), 2u);
    // Index 0 is the total, which the script does not change; index 1 is the scripted 5,242,880.
    EXPECT_EQ(space[1], 5 * 1024 * 1024);
    // Takes effect without a new Install, because FreeBytes reads the config at each call; the
    // number then comes from statvfs.
    host->SetFreeSpaceBytes(std::nullopt);
    space = Engine::Android::CurrentActivity().Call<std::vector<std::int64_t>>("GetSurSpace");
    EXPECT_GT(space[1], 0) << "statvfs of the device root";
    EXPECT_GE(space[0], space[1]);

    std::string error;
    auto parsed = AndroidHost::ParseConfig(R"({"freeSpaceBytes": 1048576})", "a.json", error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_EQ(parsed->freeSpaceBytes, 1048576);
    EXPECT_FALSE(AndroidHost::ParseConfig(R"({"freeSpaceBytes": -1})", "a.json", error));
    EXPECT_NE(error.find("freeSpaceBytes"), std::string::npos) << error;
}

TEST_F(HostActivityTest, ApendMp4JoinsInOrder) {
    Boot();
    // A real movie from the app's assets, read by its path on this machine and written twice into
    // the phone.
    const auto demo = Engine::Application::streamingAssetsPath() / "Video" / "demo.mp4";
    std::ifstream in(demo, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(bytes.empty());
    const std::string a = Write(persistent + "/recording1.mp4", bytes);
    const std::string b = Write(persistent + "/recording2.mp4", bytes);
    const std::string out = persistent + "/Recorded20260101000000.mp4";
    auto current = Engine::Android::CurrentActivity();
    EXPECT_EQ(current.Call<std::string>("ApendMp4", std::vector<std::string>{a, b}, out), out);
    // The same clip twice gives twice its length: a 3-second clip must come out between 5.9 and
    // 6.1 seconds.
    EXPECT_NEAR(Duration(device.Host(out)), 2 * Duration(demo), 0.1);

    struct Bad {
        const char* what;
        std::vector<std::string> inputs;
        std::string destination;
    };
    // A folder link that leads out of the device root; an x.mp4 in /tmp would show that a write
    // went through it.
    std::filesystem::create_symlink("/tmp", device.Host(persistent + "/link"));
    // The rows stop at different checks: the empty list, IsFile, the join itself, the symlink test
    // and Resolve. The last two use a good input, so the destination alone causes the refusal.
    const Bad bad[] = {
        {"no input", {}, out},
        {"a missing input", {a, persistent + "/none.mp4"}, out},
        {"not an MP4", {a, Write(persistent + "/recording3.mp4", "junk")}, out},
        {"a destination through a link", {a}, persistent + "/link/x.mp4"},
        {"a path outside the phone", {a}, "relative.mp4"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.what);
        EXPECT_THROW(current.Call<std::string>("ApendMp4", c.inputs, c.destination), AndroidJavaException);
    }
    EXPECT_FALSE(std::filesystem::exists("/tmp/x.mp4"));
}

TEST_F(HostActivityTest, MoveToDCIMPutsTheFileInTheGallery) {
    Boot();
    const std::string source = Write(persistent + "/Recorded1.mp4", "movie");
    auto current = Engine::Android::CurrentActivity();
    const std::string moved = current.Call<std::string>("MoveToDCIM", source, std::string("Saved.mp4"));
    EXPECT_EQ(moved, std::string(HostActivity::kGalleryFolder) + "/Saved.mp4");
    EXPECT_EQ(moved.rfind(persistent, 0), std::string::npos) << "outside the app's folder";
    EXPECT_FALSE(std::filesystem::exists(device.Host(source)));
    std::ifstream in(device.Host(moved));
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "movie");

    const std::string again = Write(persistent + "/Recorded2.mp4", "x");
    // These names are refused before the source is read, so Recorded2.mp4 must survive them.
    for (const char* name : {"../escape.mp4", "a/b.mp4", ""}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(current.Call<std::string>("MoveToDCIM", again, std::string(name)), AndroidJavaException);
    }
    // The file behind the link could be moved under its own path, but a source that is itself a
    // link is refused.
    std::filesystem::create_symlink(device.Host(again), device.Host(persistent + "/linked.mp4"));
    EXPECT_THROW(current.Call<std::string>("MoveToDCIM", persistent + "/linked.mp4", std::string("L.mp4")),
                 AndroidJavaException);
    EXPECT_TRUE(std::filesystem::exists(device.Host(again)));
}

}  // namespace
}  // namespace Platform::Android
