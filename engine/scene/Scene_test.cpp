/*
 * Steps a test player frame by frame and checks how scenes load, unload and keep survivors. The
 * fixture writes two small scene files, A and B, and gathers load and unload events in one list,
 * while Recorder components note their callbacks in a journal that the tests take and compare.
 * Queued loads and unloads take effect in the player's next Step, so several checks come in pairs,
 * before and after stepping. The failure cases compare the console text and the state of the
 * returned operation.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine::SceneTests {

// The shape of the SDK's manager singletons: the first one created registers and survives
// scene loads; a later duplicate loses its component at once.
class Manager : public Component {
public:
    // A Ref and not a raw pointer, so it reads as null once the component is destroyed and Awake
    // can then accept a new first one.
    static inline Ref<Manager> instance;

protected:
    // With M1 and M2 in one file, M1 wakes first and takes the empty reference; M2 then finds
    // another component there and destroys itself inside its own Awake.
    void Awake() override {
        if (!instance) {
            instance = this;
            Object::DontDestroyOnLoad(this);
        }
        if (instance.get() != this) Object::DestroyImmediate(this);
    }
};

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Testing::Recorder;

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
    std::vector<std::string> names;
    for (auto* o : objects) names.push_back(o->name());
    return names;
}

std::vector<std::string> LoadedScenes() {
    std::vector<std::string> names;
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        names.push_back(SceneManager::GetSceneAt(i).name());
    return names;
}

class SceneTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        ComponentRegistry::Register<Recorder>("Engine::Testing::Recorder");
        for (const char* name : {"A", "B"}) {
            // For "A" this gives an object "A1" with one Recorder, for "B" an object "B1".
            WriteAsset(std::string("Scenes/") + name + ".json",
                       std::string(R"({"objects": [{"name": ")") + name +
                           R"(1", "components": [{"type": "Recorder"}]}]})");
        }
        loaded = [this](Scene s, LoadSceneMode) { events.push_back("loaded " + s.name()); };
        // The scene is already unloaded here, so only its handle is tested; a nonzero one gives
        // true, which to_string writes as "1".
        unloaded = [this](Scene s) {
            events.push_back("unloaded " + std::to_string(s.handle() != 0));
        };
        SceneManager::sceneLoaded += loaded;
        SceneManager::sceneUnloaded += unloaded;
    }
    void TearDown() override {
        // The events are static and outlive the fixture, while the handlers capture this, so they
        // must come off before the fixture is destroyed.
        SceneManager::sceneLoaded -= loaded;
        SceneManager::sceneUnloaded -= unloaded;
        PlayerTest::TearDown();
    }
    // Kept as members so that TearDown can pass to -= the same handlers that SetUp added.
    Event<void(Scene, LoadSceneMode)>::Handler loaded;
    Event<void(Scene)>::Handler unloaded;
    std::vector<std::string> events;
};

TEST_F(SceneTest, SingleAndAdditiveLoadsKeepTheSurvivors) {
    GameObject* keeper = GameObject::Create("Keeper");
    keeper->AddComponent<Recorder>();
    Object::DontDestroyOnLoad(keeper->AddComponent<Recorder>());  // a component marks its object
    GameObject::Create("Temp")->AddComponent<Recorder>();
    // Drops the calls made by the setup above, so the journal read later begins with the load.
    TakeJournal();

    SceneManager::LoadScene("A");
    EXPECT_THAT(LoadedScenes(), ElementsAre("Untitled"));  // applied next frame
    player.Step();
    EXPECT_THAT(LoadedScenes(), ElementsAre("A"));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    std::vector<std::string> calls = TakeJournal();
    // Stops the test on a short journal, as begin() + 4 below would run past its end.
    ASSERT_GE(calls.size(), 4u);
    // The old scene goes before the new one wakes; survivors keep running.
    EXPECT_THAT(std::vector<std::string>(calls.begin(), calls.begin() + 4),
                ElementsAre("Temp.OnDisable", "Temp.OnDestroy", "A1.Awake", "A1.OnEnable"));
    EXPECT_EQ(GameObject::Find("Temp"), nullptr);
    EXPECT_EQ(keeper->scene().name(), "DontDestroyOnLoad");

    SceneManager::LoadScene("B", LoadSceneMode::Additive);
    player.Step();
    EXPECT_THAT(LoadedScenes(), ElementsAre("A", "B"));
    // An additive load leaves the active scene as it was.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
    EXPECT_THAT(Names(SceneManager::GetSceneByName("B").GetRootGameObjects()), ElementsAre("B1"));

    // A single load of a name that is already loaded replaces it: A and B both go, then a fresh A
    // arrives, which gives the last three events.
    SceneManager::LoadScene("A");
    player.Step();
    EXPECT_THAT(LoadedScenes(), ElementsAre("A"));
    EXPECT_NE(GameObject::Find("Keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("B1"), nullptr);
    EXPECT_THAT(events, ElementsAre("unloaded 1", "loaded A", "loaded B", "unloaded 1",
                                    "unloaded 1", "loaded A"));
}

// The operation is taken by value, so the coroutine frame shares ownership while it waits; the int
// behind resumedAt must still exist when the routine resumes.
Routine AwaitOperation(std::shared_ptr<AsyncOperation> op, int* resumedAt) {
    co_await op;
    *resumedAt = Time::frameCount();
}

TEST_F(SceneTest, AsyncLoadReportsProgressAndWaitsForActivation) {
    auto op = SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    int completedAt = -1, resumedAt = -1;
    op->completed += [&](AsyncOperation&) { completedAt = Time::frameCount(); };
    GameObject::Create("Waiter")->AddComponent<Recorder>()->StartCoroutine(
        AwaitOperation(op, &resumedAt));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(op->progress(), 0.0f);
    player.Step();  // read and checked
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    // The first frame only reads and checks the file; the scene does not exist until activation.
    EXPECT_FALSE(SceneManager::GetSceneByName("B").IsValid());
    player.Step();  // activated
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->error().empty());
    EXPECT_TRUE(SceneManager::GetSceneByName("B").isLoaded());
    // The completed event and the waiting coroutine both run in the frame that activates the
    // scene, the second one stepped.
    EXPECT_EQ(completedAt, 2);
    EXPECT_EQ(resumedAt, 2);

    // Held activation blocks the operations queued behind it.
    auto held = SceneManager::LoadSceneAsync("A", LoadSceneMode::Additive);
    held->allowSceneActivation(false);
    auto unload = SceneManager::UnloadSceneAsync("B");
    // An unheld load needs two frames, so after five the progress of 0.9 and the unfinished unload
    // are due to the cleared flag.
    player.RunFrames(5);
    EXPECT_FLOAT_EQ(held->progress(), 0.9f);
    EXPECT_FALSE(unload->isDone());
    held->allowSceneActivation(true);
    // One frame is enough for both: the load activates, then the unload queued behind it runs.
    player.Step();
    EXPECT_TRUE(held->isDone());
    EXPECT_TRUE(unload->isDone());
    EXPECT_THAT(LoadedScenes(), ElementsAre("Untitled", "A"));
}

// The two failing loads use the default Single mode, so finding "Stays" and "Untitled" afterwards
// shows that nothing was unloaded before the failure.
TEST_F(SceneTest, FailuresAreLoggedAndChangeNothing) {
    struct Case {
        const char* what;
        // A function, so that each request is made inside its own traced pass of the loop.
        std::function<std::shared_ptr<AsyncOperation>()> start;
        const char* error;
    };
    const Case cases[] = {
        {"missing file", [] { return SceneManager::LoadSceneAsync("Nowhere"); },
         "Scene 'Nowhere' couldn't be loaded: no registered description and no file"},
        {"name leaving the folder", [] { return SceneManager::LoadSceneAsync("../Resources/x"); },
         "Scene '../Resources/x' couldn't be loaded: invalid scene name"},
        {"unknown scene", [] { return SceneManager::UnloadSceneAsync("Nowhere"); },
         "Scene 'Nowhere' couldn't be unloaded: no such loaded scene"},
        {"last scene", [] { return SceneManager::UnloadSceneAsync("Untitled"); },
         "Scene 'Untitled' couldn't be unloaded: the last loaded scene cannot be unloaded"},
    };
    GameObject::Create("Stays");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto op = c.start();
        // Two frames cover both steps of an async load, whichever of them reports the failure.
        player.RunFrames(2);
        EXPECT_TRUE(op->isDone());
        EXPECT_FALSE(op->error().empty());
        EXPECT_TRUE(console.ContainsError(c.error)) << console.Text();
        EXPECT_THAT(LoadedScenes(), ElementsAre("Untitled"));
        EXPECT_NE(GameObject::Find("Stays"), nullptr);
    }
}

TEST_F(SceneTest, RegisteredDescriptionsComeFirstAndScenesMadeInCodeHoldNewObjects) {
    // The fixture also wrote a file for A that holds A1, so finding FromArchive and no A1 tells
    // which source was used.
    SceneManager::RegisterSceneDescription("A", R"({"objects": [{"name": "FromArchive"}]})");
    SceneManager::LoadScene("A", LoadSceneMode::Additive);
    player.Step();
    EXPECT_NE(GameObject::Find("FromArchive"), nullptr);
    EXPECT_EQ(GameObject::Find("A1"), nullptr);
    // Later loads of A read the file again; the scene already loaded stays, as the move into it
    // below shows.
    SceneManager::UnregisterSceneDescription("A");

    Scene extra = SceneManager::CreateScene("Extra");
    EXPECT_FALSE(SceneManager::CreateScene("Extra").IsValid());
    ASSERT_TRUE(SceneManager::SetActiveScene(extra));
    GameObject* made = GameObject::Create("Made");
    EXPECT_EQ(made->scene(), extra);
    GameObject* moved = GameObject::Create("Moved");
    SceneManager::MoveGameObjectToScene(moved, SceneManager::GetSceneByName("A"));
    EXPECT_THAT(Names(SceneManager::GetSceneByName("A").GetRootGameObjects()),
                ElementsAre("FromArchive", "Moved"));
    // Extra is the active scene, so another must take over; Made goes with it, while Moved already
    // sits in A.
    SceneManager::UnloadSceneAsync(extra);
    player.Step();
    EXPECT_FALSE(extra.IsValid());
    EXPECT_EQ(GameObject::Find("Made"), nullptr);
    EXPECT_NE(SceneManager::GetActiveScene().name(), "Extra");
}

TEST_F(SceneTest, SingletonManagersSurviveAndDuplicatesLoseTheirComponent) {
    ComponentRegistry::Register<Manager>("Engine::SceneTests::Manager");
    // The reference is static, so it is cleared before the first Awake tests it.
    Manager::instance = nullptr;
    WriteAsset("Scenes/Managers.json", R"({"objects": [
        {"name": "M1", "components": [{"type": "Manager"}]},
        {"name": "M2", "components": [{"type": "Manager"}, {"type": "Recorder"}]}]})");
    SceneManager::LoadScene("Managers");
    player.Step();
    GameObject* m1 = GameObject::Find("M1");
    GameObject* m2 = GameObject::Find("M2");
    ASSERT_TRUE(m1 && m2);
    EXPECT_EQ(Manager::instance.get(), m1->GetComponent<Manager>());
    EXPECT_EQ(m2->GetComponent<Manager>(), nullptr);
    EXPECT_NE(m2->GetComponent<Recorder>(), nullptr);  // the object and its others stay
    EXPECT_EQ(Object::FindObjectsOfType<Manager>().size(), 1u);

    SceneManager::LoadScene("A");
    player.Step();
    EXPECT_EQ(GameObject::Find("M2"), nullptr);
    ASSERT_TRUE(Manager::instance);
    // M2 went with its scene, while M1 had joined the survivors during its Awake.
    EXPECT_EQ(Manager::instance->name(), "M1");
    Object::DestroyImmediate(&Manager::instance->gameObject());
    EXPECT_FALSE(Manager::instance);  // absent through the same reference
}

}  // namespace
}  // namespace Engine::SceneTests
