/*
 * Checks the app hub and two shell helpers: the template build, SDK creation on three platforms,
 * the one-instance rule of SingleClass, and the order of Escape owners. Frames are advanced by
 * hand with player.Step(), so each effect is checked at a known point. The Escape table carries
 * its state from row to row, so its order matters, whereas each platform row destroys its hub and
 * starts anew.
 */
#include "app/shell/AppManager.h"

#include <gtest/gtest.h>

#include "app/shell/Esc.h"
#include "engine/input/Input.h"
#include "app/shell/SingleClass.h"
#include "app/shell/testing/ShellTestKit.h"
#include "engine/core/Application.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Common::Manager {
namespace {

using FakeSdkManager = Common::Testing::TestSdkManager;

class AppManagerTest : public Common::Testing::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Starts from 60, so the 30 read later must come from the hub's creation and not from a
        // leftover value.
        Engine::Time::targetFrameRate(60);
    }
};

TEST_F(AppManagerTest, BuiltFromItsTemplateAt30FramesPerSecond) {
    AppManager* app = AppManager::Instance();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(Engine::Time::targetFrameRate(), 30);
    // Comparing the field with the component on the same object shows that the template's
    // reference was resolved to the hub's own manager.
    EXPECT_EQ(app->sceneLoadManager.get(), app->GetComponent<SceneLoadManager>());
    EXPECT_EQ(app->sceneUIManager.get(), app->GetComponent<SceneUIManager>());
    EXPECT_FALSE(app->isInitialized);
    int done = 0;
    // The check inside the callback pins the order within Init: the flag must still be false while
    // onDone runs.
    app->Init([&] { ++done; EXPECT_FALSE(AppManager::Instance()->isInitialized); }, {});
    EXPECT_TRUE(app->isInitialized) << "set right after the first onDone";
    // Takes the already-initialised branch, which must still run its callback, hence a total of 2.
    app->Init([&] { ++done; }, {});
    EXPECT_EQ(done, 2);
}

TEST_F(AppManagerTest, LoadSdkPerPlatform) {
    struct Case {
        Engine::RuntimePlatform platform;
        int inits;
        bool active;
    };
    const Case cases[] = {
        {Engine::RuntimePlatform::Android, 1, true},
        {Engine::RuntimePlatform::WindowsEditor, 0, false},
        {Engine::RuntimePlatform::OSXPlayer, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Engine::Application::PlatformName(c.platform));
        Engine::Application::SetPlatform(c.platform);
        // The counter is static and shared by the rows. Without this reset the 1 from the Android
        // row would carry over into the Windows row, which expects 0.
        FakeSdkManager::inits = 0;
        AppManager* app = AppManager::Instance();
        app->LoadSdk();
        // The repeated call must neither build a second object nor call Init again, so the Android
        // count stays at 1.
        app->LoadSdk();
        // The reference is filled on the desktop platforms as well; there the component is merely
        // disabled.
        ASSERT_TRUE(app->sdkManager);
        auto* sdk = dynamic_cast<FakeSdkManager*>(app->sdkManager.get());
        ASSERT_NE(sdk, nullptr);
        EXPECT_EQ(FakeSdkManager::inits, c.inits) << "Init once, on Android only";
        EXPECT_EQ(sdk->gameObject().transform().parent(), &app->transform());
        EXPECT_EQ(sdk->gameObject().name(), "SDKManager");
        EXPECT_EQ(sdk->gameObject().activeSelf(), c.active);
        EXPECT_EQ(sdk->enabled(), c.active);
        // Destroyed at once so that the next row's Instance() builds a new hub. With the old one,
        // LoadSdk would find its SDK object and return without looking at the new platform.
        Engine::Object::DestroyImmediate(&app->gameObject());
    }
}

class Probe : public KvApp::SDK::SingleClass<Probe> {};

TEST_F(AppManagerTest, SingleClassCachedFoundOrCreated) {
    Engine::ComponentRegistry::Register<Probe>("KvApp::SDK::Probe");
    Probe* made = Probe::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Probe") << "created, named after the type";
    EXPECT_EQ(Probe::Instance(), made) << "cached";

    // Held in a Ref because the object is expected to be destroyed: the reference then reads as
    // empty, where a raw pointer would dangle.
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Second");
    second->AddComponent<Probe>();
    player.Step();
    EXPECT_FALSE(second) << "the later one destroys its own object";
    EXPECT_EQ(Probe::Instance(), made);

    // Empties the instance's place without waiting for a frame, so the placed component can take
    // it.
    Engine::Object::DestroyImmediate(&made->gameObject());
    auto* placed = Engine::GameObject::Create("Placed");
    placed->SetActive(false);
    Probe* found = placed->AddComponent<Probe>();
    placed->SetActive(true);  // its creation step runs now and takes the empty place
    EXPECT_EQ(Probe::Instance(), found);
    player.Step();
    EXPECT_EQ(Probe::Instance(), found) << "not carried, but alive in its scene";
}

TEST_F(AppManagerTest, EscReachesTheLastOwner) {
    Engine::Input::Reset();
    Engine::Input::Install(player);
    auto* esc = Engine::GameObject::Create("Esc")->AddComponent<Esc>();
    EXPECT_EQ(Esc::Inst(), esc);
    std::vector<std::string> calls;
    // Only the addresses of these two serve, as owner keys; their values play no part.
    int a = 0, b = 0;
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    // Each row acts on the owners the previous one left. B is added twice and so needs two
    // removals: after the first it still holds the top without an action, and Escape calls
    // nothing; after the second A is reached.
    const Step steps[] = {
        {"no owner: nothing", [] {}, {}},
        {"A then B: B", [&] {
             esc->AddLisener([&] { calls.push_back("A"); }, &a);
             esc->AddLisener([&] { calls.push_back("B"); }, &b);
         }, {"B"}},
        {"B again keeps its place on top, with the new action",
         [&] { esc->AddLisener([&] { calls.push_back("B2"); }, &b); }, {"B2"}},
        {"B gone once: its action is gone with it", [&] { esc->RemoveLisener(&b); }, {}},
        {"B gone twice: A", [&] { esc->RemoveLisener(&b); }, {"A"}},
        {"unknown owner removed: A", [&] { esc->RemoveLisener(&calls); }, {"A"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Cleared after the change, so only calls made by the key press are compared.
        calls.clear();
        // Press and release are queued together and handled in one frame; the second frame below
        // has no new input.
        Engine::Input::Queue({{.kind = Engine::InputEvent::Kind::KeyDown, .key = Engine::KeyCode::Escape},
                              {.kind = Engine::InputEvent::Kind::KeyUp, .key = Engine::KeyCode::Escape}});
        player.Step();
        EXPECT_EQ(calls, step.expected);
        calls.clear();
        player.Step();
        EXPECT_TRUE(calls.empty()) << "one press, one call";
    }
}

}  // namespace
}  // namespace Common::Manager
