/*
 * Runs the archive manager, queue and controller through file copies and loads on a simulated
 * phone, stepping the frames by hand. The fixture builds the three components on one object and
 * wires them together; the tests then start work, step until the callbacks have reported, and
 * check files, cache and console. A full disk, an unknown name and a damaged file bring about the
 * failures. Separate tests cover the space check, the progress display and the typed lists of
 * AssetDeps.
 */
#include "app/shell/AssetBundleManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/shell/AndroidJavaCall.h"
#include "app/shell/AssetBundleController.h"
#include "app/shell/AssetBundleDownloadQueue.h"
#include "app/shell/AssetDeps.h"
#include "app/shell/IBundleEntry.h"
#include "app/shell/SpaceChecker.h"
#include "engine/android/AndroidJava.h"
#include "engine/core/Application.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/android/HostActivity.h"

namespace Common::AssetBundle {
namespace {

constexpr std::int64_t kMB = 1024 * 1024;

// A menu entry as the queue sees it.
class Entry : public Engine::Component, public IBundleEntry {
public:
    std::string bundle;
    Engine::Ref<AssetBundleProgress> view;
    std::string BundleName() const override { return bundle; }
    AssetBundleProgress* ProgressView() override { return view.get(); }
};

// Progress set by hand, so a test can report values outside 0 to 1.
class ValueSource : public ProgressOperation {
public:
    float Progress() const override { return value; }
    float value = 0;
};

// The app manager's archive parts on one object, the packaged demo archive under several
// names, and the simulated phone's activity for the free space.
class AssetBundleTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        const auto packaged = std::filesystem::path(KVAR_SOURCE_DIR) /
                              "assets/StreamingAssets/AssetBundleResources/enginedemo";
        std::filesystem::create_directories(AssetBundleManager::ClientReadOnlyPath());
        // Four names share one archive's bytes, and each gets a version record with the file's
        // true size as decimal text. A name left out here, such as "unknown", fails the lookup.
        for (const char* name : {"enginedemo", "a", "b", "c"}) {
            std::filesystem::copy_file(packaged, AssetBundleManager::ClientReadOnlyPath() + "/" + name);
            versions[name] = VersionData{name, std::to_string(std::filesystem::file_size(packaged)), ""};
        }
        host = std::make_shared<Platform::Android::AndroidHost>();
        activity = Platform::Android::HostActivity::Install(host, {});
        Engine::Android::SetJavaHost(host);
        auto* hub = Engine::GameObject::Create("AppManager");
        manager = hub->AddComponent<AssetBundleManager>();
        // The returned pointer aims into the fixture's map, whose nodes do not move, so it holds
        // as long as the entry is not erased.
        manager->SetVersionLookup([this](std::string_view name) -> const VersionData* {
            auto it = versions.find(std::string(name));
            return it == versions.end() ? nullptr : &it->second;
        });
        queue = hub->AddComponent<AssetBundleDownloadQueue>();
        queue->assetBundleManager = manager;
        controller = hub->AddComponent<AssetBundleController>();
        controller->assetBundleManager = manager;
        controller->assetBundleDownloadQueue = queue;
    }
    void TearDown() override {
        // Does nothing unless the test left the archive cached. It comes before the base teardown
        // because it goes through the manager in the scene.
        for (const auto& name : {"enginedemo"}) manager->UnloadBundle(name, true);
        PlayerTest::TearDown();
        Engine::Android::SetJavaHost(nullptr);
    }
    Entry* MakeEntry(const std::string& bundle, AssetBundleProgress* view = nullptr) {
        auto* e = Engine::GameObject::Create("Entry " + bundle)->AddComponent<Entry>();
        e->bundle = bundle;
        e->view = view;
        return e;
    }
    AssetBundleProgress* MakeView() {
        auto* object = Engine::GameObject::Create("View");
        auto* v = object->AddComponent<AssetBundleProgress>();
        v->progressBar = Engine::GameObject::Create("Bar", &object->transform())->AddComponent<Engine::UI::Image>();
        v->progressBgBar = Engine::GameObject::Create("Bg", &object->transform())->AddComponent<Engine::UI::Image>();
        // Starts hidden, so ProgressDisplayClampsAndFinishes can tell that Init activated it.
        object->SetActive(false);
        return v;
    }
    static float Fill(const AssetBundleProgress* v) { return v->progressFill(); }
    static float BgFill(const AssetBundleProgress* v) { return v->backgroundFill(); }
    // A phone path: it goes through device.Host before std::filesystem can use it, while
    // ClientReadOnlyPath already is a host path.
    std::string Local(const std::string& name) { return AssetBundleManager::LocalDownloadPath() + "/" + name; }
    // Checks before each step, so a condition already met costs no frame. It returns silently at
    // the frame limit, so the caller has to assert the result.
    void RunUntil(const std::function<bool()>& done, int frames = 30) {
        for (int i = 0; i < frames && !done(); ++i) player.Step();
    }

    Engine::Testing::TempDeviceRoot device;
    std::map<std::string, VersionData> versions;
    std::shared_ptr<Platform::Android::AndroidHost> host;
    std::shared_ptr<Platform::Android::HostActivity> activity;
    AssetBundleManager* manager = nullptr;
    AssetBundleDownloadQueue* queue = nullptr;
    AssetBundleController* controller = nullptr;
};

TEST_F(AssetBundleTest, HasEnoughSpaceAtItsBoundaries) {
    struct Case {
        std::int64_t freeBytes;
        const char* size;
        bool fits;
    };
    // A file of 1048576 bytes (1 MB) is refused with 1 MB free and with one byte under 2 MB, and
    // fits at exactly 2 MB. Size "0" still needs some room: 1 MB free passes and 0 does not. Text
    // such as "abc" or "12x" passes even with nothing free.
    const Case cases[] = {
        {1 * kMB, "1048576", false}, {2 * kMB, "1048576", true}, {2 * kMB - 1, "1048576", false},
        {1 * kMB, "0", true},        {0, "0", false},            {0, "abc", true},
        {0, "12x", true},            {5 * kMB, "-1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.freeBytes) + " free, size " + c.size);
        host->SetFreeSpaceBytes(c.freeBytes);
        EXPECT_EQ(SpaceChecker::HasEnoughSpace(c.size), c.fits);
    }
    EXPECT_TRUE(console.Contains("parse error"));
    EXPECT_TRUE(console.Contains("file size mb = 1"));
}

TEST_F(AssetBundleTest, QueueCopiesOneAtATimeInOrder) {
    std::vector<std::string> done;
    std::vector<bool> empties;
    for (const char* name : {"a", "b", "c"})
        controller->DownloadAssetBundle(MakeEntry(name), [&](bool empty, Engine::Component* button) {
            done.push_back(dynamic_cast<Entry*>(button)->bundle);
            empties.push_back(empty);
        }, [](const std::string& e) { ADD_FAILURE() << e; });
    for (int i = 0; i < 30 && done.size() < 3; ++i) {
        player.Step();
        // A request is waiting, being copied or done. One counted in two places at once would
        // bring the sum to 4.
        EXPECT_LE(done.size() + queue->pending() + (queue->isDownloading() ? 1 : 0), 3u);
    }
    EXPECT_EQ(done, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(empties, (std::vector<bool>{false, false, true}));
    for (const char* name : {"a", "b", "c"}) EXPECT_TRUE(std::filesystem::exists(device.Host(Local(name)))) << name;
}

TEST_F(AssetBundleTest, AFailedCopyDeletesItsTargetAndTheQueueGoesOn) {
    // A stale local copy, then a full disk: the copy is refused and the stale file goes.
    std::filesystem::create_directories(device.Host(AssetBundleManager::LocalDownloadPath()));
    std::ofstream(device.Host(Local("a"))) << "stale";
    host->SetFreeSpaceBytes(0);
    std::vector<std::string> errors, done;
    auto onDone = [&](bool, Engine::Component* b) { done.push_back(dynamic_cast<Entry*>(b)->bundle); };
    // Freeing the disk inside the first error callback lets b succeed, since the queue takes no
    // further request until a has been reported.
    auto onError = [&](const std::string& e) { errors.push_back(e); host->SetFreeSpaceBytes(std::nullopt); };
    controller->DownloadAssetBundle(MakeEntry("a"), onDone, onError);
    // Refused by the version lookup before any copy starts. The error arrives inside the manager's
    // call, so b also checks that the queue is not left blocked.
    controller->DownloadAssetBundle(MakeEntry("unknown"), onDone, onError);
    controller->DownloadAssetBundle(MakeEntry("b"), onDone, onError);
    RunUntil([&] { return done.size() + errors.size() == 3; });
    EXPECT_EQ(errors, (std::vector<std::string>{"no enough space", "No such unknown assetBundle"}));
    EXPECT_EQ(done, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(console.Contains("no local resources"));
    EXPECT_FALSE(std::filesystem::exists(device.Host(Local("a")))) << "the partial target is deleted";

    // A target whose folder is a planted link is refused, and nothing is written through it.
    const auto outside = device.path() / "outside";
    std::filesystem::create_directories(outside);
    std::filesystem::remove_all(device.Host(Engine::Application::persistentDataPath() + "/AssetBundleResources"));
    std::filesystem::create_directory_symlink(outside, device.Host(Engine::Application::persistentDataPath() + "/AssetBundleResources"));
    controller->DownloadAssetBundle(MakeEntry("c"), onDone, onError);
    RunUntil([&] { return done.size() + errors.size() == 4; });
    // The wait above would end on a success as well, so this count is what shows that c failed.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_TRUE(std::filesystem::is_empty(outside));
}

TEST_F(AssetBundleTest, LoadsCopyThenCacheAndOnlyTheLatestLoaderShows) {
    auto* first = MakeView();
    auto* second = MakeView();
    AssetBundleManager::Archive loaded;
    AssetBundleManager::Release release;
    int calls = 0;
    controller->LoadAssetBundle("enginedemo", first, [&](auto a, auto r) { loaded = a; release = r; ++calls; },
                                [](const std::string& e) { ADD_FAILURE() << e; }, false);
    // currentLoader is set only after the copy has ended and LoadFromLocal has begun, so the local
    // file must exist by the time the wait ends.
    RunUntil([&] { return manager->currentLoader() != nullptr; });
    AssetBundleDownloader* firstLoader = manager->currentLoader();
    ASSERT_NE(firstLoader, nullptr);
    Engine::Ref<AssetBundleDownloader> firstRef = firstLoader;
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_TRUE(std::filesystem::exists(device.Host(Local("enginedemo")))) << "copied before the load";

    // A second load of another view while the first runs: the first loader goes at once.
    int secondCalls = 0;
    // The file is local but the archive is not yet cached, so this call goes straight to
    // LoadFromLocal and replaces the loader before it returns. No frame is needed for the next
    // check.
    manager->LoadAssetBundle("enginedemo", second, [&](auto, auto) { ++secondCalls; }, {}, false);
    EXPECT_FALSE(firstRef) << "destroyed immediately";
    const float frozen = Fill(first);
    // Both callbacks are awaited: losing its loader takes away the first load's display, not its
    // answer.
    RunUntil([&] { return calls && secondCalls; }, 60);
    EXPECT_EQ(Fill(first), frozen) << "only the latest view moves";
    ASSERT_TRUE(loaded);
    // The action exists although its loader is gone; it would find a null Ref and do nothing.
    EXPECT_TRUE(release);
    EXPECT_EQ(manager->Cached("enginedemo"), loaded);
    EXPECT_TRUE(console.Contains("start load progress"));

    // Cached: the same archive at once, no release action, no new loader.
    AssetBundleDownloader* loader = manager->currentLoader();
    bool immediate = false;
    manager->LoadAssetBundle("enginedemo", nullptr, [&](auto a, auto r) {
        immediate = true;
        EXPECT_EQ(a, loaded);
        EXPECT_FALSE(r);
    }, {}, false);
    EXPECT_TRUE(immediate);
    EXPECT_EQ(manager->currentLoader(), loader);

    // Forced: copied again, then answered from the cache.
    std::filesystem::remove(device.Host(Local("enginedemo")));
    // The deleted file can return only through a copy, while a == loaded shows that the answer is
    // still the cached archive and not one read from the new file.
    bool forced = false;
    manager->LoadAssetBundle("enginedemo", nullptr, [&](auto a, auto) { forced = a == loaded; }, {}, true);
    RunUntil([&] { return forced; });
    EXPECT_TRUE(forced);
    EXPECT_TRUE(std::filesystem::exists(device.Host(Local("enginedemo"))));

    manager->UnloadBundle("never", true);
    manager->UnloadBundle("enginedemo", false);
    EXPECT_EQ(manager->Cached("enginedemo"), nullptr);
}

TEST_F(AssetBundleTest, ADamagedLocalCopyIsAnError) {
    std::filesystem::create_directories(device.Host(AssetBundleManager::LocalDownloadPath()));
    // With a local file present and no forced copy, nothing is copied over it, so LoadRoutine gets
    // the bad file.
    std::ofstream(device.Host(Local("a"))) << "not a zip";
    std::string error;
    manager->LoadAssetBundle("a", nullptr, [](auto, auto) { ADD_FAILURE(); },
                             [&](const std::string& e) { error = e; }, false);
    RunUntil([&] { return !error.empty(); });
    EXPECT_NE(error.find("cannot load the archive a"), std::string::npos) << error;
    // A failed load leaves no cache entry, so a later call tries the file again.
    EXPECT_EQ(manager->Cached("a"), nullptr);
}

TEST_F(AssetBundleTest, ProgressDisplayClampsAndFinishes) {
    auto* view = MakeView();
    auto source = std::make_shared<ValueSource>();
    auto* loader = Engine::GameObject::Create("Loader")->AddComponent<AssetBundleDownloader>()->Init(source, view);
    EXPECT_TRUE(view->gameObject().activeSelf());
    struct Case {
        float reported, shown;
    };
    for (const Case c : {Case{0.25f, 0.25f}, Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}}) {
        SCOPED_TRACE(c.reported);
        source->value = c.reported;
        // The first step also runs Start, which sets 0; Update has to follow it in the same frame
        // for 0.25 to show.
        player.Step();
        EXPECT_FLOAT_EQ(Fill(view), c.shown);
        EXPECT_FLOAT_EQ(BgFill(view), 1.0f - c.shown);
    }
    Engine::Ref<AssetBundleDownloader> ref = loader;
    loader->Destroy();
    // No step has run since Destroy: the routine's part before its pause runs inside
    // StartCoroutine.
    EXPECT_FLOAT_EQ(Fill(view), 1.0f) << "full progress first";
    player.Step(0.05);
    EXPECT_TRUE(view->gameObject().activeSelf()) << "visible for 0.1 s";
    EXPECT_TRUE(ref);
    // 0.05 + 0.06 = 0.11 s, past the 0.1 s pause, so the view is hidden now.
    player.Step(0.06);
    EXPECT_FALSE(view->gameObject().activeSelf());
    player.Step();
    EXPECT_FALSE(ref);

    auto* other = Engine::GameObject::Create("Loader2")->AddComponent<AssetBundleDownloader>()->Init(source, view);
    source->value = 0.5f;
    player.Step();
    other->DestroyImmediately();
    // Destroy would have filled the bar to 1; this way of ending keeps the last value.
    EXPECT_FLOAT_EQ(Fill(view), 0.5f) << "left as it was";
}

TEST(AssetDepsTest, LoadLooksOnlyInTheListOfItsType) {
    AssetDeps deps;
    auto texture = std::make_shared<Engine::Texture2D>(2, 2);
    texture->name("whale");
    deps.textures.push_back(texture);
    std::string error;
    // The template shares the texture's name, so the type alone decides which of the two comes
    // back.
    auto tmpl = Engine::Template::FromText(R"({"name": "whale"})", "t", error);
    deps.Prefabs.push_back(tmpl);
    EXPECT_EQ(deps.Load<Engine::Texture2D>("whale"), texture);
    EXPECT_EQ(deps.Load<Engine::Template>("whale"), tmpl);
    EXPECT_EQ(deps.Load<Engine::AudioClip>("whale"), nullptr);
    EXPECT_EQ(deps.Load<Engine::Texture2D>("Whale"), nullptr) << "case-sensitive";
    EXPECT_EQ(deps.Load<int>("whale"), nullptr) << "no list of that type";
    // A texture of that name does not stand in for a sprite; the lookup succeeds only once a
    // sprite is in its own list.
    EXPECT_EQ(deps.Load<Engine::Sprite>("whale"), nullptr);
    auto sprite = Engine::Sprite::Create(texture, Engine::Rect(0, 0, 2, 2));
    sprite->name("whale");
    deps.sprites.push_back(sprite);
    EXPECT_EQ(deps.Load<Engine::Sprite>("whale"), sprite);
    EXPECT_EQ(deps.Load<Engine::Texture2D>("whale"), texture);
}

}  // namespace
}  // namespace Common::AssetBundle
