#include "platform/android/AndroidHost.h"

#include <gtest/gtest.h>

#include "engine/android/Permission.h"
#include "engine/core/Application.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"

namespace Platform::Android {
namespace {

using Engine::Android::AndroidJavaClass;
using Engine::Android::AndroidJavaException;
using Engine::Android::AndroidJavaObject;
using Engine::Android::Permission;

struct HostInstalled {
    explicit HostInstalled(std::shared_ptr<AndroidHost> h) : host(std::move(h)) {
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

    EXPECT_THROW(AndroidJavaClass("android.os.Missing"), AndroidJavaException);
    EXPECT_THROW(activity.Call("noSuchMethod"), AndroidJavaException);
    EXPECT_THROW(pm.Call<AndroidJavaObject>("getApplicationInfo", std::string("other.pkg"),
                                            std::int32_t{1024}),
                 AndroidJavaException);
    EXPECT_THROW(AndroidJavaClass("android.os.Build").GetStatic<std::int32_t>("MODEL"),
                 AndroidJavaException);
}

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
    host->SetPauseHook([&](bool paused) { pauses += paused; });
    HostInstalled h(host);
    for (int i = 0; i < 3; ++i) Permission::RequestUserPermission(Permission::Camera);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(host->RequestCount(Permission::Camera), 3);
    EXPECT_FALSE(Permission::HasUserAuthorizedPermission(Permission::Camera));
}

TEST(AndroidHost, WithoutAJavaSideEveryPermissionIsGranted) {
    Engine::Android::SetJavaHost(nullptr);
    EXPECT_TRUE(Permission::HasUserAuthorizedPermission(Permission::Camera));
    EXPECT_THROW(AndroidJavaClass("android.os.Build"), AndroidJavaException);
}

TEST(AndroidHost, ConfigFileFromTheDeviceRoot) {
    Engine::Testing::TempDeviceRoot root;
    std::string error;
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

    struct Bad {
        const char* text;
        const char* field;
    } bads[] = {
        {"[1]", "(file)"},
        {R"({"model":3})", "model"},
        {R"({"permissions":{"p":"maybe"}})", "permissions.p"},
        {R"({"permissions":{"p":{"script":"granted","checksUntilGranted":-1}}})",
         "permissions.p.checksUntilGranted"},
    };
    for (const auto& b : bads) {
        SCOPED_TRACE(b.text);
        ASSERT_TRUE(Engine::DeviceFiles::WriteAllText(std::string(AndroidHost::kConfigPath), b.text));
        error.clear();
        EXPECT_FALSE(AndroidHost::LoadConfig(error));
        EXPECT_NE(error.find(std::string("/simulation/android.json: ") + b.field), std::string::npos)
            << error;
    }
}

}  // namespace
}  // namespace Platform::Android
