#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/GameObject.h"
#include "platform/device/RecordingWriter.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/core/VantrixManager.h"
#include "sdk/testing/SimulatedPhone.h"

namespace Vantrix::V0::Testing {

// The simulated phone for the stream managers' tests: the stand-in's device kinds on their
// built-in world (KVAR_SCENARIO unset) with the phone's storage at this test's device root
// (KVAR_DEVICE_ROOT), manual frames, a device profile whose camera start order and attributes
// a test chooses before the core manager first opens the session, and the managers' static
// events emptied around each test.
class StreamPhone : public SimulatedPhone {
protected:
    void SetUp() override {
        SimulatedPhone::SetUp();
        ::setenv("KVAR_DEVICE_ROOT", root.path().c_str(), 1);
        ::unsetenv("KVAR_SCENARIO");
        ClearColorEvents();
    }
    void TearDown() override {
        player.Quit();
        ClearColorEvents();
        ::unsetenv("KVAR_DEVICE_ROOT");
        SimulatedPhone::TearDown();
    }

    static void ClearColorEvents() {
        Color::VantrixColorManager::OnStreamStarted.Clear();
        Color::VantrixColorManager::OnStreamStopped.Clear();
        Color::VantrixColorManager::OnFrameArrived.Clear();
    }

    // The profile of the phone's group "gx1": the start order and further attributes. The
    // developer copy that an earlier core manager left is removed, so this one is used.
    void WriteProfile(CameraStartOrder order, const nlohmann::json& attributes = nlohmann::json::object()) {
        std::filesystem::remove(root.Host("/data/local/tmp/vantrix/config/vantrix_device_attributes.json"));
        nlohmann::json profile = attributes;
        profile["version"] = "gx1_v1.0.0";
        profile["cameraStartOrder"] = static_cast<int>(order);
        WriteResource("DeviceProfiles/gx1_v1.0.0.json", "[\n" + profile.dump() + "\n]");
    }

    // One scene object "SDK" holding the core manager; add the stream managers to it.
    VantrixManager* MakeCore() {
        sdk = Engine::GameObject::Create("SDK");
        auto* core = sdk->AddComponent<VantrixManager>();
        core->permissionCheckPauseMs = 0;
        return core;
    }
    template <class T>
    T* Add() {
        return sdk->AddComponent<T>();
    }

    // Frames announced on the open stream with this key; they run their callbacks before this
    // returns.
    void Pump(const char* streamKey, std::uint32_t frames = 1) {
        ASSERT_EQ(standIn->Pump(streamKey, frames), 0) << streamKey;
    }

    // A recording folder at a phone path of this device root.
    void WriteRecording(const std::string& phonePath, const std::string& stream,
                        const std::vector<std::string>& channels, const nlohmann::json& properties,
                        const std::vector<std::vector<std::vector<std::uint8_t>>>& frames) {
        const auto host = root.Host(phonePath);
        std::filesystem::create_directories(host.parent_path());
        std::string error;
        auto writer = kvar::device::RecordingWriter::Create(host.string(), stream, channels, properties, error);
        ASSERT_TRUE(writer) << error;
        std::uint64_t t = 0;
        for (const auto& frame : frames) {
            std::vector<std::span<const std::uint8_t>> spans(frame.begin(), frame.end());
            ASSERT_TRUE(writer->Add(t += 33'333'333, spans, error)) << error;
        }
        ASSERT_TRUE(writer->Finish(error)) << error;
    }

    Engine::GameObject* sdk = nullptr;
};

}  // namespace Vantrix::V0::Testing
