#pragma once

#include "app/shell/ISDKManager.h"
#include "app/shell/ShellComponents.h"
#include "app/shell/SingleClass.h"
#include "engine/core/Application.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/testing/SceneTestKit.h"

// A booted player with the shell's components registered, the app manager's template (scene
// loading and the UI container) and an SDK template whose facade counts its Init calls.
namespace Common::Testing {

class TestSdkManager : public KvApp::SDK::SingleClass<TestSdkManager>, public KvApp::SDK::ISDKManager {
public:
    static inline int inits = 0;
    void Init() override { ++inits; }
};

class ShellTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        RegisterShellComponents();
        Engine::ComponentRegistry::Register<TestSdkManager>("Common::Testing::TestSdkManager");
        TestSdkManager::inits = 0;
        WriteAsset("Resources/AppManager.json", R"({"name": "AppManager", "components": [
            {"type": "SceneLoadManager"}, {"type": "SceneUIManager"},
            {"type": "AppManager", "fields": {"sceneLoadManager": {"ref": "AppManager"},
                                              "sceneUIManager": {"ref": "AppManager"}}}]})");
        WriteAsset("Resources/Prefabs/SDKManager.json",
                   R"({"name": "SDK", "components": [{"type": "TestSdkManager"}]})");
    }
    void TearDown() override {
        Engine::Application::SetPlatform(Engine::RuntimePlatform::Android);
        PlayerTest::TearDown();
    }
};

}  // namespace Common::Testing
