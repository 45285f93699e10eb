#include <gtest/gtest.h>

#include "app/shell/EventBus.h"
#include "app/shell/RecordView.h"
#include "app/shell/RefindShader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/ui/RawImage.h"
#include "app/shell/SdkTestFormatter.h"
#include "app/shell/SDKTest.h"
#include "app/shell/UIMain.h"
#include "engine/scene/Ref.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Common {
namespace {

class MsgView : public Engine::Component {};

class ViewsTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        WriteAsset("Resources/View/MsgView/MsgView.json",
                   R"({"name": "Template", "children": [{"name": "Text"}]})");
        auto* canvas = Engine::GameObject::Create("Canvas");
        Engine::GameObject::Create("SceneUI", &canvas->transform());
        root = canvas->AddComponent<UIMain>();
        player.Step();
    }
    UIMain* root = nullptr;
};

TEST_F(ViewsTest, UIMainShowsAndClosesViews) {
    ASSERT_EQ(UIMain::Inst(), root);
    ASSERT_TRUE(root->sceneUIRoot);
    MsgView* a = root->Show<MsgView>(false);
    MsgView* b = root->Show<MsgView>(false);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    for (MsgView* v : {a, b}) {
        EXPECT_EQ(v->gameObject().name(), "MsgView");
        EXPECT_EQ(v->transform().parent(), &root->transform()) << "directly under the root";
    }
    MsgView* scene = root->Show<MsgView>(true);
    EXPECT_EQ(scene->transform().parent(), root->sceneUIRoot.get());

    Engine::Ref<Engine::GameObject> first = &a->gameObject(), second = &b->gameObject(),
                                    under = &scene->gameObject();
    Engine::Ref<Engine::GameObject> child = a->transform().Find("Text") ? &a->transform().Find("Text")->gameObject() : nullptr;
    ASSERT_TRUE(child);
    root->Close<MsgView>();
    player.Step();
    EXPECT_FALSE(first) << "the first direct child of that name, with its children";
    EXPECT_FALSE(child);
    EXPECT_TRUE(second);
    EXPECT_TRUE(under) << "views under SceneUI are not closed";
    root->Close<RecordView>();  // none: nothing happens

    EXPECT_EQ(root->Show<RecordView>(false), nullptr) << "no template";
    EXPECT_TRUE(console.Contains("no view template View/RecordView/RecordView"));
    Engine::Object::DestroyImmediate(&root->gameObject());
    EXPECT_EQ(UIMain::Inst(), nullptr);
}

// A scene that records, as the sky scene does: the panel forgets it when it goes.
class SceneRecord : public Engine::Component, public RecordView::IRecord {
public:
    Engine::AudioSource* audioSource() override { return nullptr; }
    bool IsRecordMicrophone() override { return true; }
    void EnableEff(bool) override {}
    void RestartEff() override {}
    void HideGuid(bool) override {}
    void Dispose() override {}
    void StopSound() override {}
};

TEST_F(ViewsTest, RecordViewInitReturnsItsTextureInBothForms) {
    auto* panelObject = Engine::GameObject::Create("RecordView");
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<RecordView>();
    std::vector<bool> enabled;
    auto texture = panel->Init(nullptr, [&](bool on) { enabled.push_back(on); }, nullptr, nullptr, false);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1080);
    EXPECT_EQ(texture->height(), 1920);
    EXPECT_TRUE(panelObject->activeSelf());
    EXPECT_EQ(panel->mStatus(), RecordState::recordStop);
    ASSERT_NE(panel->record(), nullptr);
    panel->record()->EnableEff(true);
    panel->record()->RestartEff();  // missing: does nothing
    EXPECT_EQ(enabled, std::vector<bool>{true});
    EXPECT_FALSE(panel->recordMicrophone());

    auto* scene = Engine::GameObject::Create("Sky")->AddComponent<SceneRecord>();
    EXPECT_EQ(panel->Init(scene), texture) << "one texture for every scene";
    EXPECT_EQ(panel->record(), scene);
    EXPECT_TRUE(panel->recordMicrophone());
    Engine::Object::DestroyImmediate(&scene->gameObject());
    EXPECT_EQ(panel->record(), nullptr) << "a destroyed scene is not called";
    EXPECT_EQ(RecordView::Inst(), panel);
}

class RecordingSender : public IEventSender {
public:
    std::vector<std::string>* log;
    void InitSdk() override { log->push_back("init"); }
    void SendEvent(const std::string& n, const std::string& k, const std::string& v) override {
        log->push_back(n + "|" + k + "|" + v);
    }
};

TEST_F(ViewsTest, AnalyticsTestButtonsJoinKeysAndValues) {
    std::vector<std::string> sent;
    auto sender = std::make_unique<RecordingSender>();
    sender->log = &sent;
    SdkTestFormatter::Instance().SetSender(std::move(sender));
    auto* panel = Engine::GameObject::Create("SDKTest")->AddComponent<SDKTest>();
    panel->OnTest01();
    panel->OnTestBtn02();
    panel->OnTextBtn03();
    panel->OnTextBtn04();
    SdkTestFormatter::Instance().SendEvent("empty", {});
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "init",
                        "test_event_01|exam_difficulty,exam_level,exam_time|high,1-1,20201125-01",
                        "test_event_02|start_time|20201125-01",
                        "test_event_02|testEvent|20201125-01",
                        "empty||",
                    }));
}

TEST_F(ViewsTest, RefindShaderStopsAtTheFirstUIElement) {
    // root(A: mesh, B: UI image, C: mesh): level by level A, B stop; C is never reached.
    auto* root = Engine::GameObject::Create("Root");
    root->SetActive(false);
    auto* a = Engine::GameObject::Create("A", &root->transform());
    auto* b = Engine::GameObject::Create("B", &root->transform());
    auto* c = Engine::GameObject::Create("C", &a->transform());
    for (auto* o : {a, c})
        o->AddComponent<Engine::MeshRenderer>()->sharedMaterials.push_back(
            std::make_shared<Engine::Material>(Engine::Shader::Find("Hidden/InternalErrorShader")));
    b->AddComponent<Engine::RawImage>();
    root->AddComponent<RefindShader>();
    Engine::ConsoleCapture lines;
    root->SetActive(true);
    EXPECT_EQ(root->name(), "321");
    EXPECT_EQ(a->name(), "321");
    EXPECT_EQ(b->name(), "321");
    EXPECT_EQ(c->name(), "C") << "after the UI element: left alone";
    EXPECT_TRUE(lines.Contains("<color=#00ffff>4,</color>"));
    EXPECT_EQ(lines.Count("<color=#00ffff>mesh,</color>"), 1u);
    EXPECT_TRUE(lines.Contains("<color=#00ffff>img.material.shader,321,</color>"));
}

}  // namespace
}  // namespace Common
