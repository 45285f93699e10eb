/*
 * Checks the layout arithmetic and then runs both sky controllers against simulated camera
 * sources. DemoRig builds the gesture hub and the two images, and each fixture adds its own
 * picture source and a controller wired to that rig. The tests push a camera frame, step the
 * engine, and read the result through the controller's accessors, the materials and the console.
 * The model file has to be in place and the controller wired before the first step, because that
 * is when Start runs.
 */
#include "app/sdkfacade/skyscene/SkyDemoController.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "app/sdkfacade/DaDoriraColorDataHelper.h"
#include "app/sdkfacade/HandGestureEventsHandle.h"
#include "app/sdkfacade/SDKManager.h"
#include "app/sdkfacade/SdkFacadeComponents.h"
#include "app/sdkfacade/SkyPhoto.h"
#include "app/sdkfacade/skyscene/SkyAppController.h"
#include "app/sdkfacade/skyscene/SkyAppControllerDaDorira.h"
#include "app/sdkfacade/testing/RunningDaDoriraSession.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/scene/GameObject.h"
#include "sdk/color/ColorProperties.h"
#include "sdk/color/VantrixColorManager.h"
#include "sdk/hand/VantrixHandManager.h"
#include "sdk/testing/StreamPhone.h"

namespace KvApp::Sky {
namespace {

using Vantrix::V0::Hand::GestureHand;
using Vantrix::V0::Hand::GestureIndex;
using Vantrix::V0::Hand::GestureResultProperty;

// The two 16:9 screens need no offset, so they give 0 and just the fixed 5; the taller ones
// exercise the divisions. Each expected value is a whole number that a float holds exactly, so
// exact comparison works.
TEST(SkyDemoLayout, PlacesThePictureAndTheBarsForTheScreen) {
    struct Case {
        int w, h;
        float y, bottom;
    } cases[] = {{1080, 2340, 140, 425}, {1080, 1920, 0, 5}, {720, 1280, 0, 5}, {1440, 3200, 160, 645}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        EXPECT_EQ(SkyDemoController::MixedY(c.w, c.h), c.y);
        EXPECT_EQ(SkyDemoController::BottomBarShift(c.w, c.h), c.bottom);
    }
}

// The scene objects both demonstrations expect: the facade with its gesture hub, the mixing
// image with the sky material and the mask image.
struct DemoRig {
    // Plain pointers to components that live on engine objects; the rig deletes nothing itself.
    SDK::SDKManager* sdk = nullptr;
    SDK::HandEvent::HandGestureEventsHandle* hub = nullptr;
    Engine::RawImage* mixed = nullptr;
    Engine::RawImage* im = nullptr;

    // Call it before the controller's first step: Start looks up the SDKManager instance once to
    // add its snap listener, and does not try again later.
    static DemoRig Build() {
        SDK::RegisterSdkFacadeComponents();
        DemoRig rig;
        auto* sdkObject = Engine::GameObject::Create("SDKManager");
        rig.hub = sdkObject->AddComponent<SDK::HandEvent::HandGestureEventsHandle>();
        rig.sdk = sdkObject->AddComponent<SDK::SDKManager>();
        rig.sdk->Init();
        rig.hub->StartStream();
        auto* canvas = Engine::GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto image = [canvas](const char* name) {
            auto* o = Engine::GameObject::Create(name);
            o->transform().SetParent(&canvas->transform());
            // Start sizes and places the mixing image only when it finds a RectTransform on the
            // object.
            o->AddComponent<Engine::RectTransform>();
            return o->AddComponent<Engine::RawImage>();
        };
        rig.mixed = image("Mixed");
        // Without a material the controller would skip binding the picture, the faded mask and the
        // tint, which the tests read back from here.
        rig.mixed->material(Engine::Material::FromJson(R"({"shader": "Kvar/Sky/Mix"})", "SkyMix"));
        rig.im = image("Mask");
        return rig;
    }
    // A template because the two controllers are wired alike. The texts, bars and ToggleSky stay
    // unset, so the null checks are exercised and the alpha depends on the trigger time alone.
    template <class T>
    void Wire(T& demo) const {
        demo.mixed = mixed;
        demo.im = im;
    }
    // Feeds the hub directly, without a hand tracking stream. The listener is not called at once:
    // the hub delivers the gesture during a later engine step.
    void Snap() const {
        hub->OnGestureResult(nullptr, GestureResultProperty{GestureHand::RightHand, GestureIndex::SnapFinger, true, false});
    }
};

void CopySkyModel(const std::filesystem::path& resource) {
    std::filesystem::create_directories(resource.parent_path());
    // Overwriting lets the copy succeed when an earlier run left the file behind; a missing source
    // throws and fails the test.
    std::filesystem::copy_file(std::string(KVAR_SOURCE_DIR) + "/assets/Resources/tflite/sky256.tflite", resource,
                               std::filesystem::copy_options::overwrite_existing);
}

// The depth SDK's colour stream at 1280 x 720 RGB on the simulated phone; its frames arrive on
// the framework's thread.
class SkyAppControllerTest : public Vantrix::V0::Testing::StreamPhone {
protected:
    void SetUp() override {
        StreamPhone::SetUp();
        CopySkyModel(assets.Resource("tflite/sky256.tflite"));
        // The event is static and outlives a test, so it is emptied here and again in TearDown to
        // keep old subscribers from hearing this test's gestures.
        Vantrix::V0::Hand::VantrixHandManager::OnGestureEstimated.Clear();
        WriteProfile(Vantrix::V0::CameraStartOrder::Default);
        MakeCore();
        color = Add<Vantrix::V0::Color::VantrixColorManager>();
        player.Step();
        auto rgb = std::make_shared<Vantrix::V0::Color::FormatConvertProperty>();
        rgb->format = Vantrix::V0::Color::ColorFormat::RGB;
        color->SetProperty(rgb);
        auto resolution = std::make_shared<Vantrix::V0::Color::ResolutionProperty>();
        resolution->width = 1280;
        resolution->height = 720;
        resolution->cameraId = "0";
        color->StartStream(resolution, true);
        ASSERT_TRUE(color->IsStreamActive());
        rig = DemoRig::Build();
        demo = Engine::GameObject::Create("SkyApp")->AddComponent<SkyAppController>();
        // Wiring comes before the step below, since Start hides the mixing image and binds the
        // mask textures through these references.
        rig.Wire(*demo);
        player.Step();
    }
    void TearDown() override {
        Vantrix::V0::Hand::VantrixHandManager::OnGestureEstimated.Clear();
        StreamPhone::TearDown();
    }
    // A colour frame, then one engine frame of `seconds`.
    void FrameOf(double seconds) {
        // The frame is pumped first so that the step after it finds a fresh picture; each call
        // then yields one more mask.
        Pump("vantrix_color_stream");
        player.Step(seconds);
    }

    Vantrix::V0::Color::VantrixColorManager* color = nullptr;
    DemoRig rig;
    SkyAppController* demo = nullptr;
};

// The picture appears with the first mask; a snap brings the sky in (the faded mask is the
// mask times the sky alpha), keeps it and takes it out again by 5 s.
TEST_F(SkyAppControllerTest, ASnapFadesTheSkyInAndOutOnTheMixedPicture) {
    EXPECT_FALSE(rig.mixed->gameObject().activeSelf()) << "hidden until the first mask";
    FrameOf(1.0 / 30);
    ASSERT_TRUE(demo->shown());
    EXPECT_TRUE(rig.mixed->gameObject().activeSelf());
    EXPECT_EQ(demo->frameWidth(), 1280);
    EXPECT_EQ(demo->frameHeight(), 720);
    EXPECT_EQ(rig.mixed->texture, demo->colorTexture());
    EXPECT_EQ(rig.mixed->material()->GetTexture("_MainTex"), demo->colorTexture());
    EXPECT_EQ(rig.mixed->material()->GetTexture("_SubTex"), demo->fadedMaskTexture());
    // Start put the trigger time 5 s in the past, where the fade has ended.
    EXPECT_EQ(demo->lastAlpha(), 0.0f) << "no trigger yet";

    rig.Snap();
    FrameOf(1.0 / 30);  // the hub hands the snap over after the controller's step
    // Times add up from the frame that delivered the snap: 0.05 s is halfway in, 0.55 s is full,
    // 4.0 s is halfway out and 5.0 s is gone.
    struct Step {
        double seconds;  // frame time after the previous step
        float alpha;
    } steps[] = {{0.05, 0.5f}, {0.5, 1.0f}, {3.45, 0.5f}, {1.0, 0.0f}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.alpha);
        FrameOf(s.seconds);
        EXPECT_NEAR(demo->lastAlpha(), s.alpha, 1e-3);
        std::lock_guard guard(demo->maskLock());
        const auto mask = demo->maskValues();
        const auto faded = demo->fadedMaskTexture()->GetRawTextureData();
        ASSERT_EQ(faded.size(), mask.size());
        // Samples every 997th value to keep the check quick. It uses the recorded alpha and the
        // controller's own truncation, so the bytes must match exactly even though the alpha
        // itself is only compared within 1e-3.
        for (std::size_t i = 0; i < mask.size(); i += 997)
            EXPECT_EQ(faded[i], static_cast<std::uint8_t>(static_cast<int>(demo->lastAlpha() * mask[i]) & 0xff));
    }
}

// A reader on another thread that takes the mask's lock always sees one whole mask while the
// controller segments frame after frame (run under TSan).
TEST_F(SkyAppControllerTest, TheMaskIsWrittenAndReadUnderItsLock) {
    FrameOf(1.0 / 30);
    std::atomic<bool> stop = false;
    std::atomic<int> reads = 0;
    std::thread reader([&] {
        while (!stop) {
            std::lock_guard guard(demo->maskLock());
            float sum = 0;
            // Adding up the values touches the whole mask under the lock, which gives the thread
            // sanitizer a read to set against the controller's writes.
            for (float v : demo->maskValues()) sum += v;
            EXPECT_GE(sum, 0.0f);
            ++reads;
        }
    });
    for (int i = 0; i < 5; ++i) FrameOf(1.0 / 30);
    // Must be set before join, or the reader would loop forever.
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    // One mask from the frame before the reader started and five from the loop.
    EXPECT_EQ(demo->segmentCount(), 6);
}

TEST_F(SkyAppControllerTest, SavesAPhotoAndRemovesItsSnapListenerWhenDestroyed) {
    FrameOf(1.0 / 30);
    // This only sets a flag; the photo is written in the show step of the frame that follows.
    demo->RequestSave();
    FrameOf(1.0 / 30);
    ASSERT_FALSE(demo->lastSavedName().empty());
    EXPECT_TRUE(std::filesystem::exists(root.Host(SDK::SkyPhoto::Folder() + "/" + demo->lastSavedName())));

    Engine::Object::Destroy(&demo->gameObject());
    // This step lets OnDestroy run and remove the listener. The console is cleared after it, so
    // the message looked for below can only come from the snap sent afterwards.
    player.Step();
    console.Clear();
    rig.Snap();
    player.Step();
    EXPECT_TRUE(console.Contains("SnapFinger_CallBack IS NULL")) << "no listener left";
}

// The DA Dorira camera of a KD-3100 (640 x 480) through the colour component's built-in
// conversion on its worker thread, in both picture forms.
class SkyAppControllerDaDoriraTest : public SDK::Testing::RunningDaDoriraSession {
protected:
    void SetUp() override {
        RunningDaDoriraSession::SetUp();
        CopySkyModel(assets.Resource("tflite/sky256.tflite"));
        Vantrix::V0::Hand::VantrixHandManager::OnGestureEstimated.Clear();
        rig = DemoRig::Build();
    }
    void TearDown() override {
        Vantrix::V0::Hand::VantrixHandManager::OnGestureEstimated.Clear();
        RunningDaDoriraSession::TearDown();
    }
    // Form and materials are set before the first frame, because Start picks the mixing material
    // from them. The controller and its colour source share one object, so destroying that object
    // removes both.
    SkyAppControllerDaDorira* Make(bool yuv) {
        auto* object = Engine::GameObject::Create("SkyApp");
        colorSource = object->AddComponent<Utils::DaDoriraColorDataHelper>();
        colorSource->useOpencv = false;
        auto* demo = object->AddComponent<SkyAppControllerDaDorira>();
        rig.Wire(*demo);
        demo->UseYUV = yuv;
        demo->YUV_Mat = Engine::Material::FromJson(R"({"shader": "Kvar/Sky/MixYUV"})", "SkyMixYUV");
        demo->RGB_Mat = Engine::Material::FromJson(R"({"shader": "Kvar/Sky/Mix"})", "SkyMix");
        return demo;
    }
    // Frames until the controller has taken `count` converted camera images.
    void Segmented(SkyAppControllerDaDorira& demo, int count) {
        while (demo.segmentCount() < count) {
            // Conversion runs on a worker thread, so the count is noted first, one frame is run,
            // the next conversion is awaited, and a second frame lets the controller take the
            // result. Before the worker exists the count is 0.
            const std::uint64_t before = colorSource->Worker() ? colorSource->Worker()->Conversions() : 0;
            Frame();
            ASSERT_TRUE(colorSource->Worker());
            ASSERT_TRUE(colorSource->Worker()->WaitConversions(before + 1));
            Frame();
        }
    }

    DemoRig rig;
    Utils::DaDoriraColorDataHelper* colorSource = nullptr;
};

TEST_F(SkyAppControllerDaDoriraTest, ShowsTheCameraPictureInEitherFormAndSegmentsIt) {
    for (bool yuv : {false, true}) {
        SCOPED_TRACE(yuv ? "YUV" : "RGB");
        auto* demo = Make(yuv);
        Frame();
        // One frame is enough for the choice of material, before any picture has been segmented.
        EXPECT_EQ(rig.mixed->material(), yuv ? demo->YUV_Mat : demo->RGB_Mat);
        Segmented(*demo, 2);
        ASSERT_TRUE(demo->shown());
        EXPECT_EQ(demo->frameWidth(), 640);
        EXPECT_EQ(demo->frameHeight(), 480);
        const auto material = rig.mixed->material();
        if (yuv) {
            ASSERT_TRUE(demo->yTexture());
            EXPECT_EQ(demo->yTexture()->width(), 640);
            EXPECT_EQ(material->GetTexture("_Tex_Y"), demo->yTexture());
            // In the YUV form the Y plane also serves as the main texture, and the U plane has
            // half its width, 320 for 640.
            EXPECT_EQ(material->GetTexture("_MainTex"), demo->yTexture());
            EXPECT_EQ(material->GetTexture("_Tex_U")->width(), 320);
        } else {
            ASSERT_TRUE(demo->rgbTexture());
            EXPECT_EQ(demo->rgbTexture()->width(), 640);
            EXPECT_EQ(material->GetTexture("_MainTex"), demo->rgbTexture());
        }
        EXPECT_EQ(rig.mixed->texture, yuv ? demo->yTexture() : demo->rgbTexture());
        // Both passes share one rig, so the first controller must be gone before the next one
        // takes over the same images; the frame after it carries out the destruction.
        Engine::Object::Destroy(&demo->gameObject());
        Frame();
    }
}

}  // namespace
}  // namespace KvApp::Sky
