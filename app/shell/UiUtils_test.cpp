#include "app/shell/UiUtils.h"

#include <gtest/gtest.h>

#include "engine/scene/Ref.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Common {
namespace {

TEST(UiUtilsTest, MinutesAndSeconds) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {{0, "00:00"}, {9, "00:09"}, {65, "01:05"}, {599, "09:59"},
                          {600, "10:00"}, {6000, "100:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(UiUtils::FormatMinutesSeconds(c.seconds), c.text);
    }
    EXPECT_EQ(UiUtils::TwoDigits(9), "09");
    EXPECT_EQ(UiUtils::TwoDigits(10), "10");
}

class UiUtilsTreeTest : public Engine::Testing::PlayerTest {
protected:
    // Builds "root(A(C, D(F)), B(E))" style trees: a parent index per node, -1 for the root.
    std::vector<Engine::Transform*> Tree(const std::vector<std::pair<std::string, int>>& nodes) {
        std::vector<Engine::Transform*> made;
        for (const auto& [name, parent] : nodes)
            made.push_back(&Engine::GameObject::Create(name, parent < 0 ? nullptr : made[parent])
                                ->transform());
        return made;
    }
    static std::string Names(const std::vector<Engine::Transform*>& list) {
        std::string out;
        for (auto* t : list) out += t->gameObject().name();
        return out;
    }
};

TEST_F(UiUtilsTreeTest, DescendantsLevelByLevel) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, int>> nodes;
        const char* order;
    };
    const Case cases[] = {
        {"a leaf", {{"R", -1}}, "R"},
        {"root with A, B; A has C", {{"R", -1}, {"A", 0}, {"B", 0}, {"C", 1}}, "RABC"},
        {"deeper levels after shallower ones",
         {{"R", -1}, {"A", 0}, {"C", 1}, {"D", 1}, {"F", 3}, {"B", 0}, {"E", 5}}, "RABCDEF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto tree = Tree(c.nodes);
        EXPECT_EQ(Names(UiUtils::GetAllDescendants(*tree[0])), c.order);
        Engine::Object::DestroyImmediate(&tree[0]->gameObject());
    }
}

TEST_F(UiUtilsTreeTest, DestroyChildrenKeepsTheFirstChild) {
    for (int children : {1, 3}) {
        SCOPED_TRACE(children);
        auto* parent = Engine::GameObject::Create("P");
        std::vector<Engine::Ref<Engine::GameObject>> kids;
        for (int i = 0; i < children; ++i)
            kids.emplace_back(Engine::GameObject::Create("k" + std::to_string(i), &parent->transform()));
        UiUtils::DestroyChildren(parent->transform());
        player.Step();
        EXPECT_TRUE(kids[0]);
        for (int i = 1; i < children; ++i) EXPECT_FALSE(kids[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(parent->transform().childCount(), 1);
    }
}

class Marker : public Engine::Component {};

TEST_F(UiUtilsTreeTest, FindInParentsSkipsTheNodeItself) {
    auto tree = Tree({{"R", -1}, {"A", 0}, {"B", 1}});
    tree[0]->gameObject().AddComponent<Marker>();
    EXPECT_EQ(UiUtils::FindInParents<Marker>(*tree[0]), nullptr) << "top level, though it has one";
    EXPECT_EQ(UiUtils::FindInParents<Marker>(*tree[2]), tree[0]->gameObject().GetComponent<Marker>());
    tree[2]->gameObject().AddComponent<Marker>();
    EXPECT_EQ(UiUtils::GetComponentsInDescendants<Marker>(*tree[0]).size(), 2u);
    EXPECT_EQ(UiUtils::GetChildren(*tree[0]).size(), 1u);
}

}  // namespace
}  // namespace Common
