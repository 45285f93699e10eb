#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/scene/Transform.h"

// Helpers for tests of code that runs on the engine: a booted headless player on the manual
// clock with a fresh assets folder and captured console, and a component that records the
// calls it gets.
namespace Engine::Testing {

// What the recording components saw, in order: "<object>.<call>".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

// Records every lifecycle call as "<object name>.<call>"; optional hooks run inside a call.
class Recorder : public Component {
public:
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onLateUpdate, onDestroy;

protected:
    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnEndOfFrame() override { Note("OnEndOfFrame"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationFocus(bool focused) override {
        Note(focused ? "Focus(true)" : "Focus(false)");
    }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* call, const std::function<void(Recorder&)>& hook = {}) {
        Journal().push_back(name() + "." + call);
        if (hook) hook(*this);
    }
};

// A booted player on the manual clock (30 frames per second), an empty assets folder with
// Resources/ and Scenes/, and the console captured. Quits in TearDown.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets.path() / "Scenes");
        Journal().clear();
        ASSERT_TRUE(player.Boot());
    }
    void TearDown() override {
        player.Quit();
        Journal().clear();
    }

    // Writes a file under the assets folder ("Scenes/Main.json", "Resources/Prefabs/X.json").
    void WriteAsset(const std::string& relative, const std::string& text) {
        auto path = assets.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }

    // The journal since the last call, then cleared.
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> out;
        out.swap(Journal());
        return out;
    }

    ConsoleCapture console;
    TempAssetsRoot assets;
    Player player;
};

}  // namespace Engine::Testing
