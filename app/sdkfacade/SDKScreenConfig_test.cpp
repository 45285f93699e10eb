/*
 * Tests the configuration record at three levels: its defaults, its JSON round trip with the
 * refusals, and its loading as an asset. The first two work on plain values and need no engine.
 * The asset test runs on the player fixture, because it writes files under Resources and reads
 * them back by path.
 */
#include "app/sdkfacade/SDKScreenConfig.h"

#include <gtest/gtest.h>

#include "engine/scene/testing/SceneTestKit.h"

namespace KvApp::SDK {
namespace {

TEST(SDKScreenConfigTest, ANewRecordHasTheEditorDefaults) {
    const SDKScreenConfig c;
    EXPECT_EQ(c.sceneType, SceneType::None);
    EXPECT_EQ(c.ARConfig, ARConfigKind::None);
    EXPECT_EQ(c.planeType, PlaneFacing::None);
    EXPECT_TRUE(c.UseARCamera);
    EXPECT_TRUE(c.PlaneRender);
    for (bool flag : {c.Tof, c.Hand, c.Mesh, c.Color, c.Body, c.Plane, c.PlaneCollider, c.Sky})
        EXPECT_FALSE(flag);
    // Compares through ToJson because the record has no equality operator; this covers every field
    // in the member table.
    EXPECT_EQ(SDKScreenConfig::FromJson(nlohmann::json::object()).ToJson(), c.ToJson())
        << "an empty asset is the default record";
}

TEST(SDKScreenConfigTest, ReadsWhatItWritesAndNamesTheBadKey) {
    SDKScreenConfig c;
    // The values set here differ from the defaults, so a field lost on writing or reading would
    // show up in the comparison below.
    c.name = "Sky";
    c.sceneType = SceneType::Scene3;
    c.Tof = c.Hand = c.Sky = true;
    c.ARConfig = ARConfigKind::BodyNoMask;
    c.planeType = PlaneFacing::VERTICAL_And_UPWARD_HORIZONTAL;
    c.UseARCamera = false;
    const nlohmann::json j = c.ToJson();
    EXPECT_EQ(j["ARConfig"], "BodyNoMask");
    EXPECT_EQ(SDKScreenConfig::FromJson(j).ToJson(), j);

    struct Case {
        const char* json;
        const char* expected;
    };
    // One input for each kind of refusal: a wrong value type, an unknown enumeration name, a key
    // wrong only in case, and a document that is no object.
    const Case cases[] = {
        {R"({"Tof": 1})", "Tof: expected true or false"},
        {R"({"sceneType": "Scene9"})", "sceneType: expected one of"},
        {R"({"ARconfig": "World"})", "ARconfig: is no configuration field"},
        {R"([true])", "expected an object"},
    };
    for (const Case& bad : cases) {
        SCOPED_TRACE(bad.json);
        try {
            SDKScreenConfig::FromJson(nlohmann::json::parse(bad.json));
            // Reached only when FromJson returns without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            // Searches for a part of the message, since the enumeration error goes on after
            // "expected one of".
            EXPECT_NE(std::string(e.what()).find(bad.expected), std::string::npos) << e.what();
        }
    }
}

class SDKScreenConfigAssetTest : public Engine::Testing::PlayerTest {};

TEST_F(SDKScreenConfigAssetTest, AFieldNamesAnAssetOrHoldsOneInline) {
    // Leaves out "name", so the record must take "DepthOnly" from its path.
    WriteAsset("Resources/SDKConfigs/DepthOnly.json", R"({"sceneType": "Open", "Tof": true})");
    WriteAsset("Resources/SDKConfigs/Broken.json", R"({"Tof": "yes"})");
    auto byPath = nlohmann::json("SDKConfigs/DepthOnly").get<std::shared_ptr<SDKScreenConfig>>();
    ASSERT_TRUE(byPath);
    EXPECT_EQ(byPath->name, "DepthOnly");
    EXPECT_TRUE(byPath->Tof);
    auto inline_ = nlohmann::json::parse(R"({"name": "X", "Sky": true})").get<std::shared_ptr<SDKScreenConfig>>();
    EXPECT_EQ(inline_->name, "X");
    EXPECT_EQ(nlohmann::json(nullptr).get<std::shared_ptr<SDKScreenConfig>>(), nullptr);
    std::string error;
    // Calls Load directly to see the null result and its text; the same failure through a JSON
    // field would throw.
    EXPECT_EQ(SDKScreenConfig::Load("SDKConfigs/Missing", error), nullptr);
    EXPECT_NE(error.find("SDKConfigs/Missing.json"), std::string::npos) << error;
    EXPECT_EQ(SDKScreenConfig::Load("SDKConfigs/Broken", error), nullptr);
    EXPECT_NE(error.find("Tof: expected true or false"), std::string::npos) << error;
}

}  // namespace
}  // namespace KvApp::SDK
