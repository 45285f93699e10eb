/*
 * Checks how parent and child transforms combine, how children are ordered and found, and how
 * reparenting affects pose and activation. The fixture builds one small tree with an inactive
 * branch before each test, and the tests move, extend or search it. Expected positions are worked
 * out by hand from the parents' poses, and expected lifecycle calls are read from the journal that
 * Recorder components fill.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using Testing::Recorder;

::testing::AssertionResult Near(const Vector3& a, const Vector3& b) {
    // The distance is compared with a tolerance because rotations leave small rounding errors in
    // float coordinates.
    if (Vector3::Distance(a, b) < 1e-4f) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Not derived from Component, so finding an Effect through it exercises the dynamic_cast to an
// interface in GetComponent.
struct IEffect {
    virtual ~IEffect() = default;
    virtual int Id() const = 0;
};

class Effect : public Component, public IEffect {
public:
    int id = 0;
    int Id() const override { return id; }
};

class HierarchyTest : public Testing::PlayerTest {
protected:
    // SDK / DaDorira / TofConnector, plus SDK / Hidden (inactive) / Deep.
    void SetUp() override {
        // The base set-up comes first because GameObject::Create returns null when no player is
        // running.
        PlayerTest::SetUp();
        sdk = GameObject::Create("SDK");
        dadorira = GameObject::Create("DaDorira", &sdk->transform());
        connector = GameObject::Create("TofConnector", &dadorira->transform());
        hidden = GameObject::Create("Hidden", &sdk->transform());
        deep = GameObject::Create("Deep", &hidden->transform());
        // Deep keeps its own active flag but is now inactive in the hierarchy, which the searches
        // below rely on.
        hidden->SetActive(false);
    }
    GameObject *sdk, *dadorira, *connector, *hidden, *deep;
};

TEST_F(HierarchyTest, WorldPoseComposesThroughParents) {
    Transform& p = dadorira->transform();
    p.localPosition({1, 2, 3});
    p.localRotation(Quaternion::Euler(0, 90, 0));
    p.localScale({2, 2, 2});
    sdk->transform().localPosition({10, 0, 0});
    Transform& c = connector->transform();
    c.localPosition({1, 0, 0});
    // Scale turns (1, 0, 0) into (2, 0, 0), the 90 degree turn about Y makes it (0, 0, -2),
    // DaDorira's offset gives (1, 2, 1), and SDK's offset gives (11, 2, 1).
    EXPECT_TRUE(Near(c.position(), {11, 2, 1}));
    EXPECT_TRUE(Near(c.forward(), Vector3::right()));
    EXPECT_TRUE(Near(c.lossyScale(), {2, 2, 2}));
    // (11, 2, 3) is DaDorira's own world position, (1, 2, 3) plus (10, 0, 0), so the local
    // position has to become zero.
    c.position({11, 2, 3});
    EXPECT_TRUE(Near(c.localPosition(), {0, 0, 0}));
    c.rotation(Quaternion::identity());
    // An identity world rotation under a parent turned by 90 degrees needs a local turn of -90,
    // reported as 270.
    EXPECT_TRUE(Near(c.localEulerAngles(), {0, 270, 0}));
    Vector3 world = c.TransformPoint({0.5f, 1, -2});
    EXPECT_TRUE(Near(c.InverseTransformPoint(world), {0.5f, 1, -2}));
}

TEST_F(HierarchyTest, ReparentingKeepsTheWorldOrTheLocalPose) {
    struct Case {
        bool worldPositionStays;
        Vector3 world, local;
    };
    // The parent stands at (1, 0, 0), turned 90 degrees about Y. Keeping the world pose, the
    // offset (4, 0, 0) becomes (0, 0, 4) in the parent's axes. Keeping the local pose, (5, 0, 0)
    // turns into (0, 0, -5), and adding the parent's position gives (1, 0, -5).
    const Case cases[] = {{true, {5, 0, 0}, {0, 0, 4}}, {false, {1, 0, -5}, {5, 0, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.worldPositionStays);
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().position({1, 0, 0});
        parent->transform().rotation(Quaternion::Euler(0, 90, 0));
        GameObject* child = GameObject::Create("Child");
        child->transform().position({5, 0, 0});
        child->transform().SetParent(&parent->transform(), c.worldPositionStays);
        EXPECT_TRUE(Near(child->transform().position(), c.world));
        EXPECT_TRUE(Near(child->transform().localPosition(), c.local));
        EXPECT_EQ(child->transform().parent(), &parent->transform());
    }
}

TEST_F(HierarchyTest, ChildrenKeepTheirOrderAndPathsFindThem) {
    GameObject* extra = GameObject::Create("Extra", &sdk->transform());
    Transform& root = sdk->transform();
    ASSERT_EQ(root.childCount(), 3);
    EXPECT_EQ(root.GetChild(2), &extra->transform());
    extra->transform().SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &extra->transform());
    // The order is now Extra, DaDorira, Hidden; before the move DaDorira had index 0.
    EXPECT_EQ(dadorira->transform().GetSiblingIndex(), 1);
    dadorira->transform().SetSiblingIndex(99);  // clamped: last
    EXPECT_EQ(root.GetChild(2), &dadorira->transform());
    // With three children the valid indices are 0 to 2, and one past the end gives null instead of
    // failing.
    EXPECT_EQ(root.GetChild(3), nullptr);

    struct Case {
        const char* path;
        GameObject* viaTransform;  // Transform::Find from SDK (inactive included)
        GameObject* viaFind;       // GameObject::Find("SDK/" + path) (active only)
    };
    // The last row is null both ways because each path segment matches direct children only, and
    // TofConnector is a grandchild of SDK. Hidden/Deep separates the two searches: only the
    // Transform one returns inactive objects.
    const Case cases[] = {
        {"DaDorira/TofConnector", connector, connector},
        {"DaDorira", dadorira, dadorira},
        {"Hidden/Deep", deep, nullptr},
        {"DaDorira/Missing", nullptr, nullptr},
        {"TofConnector", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        Transform* t = root.Find(c.path);
        EXPECT_EQ(t ? &t->gameObject() : nullptr, c.viaTransform);
        EXPECT_EQ(GameObject::Find(std::string("SDK/") + c.path), c.viaFind);
    }
    // A name without a slash matches at any depth, not just among the roots.
    EXPECT_EQ(GameObject::Find("TofConnector"), connector);
    EXPECT_EQ(GameObject::Find("Deep"), nullptr);
}

TEST_F(HierarchyTest, SearchesFollowTheEngineOrder) {
    // The components are added in an order that differs from the hierarchy, so a search that
    // returned them in creation order would fail.
    auto* onConnector = connector->AddComponent<Effect>();
    auto* onDeep = deep->AddComponent<Effect>();
    auto* onSdk = sdk->AddComponent<Effect>();
    onConnector->id = 1;
    onDeep->id = 2;
    onSdk->id = 3;
    GameObject* kept = GameObject::Create("Kept");
    auto* onKept = kept->AddComponent<Effect>();
    // Kept is created before Later, yet moving it to the survivors' scene puts it after Later in
    // the results.
    Object::DontDestroyOnLoad(kept);
    GameObject* later = GameObject::Create("Later");
    auto* onLater = later->AddComponent<Effect>();

    // Scene order (roots in order, depth-first), the survivors' scene last.
    EXPECT_THAT(Object::FindObjectsOfType<Effect>(),
                ElementsAre(onSdk, onConnector, onLater, onKept));
    EXPECT_THAT(Object::FindObjectsOfType<Effect>(true),
                ElementsAre(onSdk, onConnector, onDeep, onLater, onKept));
    EXPECT_EQ(Object::FindObjectOfType<IEffect>(), onSdk);
    // Later has no parent, so this reorders the scene's roots and puts Later ahead of SDK.
    later->transform().SetAsFirstSibling();
    EXPECT_EQ(Object::FindObjectOfType<Effect>(), onLater);

    // Interfaces and searches up and down the hierarchy.
    EXPECT_EQ(dadorira->GetComponentInChildren<IEffect>()->Id(), 1);
    // The starting object is itself inactive, so the search ends at once unless inactive objects
    // are asked for.
    EXPECT_EQ(hidden->GetComponentInChildren<IEffect>(), nullptr);
    EXPECT_EQ(hidden->GetComponentInChildren<IEffect>(true)->Id(), 2);
    EXPECT_EQ(connector->GetComponentInParent<Effect>(), onConnector);
    // DaDorira has no Effect of its own, so the search climbs to SDK.
    EXPECT_EQ(dadorira->GetComponentInParent<Effect>(), onSdk);
    EXPECT_THAT(connector->GetComponentsInParent<IEffect>(), ElementsAre(onConnector, onSdk));
    EXPECT_THAT(sdk->GetComponentsInChildren<Effect>(true),
                ElementsAre(onSdk, onConnector, onDeep));
    EXPECT_EQ(onConnector->GetComponent<Transform>(), &connector->transform());
}

TEST_F(HierarchyTest, ReparentingChangesActivationAndRefusesCycles) {
    connector->AddComponent<Recorder>();
    // Drops the Awake and OnEnable entries made by adding the component, so that only the effects
    // of reparenting are compared.
    TakeJournal();
    // Deep's own flag is on, but its parent Hidden is inactive, so the move alone disables the
    // component. Moving back enables it without a second Awake.
    connector->transform().SetParent(&deep->transform());
    EXPECT_THAT(TakeJournal(), ElementsAre("TofConnector.OnDisable"));
    connector->transform().SetParent(&sdk->transform());
    EXPECT_THAT(TakeJournal(), ElementsAre("TofConnector.OnEnable"));

    // TofConnector is now a child of SDK, so this would make a loop. The call is refused with an
    // error and SDK stays a root.
    sdk->transform().SetParent(&connector->transform());
    EXPECT_EQ(sdk->transform().parent(), nullptr);
    EXPECT_TRUE(
        console.ContainsError("SetParent: \"TofConnector\" is \"SDK\" or one of its descendants."));
    EXPECT_EQ(&connector->transform().root(), &sdk->transform());
    EXPECT_TRUE(connector->transform().IsChildOf(sdk->transform()));
}

}  // namespace
}  // namespace Engine
