/*
 * Runs the app's start from a scene file through to the main scene, and delivers Android messages
 * to a scene object by name. The fixture writes two minimal scenes, and the shell's own components
 * then drive the flow while the test steps frames. In the message test, the returned value tells
 * whether a receiver took the message.
 */
#include <gtest/gtest.h>

#include "app/shell/AppManager.h"
#include "app/shell/Esc.h"
#include "app/shell/NativeMessages.h"
#include "app/shell/testing/ShellTestKit.h"
#include "app/shell/UIMain.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Common {
namespace {

using StartSdk = Testing::TestSdkManager;

// Takes the Android side's messages, as the permission bridge does.
class Bridge : public Engine::Component, public INativeMessageReceiver {
public:
    std::vector<std::string> got;
    bool OnNativeMessage(std::string_view method, std::string_view text) override {
        // Refusing unknown methods is what makes the "Unknown" delivery below come back false
        // although its object exists.
        if (method != "onAllPermissionsAllow" && method != "ShowDeniedDlg") return false;
        got.push_back(std::string(method) + "(" + std::string(text) + ")");
        return true;
    }
};

class AppStartTest : public Testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        WriteAsset("Scenes/Startup.json",
                   R"({"objects": [{"name": "Startup", "components": [{"type": "Business::Scene::Startup"}]}]})");
        // The sceneUI field refers to an object by its path, SceneUI under Canvas; the start test
        // expects that object as the UI root.
        WriteAsset("Scenes/Main.json", R"({"objects": [
            {"name": "MainUICamera", "components": [
                {"type": "Business::Scene::Main", "fields": {"sceneUI": {"ref": "Canvas/SceneUI"}}}]},
            {"name": "Canvas", "children": [{"name": "SceneUI"}]}]})");
    }
};

TEST_F(AppStartTest, StartupLoadsMainWithItsUIRootThenTheSdkOnce) {
    Engine::SceneManager::LoadScene("Startup");
    // Ten frames leave room for the steps of the start; the checks look only at the state reached
    // at the end.
    for (int i = 0; i < 10; ++i) player.Step();
    EXPECT_EQ(Engine::SceneManager::GetActiveScene().name(), "Main");
    auto* app = Manager::AppManager::Instance();
    EXPECT_TRUE(app->isInitialized);
    ASSERT_NE(Esc::Inst(), nullptr);
    // The scene file lists neither Esc nor UIMain, so the names show which objects the start code
    // added them to.
    EXPECT_EQ(Esc::Inst()->gameObject().name(), "MainUICamera");
    ASSERT_NE(UIMain::Inst(), nullptr);
    EXPECT_EQ(UIMain::Inst()->gameObject().name(), "Canvas");
    ASSERT_TRUE(app->sceneUIManager);
    ASSERT_NE(app->sceneUIManager->uiRoot(), nullptr);
    EXPECT_EQ(app->sceneUIManager->uiRoot()->gameObject().name(), "SceneUI");
    ASSERT_TRUE(app->sdkManager);
    // LoadSdk calls Init only on Android, so a count of 1 also shows that the fixture runs as that
    // platform.
    EXPECT_EQ(StartSdk::inits, 1);
    EXPECT_EQ(app->sdkManager->transform().parent(), &app->transform());
}

TEST_F(AppStartTest, NativeMessagesReachTheNamedObject) {
    auto* bridge = Engine::GameObject::Create("NativeBridge")->AddComponent<Bridge>();
    EXPECT_TRUE(NativeMessages::Deliver("NativeBridge", "ShowDeniedDlg", "a,b"));
    EXPECT_FALSE(NativeMessages::Deliver("NativeBridge", "Unknown", ""));
    EXPECT_FALSE(NativeMessages::Deliver("Nobody", "onAllPermissionsAllow", ""));
    // Only the accepted message is recorded, and its text arrives whole, comma included.
    EXPECT_EQ(bridge->got, std::vector<std::string>{"ShowDeniedDlg(a,b)"});
    EXPECT_TRUE(console.Contains("no receiver for Nobody.onAllPermissionsAllow"));
}

}  // namespace
}  // namespace Common
