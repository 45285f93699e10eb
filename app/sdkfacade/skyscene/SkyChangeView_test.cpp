/*
 * Runs the sky-change view against a scene built by hand, with the real facade, gesture hub,
 * recording panel and whale, and a fake only for the sky component. A test puts a record into the
 * fake and steps the player, so that the view's Update picks it up, then checks the image, the
 * alpha or the whale. Snaps enter at the hub and so cover the whole way to the whale. Objects are
 * destroyed with a delay, so checks that something is gone come after a further step.
 */
#include "app/sdkfacade/skyscene/SkyChangeView.h"

#include <gtest/gtest.h>

#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/ISkyHelper.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/SdkFacadeComponents.h"
#include "app/sdkfacade/SkyData.h"
#include "app/sdkfacade/skyscene/AnimalCtrl.h"
#include "app/sdkfacade/skyscene/SkySceneDef.h"
#include "app/sdkfacade/skyscene/SkyTest.h"
#include "app/shell/RecordView.h"
#include "app/shell/UIMain.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "sdk/hand/HandTypes.h"

namespace KvApp::Sky {
namespace {

using Vantrix::V0::Hand::GestureHand;
using Vantrix::V0::Hand::GestureIndex;
using Vantrix::V0::Hand::GestureResultProperty;

// The scene's sky component as the facade sees it: it hands out whatever record the test sets.
class FakeSkyHelper : public Engine::Component, public SDK::ISkyHelper {
public:
    void StartStream(const std::shared_ptr<const SDK::SDKScreenConfig>&) override {}
    void CloseStream() override {}
    // Hands out the test's pointer as it is; null stands for a facade that has no record yet.
    std::shared_ptr<SDK::SkyData> skyDatas() const override { return record; }
    std::shared_ptr<SDK::SkyData> record;
};

// Fills the mask with a single value, so the sampled share is either nothing or everything: values
// up to 50 count as no sky, 51 and above as sky.
std::shared_ptr<SDK::SkyData> Record(std::uint8_t maskValue) {
    auto r = std::make_shared<SDK::SkyData>();
    r->width = 1280;
    r->height = 720;
    r->maskX = r->maskY = 0;
    r->maskWidth = 1280;
    r->maskHeight = 720;
    r->maskBytes = std::make_shared<std::vector<std::uint8_t>>(SDK::SkyData::kMaskLength, maskValue);
    r->colorTexture = std::make_shared<Engine::Texture2D>(1280, 720, Engine::TextureFormat::RGB24, false);
    r->maskTexture = std::make_shared<Engine::Texture2D>(256, 144, Engine::TextureFormat::R8, false);
    return r;
}

// The sky-change scene as its archive builds it: the facade with a sky component, the
// recording panel, the scene holder with its canvases, effect camera and whale object.
class SkyChangeViewTest : public Engine::Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        SDK::RegisterSdkFacadeComponents();
        // Tweens are shared by the whole process, so leftovers are ended before this test's player
        // takes over.
        Engine::Tweens::KillAll();
        Engine::Tweens::Install(player);
        auto* sdkObject = Engine::GameObject::Create("SDKManager");
        hub = sdkObject->AddComponent<SDK::HandEvent::HandGestureEventsHandle>();
        sdk = sdkObject->AddComponent<SDK::SDKManager>();
        sdk->Init();
        hub->StartStream();
        auto config = std::make_shared<SDK::SDKScreenConfig>();
        config->Sky = true;
        // The configuration asks for the sky part, whose records the view reads through the
        // facade.
        sdk->CurConfig(config);
        sky = Engine::GameObject::Create("Sky")->AddComponent<FakeSkyHelper>();
        // Has to exist before a view starts, because Start asks RecordView::Inst for the texture
        // to render into.
        panel = Engine::GameObject::Create("RecordView")->AddComponent<Common::RecordView>();

        auto* root = Engine::GameObject::Create("SkyScene");
        // Creates a named object below a parent. The names matter: the view finds "SkyRttUI" and
        // "Img_Mixed" by them, and the whale finds "offset".
        auto child = [](Engine::GameObject* parent, const char* name) {
            auto* o = Engine::GameObject::Create(name);
            o->transform().SetParent(&parent->transform());
            return o;
        };
        auto* camera = child(root, "CameraEff");
        effCamera = camera->AddComponent<Engine::Camera>();
        camera->AddComponent<Engine::AudioSource>();
        auto* rtt = child(root, "CanvasRTT");
        rtt->AddComponent<Engine::Canvas>();
        auto* rttUi = child(rtt, "SkyRttUI");
        auto* image = child(rttUi, "Img_Mixed");
        image->AddComponent<Engine::RectTransform>();
        mixed = image->AddComponent<Engine::RawImage>();
        mixed->material(Engine::Material::FromJson(R"({"shader": "Kvar/Sky/Mix"})", "SkyMix"));
        // Starts inactive, so that the first test can tell that the view switches it on.
        image->SetActive(false);
        child(root, "effObj");
        // Made outside the scene's root and given to the scene holder through deps, from which
        // LoadWhale takes it.
        auto* whale = Engine::GameObject::Create("Whale");
        whaleModel = child(whale, "offset");
        def = root->AddComponent<SkySceneDef>();
        def->deps = {whale};
        // Lets the new components wake and start before a test adds its view.
        player.Step();
    }
    void TearDown() override {
        // Ends running fades here, so that none reaches into the next test's scene.
        Engine::Tweens::KillAll();
        PlayerTest::TearDown();
    }
    // Puts the view on the scene holder's object unless another is given. The step runs its Start,
    // so the whale is loaded on return.
    SkyChangeView* Open(Engine::GameObject* on = nullptr) {
        auto* view = (on ? on : &def->gameObject())->AddComponent<SkyChangeView>();
        player.Step();
        return view;
    }
    void Snap() {
        // Goes in at the hub, not at OnGesture, so that registering and removing the listener is
        // tested too.
        hub->OnGestureResult(nullptr, GestureResultProperty{GestureHand::RightHand, GestureIndex::SnapFinger, true, false});
        player.Step();
    }
    // Whether the console got `text` since the last call.
    bool Logged(const std::string& text) {
        const bool found = console.Contains(text);
        console.Clear();
        return found;
    }
    void Run(float seconds) {
        // Counts a step as 1/30 s and rounds up: Run(0.25f) makes 8 steps, from t = 0 to 7/30,
        // about 0.27 s in all.
        for (float t = 0; t < seconds; t += 1.0f / 30) player.Step();
    }

    // Plain pointers to objects the scene owns. They dangle once their object is destroyed, so
    // checks across a destruction hold an Engine::Ref instead.
    SDK::SDKManager* sdk = nullptr;
    SDK::HandEvent::HandGestureEventsHandle* hub = nullptr;
    FakeSkyHelper* sky = nullptr;
    Common::RecordView* panel = nullptr;
    Engine::Camera* effCamera = nullptr;
    Engine::RawImage* mixed = nullptr;
    Engine::GameObject* whaleModel = nullptr;
    SkySceneDef* def = nullptr;
};

TEST_F(SkyChangeViewTest, RendersIntoThePanelAndBindsTheRecordsTexturesOnce) {
    SkyChangeView* view = Open();
    EXPECT_EQ(SkyChangeView::Inst(), view);
    EXPECT_EQ(effCamera->targetTexture, panel->renderTexture()) << "what is shown is what is recorded";
    EXPECT_EQ(panel->record(), view);
    EXPECT_TRUE(mixed->gameObject().activeSelf());
    EXPECT_EQ(mixed->material()->GetFloat("_UseAlph"), 1.0f);
    // The same sum as in the view's Start: panel texture width over screen width, applied to 1920
    // x 1080.
    const float scale = static_cast<float>(Common::RecordView::kTextureWidth) / Engine::Screen::width();
    const auto* rect = mixed->gameObject().GetComponent<Engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect->sizeDelta.x, scale * 1920);
    EXPECT_FLOAT_EQ(rect->sizeDelta.y, scale * 1080);
    EXPECT_TRUE(Logged("skyDatas is null ")) << "no record yet";
    // Reads against its name: true means the binding is still to be done, and it turns false once
    // a record's textures are bound.
    EXPECT_TRUE(view->texturesBound());

    const auto first = Record(255);
    sky->record = first;
    player.Step();
    EXPECT_FALSE(view->texturesBound());
    // The picture goes to the image and to "_MainTex", the mask to "_SubTex".
    EXPECT_EQ(mixed->texture, first->colorTexture);
    EXPECT_EQ(mixed->material()->GetTexture("_MainTex"), first->colorTexture);
    EXPECT_EQ(mixed->material()->GetTexture("_SubTex"), first->maskTexture);

    sky->record = Record(255);  // the component's textures are updated in place; a new pair is not bound
    player.Step();
    EXPECT_EQ(mixed->texture, first->colorTexture);
    EXPECT_EQ(mixed->material()->GetTexture("_MainTex"), first->colorTexture);
    EXPECT_EQ(view->skyData(), sky->record) << "the record itself is read every frame";
}

TEST_F(SkyChangeViewTest, CheckSkyComparesTheSampledShareOfSky) {
    SkyChangeView* view = Open();
    // The pairs around the limits matter most: 50 against 51 for a mask byte, and a full mask
    // against a threshold of 1, where 369 / 368.64 is about 1.001 and still passes. The case
    // without a record follows one that is all sky, so a record kept by mistake would show up as
    // true.
    struct Case {
        const char* name;
        std::shared_ptr<SDK::SkyData> record;
        float threshold;
        bool sky;
    } cases[] = {
        {"all sky", Record(255), 0.5f, true},
        {"all sky, above 1 (369 / 368.64)", Record(255), 1.0f, true},
        {"50 is not sky", Record(50), 0.5f, false},
        {"51 is", Record(51), 0.5f, true},
        {"no record", nullptr, 0.0f, false},
        {"a record without a mask", std::make_shared<SDK::SkyData>(), 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sky->record = c.record;
        // CheckSky reads the record that Update took last, so a new one counts only after a step.
        player.Step();
        EXPECT_EQ(view->CheckSky(c.threshold), c.sky);
    }
}

TEST_F(SkyChangeViewTest, SkyAlphAmTweensTheAlphaToOneAndBackToZero) {
    SkyChangeView* view = Open();
    view->SkyAlphAm(true, 0.5f);
    Run(0.25f);
    // About 0.27 s of the 0.5 s have passed. The wide range leaves room for an easing curve and
    // for the rounding in Run.
    EXPECT_GT(view->mixedAlphAm(), 0.2f);
    EXPECT_LT(view->mixedAlphAm(), 0.8f);
    // Together with the first run this makes 19 steps, about 0.63 s, well past the end of the
    // fade.
    Run(0.35f);
    EXPECT_EQ(view->mixedAlphAm(), 1.0f);
    EXPECT_EQ(mixed->material()->GetFloat("_Alph"), 1.0f);
    view->SkyAlphAm(false, 1.0f);
    Run(1.1f);
    EXPECT_EQ(view->mixedAlphAm(), 0.0f);
    EXPECT_EQ(mixed->material()->GetFloat("_Alph"), 0.0f);

    // Starts a fade and destroys the view before its first step, so a tween that outlived the view
    // would call into a destroyed object.
    view->SkyAlphAm(true, 1.0f);
    Engine::Object::Destroy(&view->gameObject());
    player.Step();
    EXPECT_NO_FATAL_FAILURE(Run(1.1f)) << "the tween ends with its view";
    // The tween is gone from the list as well, not merely silent.
    EXPECT_EQ(Engine::Tweens::activeCount(), 0);
}

// A snap reaches the whale through the view; the whale shows itself and fades the sky in only
// when the picture has sky. Once the view is gone, the facade no longer calls it.
TEST_F(SkyChangeViewTest, SnapsReachTheWhaleUntilTheViewIsDestroyed) {
    SkyChangeView* view = Open();
    // The view knows its whale only as an ISkyEffect; the cast gives access to whaleShown.
    auto* whale = dynamic_cast<AnimalCtrl*>(view->skyEffect());
    ASSERT_NE(whale, nullptr);
    EXPECT_EQ(def->effObj(), whale);
    // Hidden by the whale's Awake; the test never switches the model off itself.
    EXPECT_FALSE(whaleModel->activeSelf());

    // An empty mask while the alpha is still 0, so both ways for the whale to accept the snap
    // fail.
    sky->record = Record(0);
    player.Step();
    // Earlier lines are dropped so that the "[Whale]" found next can only come from this snap.
    console.Clear();
    Snap();
    EXPECT_TRUE(Logged("[Whale]")) << "the snap arrived";
    EXPECT_FALSE(whale->whaleShown()) << "no sky in the picture";

    sky->record = Record(255);
    // Brings the new record into the view before the snap asks for the sky share.
    player.Step();
    Snap();
    EXPECT_TRUE(whale->whaleShown());
    EXPECT_TRUE(whaleModel->activeSelf());
    // Runs past the 1 s fade, so the alpha has reached exactly 1.
    Run(1.1f);
    EXPECT_EQ(view->mixedAlphAm(), 1.0f);
    Snap();
    // The model goes at once with the snap; only the sky takes a second to fade.
    EXPECT_FALSE(whaleModel->activeSelf());

    Engine::Object::Destroy(&def->gameObject());  // the scene goes, view and all
    player.Step();
    console.Clear();
    Snap();
    // The hub logs this when a snap finds no callback, which shows that OnDestroy took the
    // listener away.
    EXPECT_TRUE(Logged("SnapFinger_CallBack IS NULL")) << "the listener left with the view";
}

TEST_F(SkyChangeViewTest, LoadWhaleDisposesThePreviousWhale) {
    // No view is open in this test, so the whale wakes without one and leaves the sky alpha alone.
    // The reference goes empty once its whale is destroyed.
    Engine::Ref<AnimalCtrl> first = dynamic_cast<AnimalCtrl*>(def->LoadWhale());
    ASSERT_TRUE(first);
    Engine::Ref<AnimalCtrl> second = dynamic_cast<AnimalCtrl*>(def->LoadWhale());
    player.Step();
    EXPECT_FALSE(first) << "disposed";
    ASSERT_TRUE(second);
    EXPECT_EQ(def->effObj(), second.get());
    // Dispose destroys the component and not its object, which is why the second whale could be
    // placed on the same one.
    EXPECT_TRUE(def->deps.front()) << "the whale's object is the scene's and stays";

    def->deps.clear();
    // With no object to load from there is no new whale, yet the previous one is still ended, as
    // the check after the step shows.
    EXPECT_EQ(def->LoadWhale(), nullptr);
    player.Step();
    EXPECT_FALSE(second);
}

// The recording panel's calls go to the whale; Dispose ends the whale and the view's UI once,
// and closes the view through the main UI.
TEST_F(SkyChangeViewTest, DisposeEndsTheWhaleAndClosesTheViewOnce) {
    auto* uiObject = Engine::GameObject::Create("Canvas");
    uiObject->AddComponent<Engine::Canvas>();
    uiObject->AddComponent<Common::UIMain>();
    // The view gets an object of its own below the main UI, so that closing it leaves the scene
    // holder alive for the last check.
    auto* viewObject = Engine::GameObject::Create("SkyChangeView");
    viewObject->transform().SetParent(&uiObject->transform());
    Engine::Ref<SkyChangeView> view = Open(viewObject);
    Engine::Ref<AnimalCtrl> whale = dynamic_cast<AnimalCtrl*>(view->skyEffect());
    ASSERT_TRUE(whale);
    view->HideGuid(true);
    EXPECT_TRUE(whale->guideHidden());
    view->EnableEff(false);
    // EnableEff switches the whale's whole object, not just the model under "offset".
    EXPECT_FALSE(whale->gameObject().activeSelf());
    view->EnableEff(true);
    EXPECT_EQ(view->audioSource(), def->audioSource.get());
    EXPECT_FALSE(view->IsRecordMicrophone());

    // Taken before Dispose, because the path through the image's parent is gone afterwards.
    Engine::Ref<Engine::GameObject> rttUi = &mixed->transform().parent()->gameObject();
    view->Dispose();
    // The second call must return at the disposed_ flag: the first has already asked the main UI
    // to close the view.
    view->Dispose();
    player.Step();
    EXPECT_FALSE(view) << "closed through the main UI";
    EXPECT_FALSE(whale);
    EXPECT_FALSE(rttUi);
    EXPECT_EQ(panel->record(), nullptr) << "the panel forgets the view";
    // A whale loaded after the view went is not the view's to end.
    Engine::Ref<AnimalCtrl> next = dynamic_cast<AnimalCtrl*>(def->LoadWhale());
    player.Step();
    EXPECT_TRUE(next);
}

TEST_F(SkyChangeViewTest, SkyTestShowsTheRecordAndItsToggleSwitchesTheCutOut) {
    auto* object = Engine::GameObject::Create("SkyTest");
    auto* camera = object->AddComponent<Engine::Camera>();
    auto* toggle = Engine::GameObject::Create("Toggle")->AddComponent<Engine::Toggle>();
    auto* test = object->AddComponent<SkyTest>();
    // The fields are set before the step, so SkyTest finds them when it starts.
    test->maincamera = camera;
    test->mixed = mixed;
    test->tg = toggle;
    player.Step();
    EXPECT_EQ(camera->targetTexture, panel->renderTexture());
    ASSERT_TRUE(mixed->texture);
    EXPECT_EQ(mixed->texture->width(), 1920) << "its own picture until a record comes";
    // The toggle drives "_UseAlph" directly: -1 when off, 1 when on.
    toggle->isOn(false);
    EXPECT_EQ(mixed->material()->GetFloat("_UseAlph"), -1.0f);
    toggle->isOn(true);
    EXPECT_EQ(mixed->material()->GetFloat("_UseAlph"), 1.0f);

    const auto record = Record(255);
    sky->record = record;
    player.Step();
    EXPECT_EQ(mixed->texture, record->colorTexture);
    // False means bound here too, as SkyTest uses the same kind of binder as the view.
    EXPECT_FALSE(test->binder().texturesBound());
}

}  // namespace
}  // namespace KvApp::Sky
