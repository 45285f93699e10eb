/*
 * Checks the singleton base through a minimal manager on a booted player: which instance gets
 * registered, what happens to a duplicate, and when the scene is searched. Activating an inactive
 * object is the main tool, since it lets a test choose when the creation step runs and in which
 * order.
 */
#include "sdk/core/Singleton.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/scene/SceneManager.h"
#include "engine/core/Console.h"

namespace Vantrix::V0 {
namespace {

// Adds nothing of its own, so the behaviour seen is that of the base. The slot is a static per T,
// which keeps it apart from other managers.
class SampleManager : public Singleton<SampleManager> {};

// Reads the singleton during its own creation, before any manager registered itself.
class EarlyReader : public Engine::Component {
public:
    SampleManager* seen = nullptr;

protected:
    // Instance() finds an empty slot here and has to search the loaded scenes.
    void Awake() override { seen = SampleManager::Instance(); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(player_.Boot()); }
    Engine::Player player_;
};

TEST_F(SingletonTest, FirstCreatedStaysAndADuplicateLosesItsComponent) {
    auto* a = Engine::GameObject::Create("A");
    auto* first = a->AddComponent<SampleManager>();
    auto* b = Engine::GameObject::Create("B");
    // The component is destroyed inside AddComponent, so the result is held in a Ref, which then
    // tests false, where a raw pointer would dangle.
    Engine::Ref<SampleManager> second(b->AddComponent<SampleManager>());

    EXPECT_EQ(SampleManager::Instance(), first);
    EXPECT_FALSE(second) << "the duplicate is removed during its creation";
    Engine::Ref<Engine::GameObject> bRef(b);
    // The step gives any delayed removal of the object a chance to happen before the check.
    player_.Step();
    EXPECT_TRUE(bRef) << "the duplicate's scene object stays";
    EXPECT_TRUE(SampleManager::Instantiated());
}

TEST_F(SingletonTest, FoundInTheSceneKeptAcrossLoadsAndSearchedAgainAfterDestruction) {
    auto* holder = Engine::GameObject::Create("Holder");
    // While the object is inactive the manager's Awake does not run, so adding it registers
    // nothing yet.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<SampleManager>();  // not created yet: object inactive
    auto* reader = Engine::GameObject::Create("Reader");
    holder->SetActive(true);  // the manager's creation now registers it
    EXPECT_EQ(SampleManager::Instance(), manager);
    (void)reader;

    Engine::SceneManager::RegisterSceneDescription("Next", R"({"objects": []})");
    Engine::SceneManager::LoadScene("Next", Engine::LoadSceneMode::Single);
    player_.Step();
    Engine::SceneManager::UnregisterSceneDescription("Next");
    ASSERT_TRUE(SampleManager::Instantiated()) << "the manager survives the scene change";
    EXPECT_EQ(SampleManager::Instance(), manager);

    // OnDestroy empties the slot, so the next Instance() searches again, finds no manager and
    // returns null.
    Engine::Object::DestroyImmediate(manager);
    EXPECT_FALSE(SampleManager::Instantiated());
    EXPECT_EQ(SampleManager::Instance(), nullptr);
    auto* again = Engine::GameObject::Create("Again")->AddComponent<SampleManager>();
    // The slot was empty, so the new manager registers itself in Awake and is not taken for a
    // duplicate.
    EXPECT_EQ(SampleManager::Instance(), again);
}

TEST_F(SingletonTest, ReadBeforeTheManagerRegisteredFindsIt) {
    // An inactive object holds the manager; the reader's creation runs first and searches.
    auto* root = Engine::GameObject::Create("Root");
    root->SetActive(false);
    // Added before the manager so that its Awake runs first on activation; the other way round the
    // manager would already be registered and no search would take place.
    auto* reader = root->AddComponent<EarlyReader>();
    auto* manager = root->AddComponent<SampleManager>();
    root->SetActive(true);
    EXPECT_EQ(reader->seen, manager);
    // The reader's search has already put the manager in the slot. When the manager's own Awake
    // follows, it finds itself there and stays, rather than removing itself as a duplicate.
    EXPECT_EQ(SampleManager::Instance(), manager);
}

}  // namespace
}  // namespace Vantrix::V0
