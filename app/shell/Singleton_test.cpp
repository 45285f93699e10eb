#include "app/shell/Singleton.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Console.h"
#include "engine/core/testing/TempDeviceRoot.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Player.h"

namespace Common::Util {
namespace {

class SampleAppManager : public Singleton<SampleAppManager> {
public:
    int value = 0;
    static void DeclareFields(Engine::FieldList<SampleAppManager>& f) { f.Field("value", &SampleAppManager::value); }
};

class AppSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::ComponentRegistry::Register<SampleAppManager>("Common::Util::SampleAppManager");
        ASSERT_TRUE(player_.Boot());
    }
    Engine::Testing::TempAssetsRoot assets_;
    Engine::Player player_;
};

TEST_F(AppSingletonTest, KeepsTheFirstAndDestroysTheOtherObjectsAtTheEndOfTheFrame) {
    SampleAppManager* made[3];
    Engine::Ref<Engine::GameObject> objects[3];
    for (int i = 0; i < 3; ++i) {
        auto* go = Engine::GameObject::Create("M" + std::to_string(i));
        made[i] = go->AddComponent<SampleAppManager>();
        objects[i] = go;
    }
    EXPECT_EQ(SampleAppManager::Instance(), made[0]);
    EXPECT_TRUE(objects[1]) << "destroyed at the end of the frame, not at once";
    player_.Step();
    EXPECT_TRUE(objects[0]);
    EXPECT_FALSE(objects[1]);
    EXPECT_FALSE(objects[2]);
    EXPECT_EQ(SampleAppManager::Instance(), made[0]);
}

TEST_F(AppSingletonTest, BuildsOneFromTheTemplateNamedAfterTheType) {
    {
        Engine::ConsoleCapture quiet;
        EXPECT_THROW(SampleAppManager::Instance(), std::runtime_error);
    }
    std::ofstream(assets_.Resource("SampleAppManager.json"))
        << R"({"name": "Whatever", "components": [{"type": "SampleAppManager", "fields": {"value": 7}}]})";
    SampleAppManager* m = SampleAppManager::Instance();
    ASSERT_NE(m, nullptr) << "the failure was not remembered";
    EXPECT_EQ(m->value, 7);
    EXPECT_EQ(m->gameObject().name(), "SampleAppManager");
    EXPECT_EQ(SampleAppManager::Instance(), m);
}

}  // namespace
}  // namespace Common::Util
