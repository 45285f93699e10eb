#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/Console.h"
#include "engine/core/DeviceFiles.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/render/Screen.h"
#include "engine/scene/Player.h"
#include "platform/android/AndroidHost.h"
#include "sdk/resolvers/ResolverRegister.h"
#include "sdk/core/SdkLog.h"
#include "sdk/quillbex/testing/StandIn.h"

namespace Vantrix::V0::Testing {

// A fresh simulated phone for one SDK test: an empty device root, app resources with a device
// profile of the model's group and an XML configuration, the Android side (model "KV-P1",
// camera permission as configured), the framework stand-in reset to manual frames, the resolver
// chain, verbose SDK logging, a captured console, and a booted player on the manual clock.
// The permission dialog's trip to the background reaches the engine at the next frame.
class SimulatedPhone : public ::testing::Test {
protected:
    // The framework reads this configuration from the cache folder the core manager copies it
    // to, and refuses to open a stream it does not list: the phone's streams and the test kinds.
    static constexpr const char* kOfferedStreams =
        "<quillbex><streams>"
        "<stream key=\"vantrix_stream\"/>"
        "<stream key=\"vantrix_tof_camera2_stream\"/><stream key=\"player_tof_stream\"/>"
        "<stream key=\"vantrix_color_stream\"/><stream key=\"player_color_stream\"/>"
        "<stream key=\"vantrix_coordinate_stream\"/>"
        "<stream key=\"vantrix_slam_camera2_stream\"/><stream key=\"player_slam_stream\"/>"
        "<stream key=\"vantrix_plane_camera2_stream\"/><stream key=\"player_plane_stream\"/>"
        "<stream key=\"vantrix_mesh_camera2_stream\"/><stream key=\"player_mesh_stream\"/>"
        "<stream key=\"vantrix_hand_camera2_SNPE_stream\"/>"
        "<stream key=\"vantrix_hand_camera2_tflite_stream\"/><stream key=\"player_hand_stream\"/>"
        "<stream key=\"test_stream\"/><stream key=\"out_stream\"/>"
        "</streams></quillbex>";

    void SetUp() override {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        Engine::Screen::Reset();
        WriteResource("DeviceProfiles/modelgroup.txt", "gx1,KV-P1\n");
        WriteResource("DeviceProfiles/gx1_v1.0.0.json",
                      "[\n{\"version\":\"gx1_v1.0.0\",\"cameraStartOrder\":2}\n]");
        WriteResource("xml/quillbex.xml", kOfferedStreams);
        ASSERT_TRUE(Engine::DeviceFiles::CreateDirectory("/data/local/tmp/vantrix/config"));
        ASSERT_TRUE(Engine::DeviceFiles::WriteAllText(
            "/data/local/tmp/vantrix/config/vantrix_log_settings", "loglevel=verbose"));
        SdkLog::Replace();
        androidConfig.model = "KV-P1";
        InstallAndroid(androidConfig);
        standIn = &Quillbex::Testing::StandIn::Reset();
        ResolverRegister::Initialize();
        ASSERT_TRUE(player.Boot());
    }

    void TearDown() override {
        player.Quit();
        Engine::Android::SetJavaHost(nullptr);
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        SdkLog::Replace();
    }

    // Replaces the Android side (call before the SDK first checks the permission).
    void InstallAndroid(const Platform::Android::AndroidHostConfig& config) {
        android = std::make_shared<Platform::Android::AndroidHost>(config);
        android->SetPauseHook([this](bool paused) { paused ? player.Pause() : player.Resume(); });
        Engine::Android::SetJavaHost(android);
    }

    void WriteResource(const std::string& relative, const std::string& text) {
        auto path = assets.Resource(relative);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    Engine::Testing::TempDeviceRoot root;
    Engine::Testing::TempAssetsRoot assets;
    Engine::ConsoleCapture console;
    Platform::Android::AndroidHostConfig androidConfig;
    std::shared_ptr<Platform::Android::AndroidHost> android;
    Quillbex::Testing::StandIn* standIn = nullptr;
    Engine::Player player;
};

}  // namespace Vantrix::V0::Testing
