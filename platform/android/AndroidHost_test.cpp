/*
 * Drives the simulated Java side through the wrappers the app uses, then checks what AndroidHost
 * answered and recorded. The host tests build an AndroidHostConfig, make a host from it, set a
 * pause hook where dialogs matter and install the host for one scope. The config file tests plant
 * /simulation/android.json under a temporary device root and read it with LoadConfig. With a
 * booted Player a permission dialog waits for the next frame; without one it needs no frame at
 * all.
 */
#include "platform/android/AndroidHost.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/android/Permission.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/Player.h"

namespace Platform::Android {
namespace {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaException;
using Engine::Android::AndroidJavaObject;
using Engine::Android::Permission;

// Installs a host for one scope. The destructor takes it out again even when an ASSERT returns
// early, so no later test sees it. Declare it after the variables a pause hook captures: it is
// then destroyed before they are.
struct HostInstalled {
    explicit HostInstalled(std::shared_ptr<AndroidHost> h) : host(std::move(h)) {
        // Passes the member, because h was moved from in the initialiser.
        Engine::Android::SetJavaHost(host);
    }
    ~HostInstalled() { Engine::Android::SetJavaHost(nullptr); }
    std::shared_ptr<AndroidHost> host;
};

TEST(AndroidHost, AnswersTheCallsTheSdkMakes) {
    AndroidHostConfig config;
    config.model = "KV-P2";
    HostInstalled h(std::make_shared<AndroidHost>(config));
    EXPECT_EQ(AndroidJavaClass("android.os.Build").GetStatic<std::string>("MODEL"), "KV-P2");
    auto activity = Engine::Android::CurrentActivity();
    auto context = activity.Call<AndroidJavaObject>("getApplicationContext");
    auto pm = context.Call<AndroidJavaObject>("getPackageManager");
    auto info = pm.Call<AndroidJavaObject>("getApplicationInfo", Engine::Application::identifier(),
                                           std::int32_t{1024});
    EXPECT_EQ(info.Get<std::string>("nativeLibraryDir"), Engine::Application::nativeLibraryDir());

    // Failures on the Java side reach the caller as exceptions: an unknown class, an unknown
    // method, a foreign package name and, last, a string field read as an int.
    EXPECT_THROW(AndroidJavaClass("android.os.Missing"), AndroidJavaException);
    EXPECT_THROW(activity.Call("noSuchMethod"), AndroidJavaException);
    EXPECT_THROW(pm.Call<AndroidJavaObject>("getApplicationInfo", std::string("other.pkg"),
                                            std::int32_t{1024}),
                 AndroidJavaException);
    EXPECT_THROW(AndroidJavaClass("android.os.Build").GetStatic<std::int32_t>("MODEL"),
                 AndroidJavaException);
}

// The delay counts checks made after the request. With checksUntilGranted 2, the check before the
// request does not use it up: the next two answer false and the third true.
TEST(AndroidHost, PermissionScripts) {
    struct Case {
        const char* name;
        PermissionBehaviour behaviour;
        bool beforeRequest;
        std::vector<bool> afterEachCheck;  // answers of the checks after one request
        int pausesPerRequest;
    } cases[] = {
        {"granted", {PermissionScript::Granted, 0}, true, {true}, 0},
        {"after request", {PermissionScript::GrantedAfterRequest, 0}, false, {true, true}, 1},
        {"after a delay", {PermissionScript::GrantedAfterRequest, 2}, false, {false, false, true}, 1},
        {"refused", {PermissionScript::Refused, 0}, false, {false, false}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AndroidHostConfig config;
        config.permissions[std::string(Permission::Camera)] = c.behaviour;
        auto host = std::make_shared<AndroidHost>(config);
        std::vector<bool> pauses;
        host->SetPauseHook([&](bool paused) { pauses.push_back(paused); });
        HostInstalled h(host);
        EXPECT_EQ(Permission::HasUserAuthorizedPermission(Permission::Camera), c.beforeRequest);
        Permission::RequestUserPermission(Permission::Camera);
        for (bool expected : c.afterEachCheck)
            EXPECT_EQ(Permission::HasUserAuthorizedPermission(Permission::Camera), expected);
        // A trip to the background calls the hook twice, true then false, so one dialog gives 2
        // entries and a permission granted from the start gives 0.
        EXPECT_EQ(pauses.size(), static_cast<size_t>(2 * c.pausesPerRequest));
        if (c.pausesPerRequest) {
            EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
        }
    }
}

TEST(AndroidHost, RefusedForGoodShowsTheDialogOnlyOnce) {
    AndroidHostConfig config;
    config.permissions[std::string(Permission::Camera)] = {PermissionScript::RefusedForGood, 0};
    auto host = std::make_shared<AndroidHost>(config);
    int pauses = 0;
    // true adds 1 and false adds 0, so this counts trips, not hook calls.
    host->SetPauseHook([&](bool paused) { pauses += paused; });
    HostInstalled h(host);
    for (int i = 0; i < 3; ++i) Permission::RequestUserPermission(Permission::Camera);
    // The first request shows the dialog; the other two are refused without one, yet RequestCount
    // still counts all three.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(host->RequestCount(Permission::Camera), 3);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Camera));
}

// With no host installed the permission check answers yes, while direct use of a Java class still
// throws. A granted permission is therefore no sign that Java classes can be reached.
TEST(AndroidHost, WithoutAJavaSideEveryPermissionIsGranted) {
    Engine::Android::SetJavaHost(nullptr);
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Camera));
    EXPECT_THROW(AndroidJavaClass("android.os.Build"), AndroidJavaException);
}

TEST(AndroidHost, ConfigFileFromTheDeviceRoot) {
    Engine::Testing::TempDeviceRoot root;
    std::string error;
    // A missing file is no error: LoadConfig returns the defaults, with an empty model.
    auto none = AndroidHost::LoadConfig(error);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->model, "") << "left to the simulated phone's model";

    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/simulation"));
    ASSERT_TRUE(Engine::DeviceFiles::WriteAllText(
        std::string(AndroidHost::kConfigPath),
        R"({"model":"X1","permissions":{"android.permission.CAMERA":{"script":"grantedAfterRequest","checksUntilGranted":3}}})"));
    auto loaded = AndroidHost::LoadConfig(error);
    ASSERT_TRUE(loaded) << error;
    EXPECT_EQ(loaded->model, "X1");
    EXPECT_EQ(loaded->permissions.at("android.permission.CAMERA").checksUntilGranted, 3);

    const std::string camera = "permissions.android.permission.CAMERA";
    struct Bad {
        std::string text;
        std::string field;  // and the start of the reason
    } bads[] = {
        {"[1]", "must be an object"},
        {R"({"model":3})", "model: must be a string"},
        {R"({"permisions":{"android.permission.CAMERA":"refused"}})",
         "permisions: unknown field (expected one of: model, dialogPausesApp, permissions, freeSpaceBytes)"},
        {R"({"permissions":{"CAMERA":"refused"}})",
         "permissions.CAMERA: is not a full permission name"},
        {R"({"permissions":{"android.permission.CAMERA":"maybe"}})", camera + ": must be one of"},
        {R"({"permissions":{"android.permission.CAMERA":{"script":"granted","checksUntilGranted":-1}}})",
         camera + ".checksUntilGranted: must be between 0 and 1000000"},
        {R"({"permissions":{"android.permission.CAMERA":{"script":"granted","checks":2}}})",
         camera + ".checks: unknown field"},
        {R"({"permissions":{"android.permission.CAMERA":{"checksUntilGranted":2}}})",
         camera + ".script: is required"},
        {R"({"permissions":{"android.permission.CAMERA":{"script":"grantedAfterRequest","checksUntilGranted":1e999}}})",
         camera + ".checksUntilGranted: is a number out of range: 1e999"},
        {R"({"dialogPausesApp":"yes"})", "dialogPausesApp: must be true or false"},
    };
    for (const auto& b : bads) {
        SCOPED_TRACE(b.text);
        ASSERT_TRUE(Engine::DeviceFiles::WriteAllText(std::string(AndroidHost::kConfigPath), b.text));
        // Cleared so that the text checked below comes from this load and not from the previous
        // row.
        error.clear();
        EXPECT_FALSE(AndroidHost::LoadConfig(error));
        // rfind with position 0 tries a match at the start alone, so 0 means the message begins
        // with the file's path and this field. For the text [1] the reason follows the path with
        // no field between.
        EXPECT_EQ(error.rfind("/simulation/android.json: " + b.field, 0), 0u) << error;
    }
}

// Reading a FIFO blocks until a writer comes, and /dev/zero never ends, so LoadConfig has to find
// out what the path is before it reads.
TEST(AndroidHost, AConfigThatIsNoRegularFileIsAnErrorNotAHang) {
    Engine::Testing::TempDeviceRoot root;
    ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/simulation"));
    const auto host = root.Host(std::string(AndroidHost::kConfigPath));
    struct Case {
        const char* name;
        std::function<void()> plant;
        const char* reason;
    } cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(host.c_str(), 0600), 0); }, "is not a regular file"},
        {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", host); },
         "is a symbolic link"},
        {"folder", [&] { std::filesystem::create_directory(host); }, "is not a regular file"},
        {"too large",
         [&] { std::ofstream(host) << std::string(AndroidHost::kMaxConfigBytes + 1, ' '); },
         "is larger than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's plant, or the next one would fail on a name already in use.
        // remove_all deletes a link itself, not what it points to, so /dev/zero is untouched.
        std::filesystem::remove_all(host);
        c.plant();
        std::string error;
        EXPECT_FALSE(AndroidHost::LoadConfig(error));
        EXPECT_EQ(error.rfind("/simulation/android.json: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(AndroidHost, OneDialogShowsAtATimeAndRequestsMeanwhileAreIgnored) {
    Engine::Player player;
    ASSERT_TRUE(player.Boot());
    AndroidHostConfig config;
    config.permissions[std::string(Permission::Camera)] = {PermissionScript::Refused, 0};
    auto host = std::make_shared<AndroidHost>(config);
    std::vector<bool> trips;
    host->SetPauseHook([&](bool paused) { trips.push_back(paused); });
    HostInstalled h(host);

    // Of the 29 requests the first raises the dialog and 28 arrive while it shows: they add to
    // RequestCount but not to DialogCount.
    for (int i = 0; i < 29; ++i) Permission::RequestUserPermission(Permission::Camera);
    EXPECT_TRUE(host->DialogShowing());
    EXPECT_TRUE(trips.empty()) << "the engine hears of the dialog at the next frame";
    player.Step();
    EXPECT_EQ(trips, (std::vector<bool>{true, false})) << "one trip for the one dialog";
    EXPECT_FALSE(host->DialogShowing());
    EXPECT_EQ(host->DialogCount(), 1);
    EXPECT_EQ(host->RequestCount(Permission::Camera), 29);

    // The script is Refused and not RefusedForGood, so a new request may show a new dialog: 2
    // dialogs make 4 hook calls.
    Permission::RequestUserPermission(Permission::Camera);
    player.Step();
    EXPECT_EQ(host->DialogCount(), 2) << "once the app is back, the next request shows again";
    EXPECT_EQ(trips.size(), 4u);
    player.Quit();
}

}  // namespace
}  // namespace Platform::Android
