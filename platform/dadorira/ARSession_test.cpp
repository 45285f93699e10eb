/*
 * Exercises the static ARSession calls against a simulated phone that faces a wall, plus the
 * Depth16 packing on hand-made samples. ARSession keeps its state between calls, so the fixture
 * puts in a device and the engine clock before a test and takes the device and the Android host
 * away after it. A test scripts the phone or the camera permission first, then creates,
 * configures, resumes and updates a session, and reads the current frame. Frames follow the clock,
 * so a test that wants a new one moves the time on before updating again.
 */
#include "platform/dadorira/ARSession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/android/AndroidJava.h"
#include "engine/scene/testing/SceneTestKit.h"
#include "platform/android/AndroidHost.h"
#include "platform/dadorira/Depth16.h"
#include "platform/dadorira/NativeFrameStore.h"
#include "platform/device/DeviceTestScenes.h"

namespace Platform::DaDorira {
namespace {

using Platform::Android::PermissionScript;

// The distance to the wall is in metres. The default model has the AR platform; the availability
// test passes one that lacks it.
std::shared_ptr<const kvar::device::SimulatedDevice> WallPhone(double distance, const char* model = "KD-3100") {
    return std::make_shared<kvar::device::SimulatedDevice>(kvar::device::testing::WallScenario(distance),
                                                           *kvar::device::PhoneModel::FindBuiltin(model));
}

class ARSessionTest : public Engine::Testing::PlayerTest {
protected:
    // A null clock selects the engine's time again. That matters after the frame rate test, whose
    // clock reads a local variable of its own.
    void SetUp() override {
        PlayerTest::SetUp();
        ARSession::SetDevice(WallPhone(2.0));
        ARSession::SetClock(nullptr);
    }
    // The device and the Android host are held statically and would otherwise outlast the fixture
    // and reach the next test.
    void TearDown() override {
        ARSession::SetDevice(nullptr);
        Engine::Android::SetJavaHost(nullptr);
        PlayerTest::TearDown();
    }
    // Writes the phone's script and makes the platform start over. The reset must follow the
    // write, because that is when the script is read again; it keeps the device but drops the
    // session.
    void Script(const std::string& json) {
        const auto path = device.Host(std::string(DaDoriraScript::kPath));
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is closed and complete at the end of this
        // statement, before the reset.
        std::ofstream(path) << json;
        ARSession::Reset();
    }
    // Replaces the whole Android host, so a later call in the same test starts from a fresh
    // permission state.
    void Camera(PermissionScript script) {
        Platform::Android::AndroidHostConfig config;
        config.permissions[ARSession::kCameraPermission] = {script, 0};
        config.dialogPausesApp = false;
        Engine::Android::SetJavaHost(std::make_shared<Platform::Android::AndroidHost>(config));
    }
    // Brings a session to RUNNING. The update at the end is needed because a resumed session has
    // no current frame yet.
    void StartRunning(ARConfigBase config = {}) {
        ARSession::CreateSession();
        ARSession::ConfigureSession(config);
        ARSession::ResumeSession();
        ARSession::UpdateSession();
    }

    // The root that Script writes into. The test framework builds a new fixture for each test, so
    // a script does not carry over.
    Engine::Testing::TempDeviceRoot device;
};

// The answers in a row are for consecutive requests on one phone: an accepted install reports
// REQUESTED once and INSTALLED from then on, while a declined one keeps throwing.
TEST_F(ARSessionTest, InstallFlowsFollowTheScript) {
    struct Case {
        const char* script;
        std::vector<std::string> answers;  // per request: INSTALLED, REQUESTED or the error
    };
    const Case cases[] = {
        {"{}", {"INSTALLED", "INSTALLED"}},
        {R"({"install": "accepted"})", {"REQUESTED", "INSTALLED", "INSTALLED"}},
        {R"({"install": "declined"})", {"REQUESTED", "declined", "declined"}},
        {R"({"install": "networkDown"})", {"network"}},
        {R"({"install": "deviceNotCompatible"})", {"device"}},
        {R"({"install": "zvuiNotCompatible"})", {"zvui"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Script(c.script);
        for (const std::string& expected : c.answers) {
            std::string got;
            try {
                got = ARSession::RequestInstall(true) == InstallStatus::INSTALLED ? "INSTALLED" : "REQUESTED";
            } catch (const DaDoriraException& e) {
                // An error without a short name here is recorded by its message, so the failed
                // comparison shows what was thrown.
                switch (e.Error()) {
                    case DaDoriraError::UserDeclinedInstallation: got = "declined"; break;
                    case DaDoriraError::NetworkNotAvailable: got = "network"; break;
                    case DaDoriraError::DeviceNotCompatible: got = "device"; break;
                    case DaDoriraError::ZvuiNotCompatible: got = "zvui"; break;
                    default: got = e.what();
                }
            }
            EXPECT_EQ(got, expected);
        }
    }
}

TEST_F(ARSessionTest, AvailabilityNeedsThePlatformOnThePhoneAndInTheScript) {
    EXPECT_TRUE(ARSession::IsArEngineAvailable());
    Script(R"({"available": false})");
    EXPECT_FALSE(ARSession::IsArEngineAvailable());
    ARSession::SetDevice(WallPhone(2.0, "KT-2300"));
    // The empty script removes the earlier "available": false, leaving the phone model as the only
    // reason for the answer.
    Script("{}");
    EXPECT_FALSE(ARSession::IsArEngineAvailable()) << "a phone model without the platform";
}

// The rows with a script grant the camera, and the row that refuses the camera has an empty
// script, so a single cause is at work in each. An install that would be accepted still counts as
// not installed here, because nobody has requested it.
TEST_F(ARSessionTest, CreationFailuresByScriptAndPermission) {
    struct Case {
        const char* script;
        PermissionScript camera;
        DaDoriraError error;
    };
    const Case cases[] = {
        {R"({"create": "deviceNotCompatible"})", PermissionScript::Granted, DaDoriraError::DeviceNotCompatible},
        {R"({"create": "tooOld"})", PermissionScript::Granted, DaDoriraError::ApkTooOld},
        {R"({"create": "notInstalled"})", PermissionScript::Granted, DaDoriraError::ServiceNotInstalled},
        {R"({"install": "accepted"})", PermissionScript::Granted, DaDoriraError::ServiceNotInstalled},
        {"{}", PermissionScript::Refused, DaDoriraError::CameraPermissionNotGranted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Script(c.script);
        Camera(c.camera);
        try {
            ARSession::CreateSession();
            // Reached only if creation did not throw. It records the failure without ending the
            // test, so the remaining rows still run.
            ADD_FAILURE() << "created";
        } catch (const DaDoriraException& e) {
            EXPECT_EQ(e.Error(), c.error);
        }
        EXPECT_FALSE(ARSession::SessionCreated());
        EXPECT_EQ(ARSession::Status(), SessionStatus::STOPPED);
    }
}

// Walks one session through its states. UpdateSession and PauseSession are also called with no
// session, where they must neither throw nor change the status.
TEST_F(ARSessionTest, StatusThroughTheSessionLife) {
    ARSession::UpdateSession();
    EXPECT_EQ(ARSession::Status(), SessionStatus::STOPPED);
    ARSession::PauseSession();  // nothing to pause
    ARSession::CreateSession();
    EXPECT_EQ(ARSession::Status(), SessionStatus::INIT);
    ARSession::ConfigureSession({});
    ARSession::ResumeSession();
    EXPECT_EQ(ARSession::Status(), SessionStatus::RESUMED);
    EXPECT_FALSE(ARSession::CurrentFrame());
    ARSession::UpdateSession();
    EXPECT_EQ(ARSession::Status(), SessionStatus::RUNNING);
    ASSERT_TRUE(ARSession::CurrentFrame());
    ARSession::PauseSession();
    EXPECT_EQ(ARSession::Status(), SessionStatus::PAUSED);
    // Resuming after a pause gives RESUMED, not RUNNING; it takes another update to get back to
    // RUNNING.
    ARSession::ResumeSession();
    EXPECT_EQ(ARSession::Status(), SessionStatus::RESUMED);
    ARSession::StopSession();
    EXPECT_EQ(ARSession::Status(), SessionStatus::STOPPED);
    EXPECT_FALSE(ARSession::CurrentFrame());
    EXPECT_EQ(ARSession::NativeSessionHandle(), 0u);
}

// Depth configurations -1 and 9 are refused, while the depth test below runs with 0 and 1. A
// refusal leaves the session usable: the same one then accepts the body configuration.
TEST_F(ARSessionTest, ConfigurationsThePhoneLacksAreRefused) {
    ARSession::CreateSession();
    ARConfigBase noDepthSize;
    noDepthSize.depthConfiguration = -1;
    ARConfigBase unknownDepth;
    unknownDepth.depthConfiguration = 9;
    ARConfigBase body;
    body.trackingType = ARTrackingType::Body;
    body.bodyMask = true;
    for (const ARConfigBase* refused : {&noDepthSize, &unknownDepth}) {
        try {
            ARSession::ConfigureSession(*refused);
            ADD_FAILURE() << "configured";
        } catch (const DaDoriraException& e) {
            EXPECT_EQ(e.Error(), DaDoriraError::ConfigurationNotSupported);
        }
    }
    EXPECT_NO_THROW(ARSession::ConfigureSession(body));
    // The configuration was accepted just before, so the throw that follows can only come from the
    // missing session.
    ARSession::StopSession();
    EXPECT_THROW(ARSession::ConfigureSession(body), DaDoriraException) << "no session";
}

// At 30 fps, 0.01 s is 0.3 of a period and still belongs to frame 0, so the update keeps the same
// frame object. At 2/30 s frame 2 is due and frame 1 is skipped, not delivered late.
TEST_F(ARSessionTest, FramesComeAtThirtyPerSecondOfTheClock) {
    double now = 0;
    ARSession::SetClock([&now] { return now; });
    StartRunning();
    auto first = ARSession::CurrentFrame();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->TimestampNs(), 0);
    now = 0.01;  // within the same frame period
    ARSession::UpdateSession();
    EXPECT_EQ(ARSession::CurrentFrame(), first);
    now = 2.0 / 30;
    ARSession::UpdateSession();
    auto third = ARSession::CurrentFrame();
    // Two periods are 2,000,000,000 / 30 = 66,666,666.67 ns, rounded to the nearest nanosecond.
    EXPECT_EQ(third->TimestampNs(), 66'666'667);
    EXPECT_NE(third->NativeHandle(), first->NativeHandle());
}

TEST_F(ARSessionTest, DepthIsTheWorldInDepth16AtTheConfigurationsSize) {
    struct Case {
        std::int32_t configuration;
        int width, height;
    };
    for (const Case c : {Case{0, 240, 180}, Case{1, 160, 120}}) {
        SCOPED_TRACE(c.configuration);
        ARConfigBase config;
        config.depthConfiguration = c.configuration;
        // Ends the session of the previous pass before StartRunning creates another; on the first
        // pass there is none and the call does nothing.
        ARSession::StopSession();
        StartRunning(config);
        auto depth = ARSession::CurrentFrame()->AcquireDepthImage();
        ASSERT_TRUE(depth);
        EXPECT_EQ(depth->width, c.width);
        EXPECT_EQ(depth->height, c.height);
        // With an even height, half the sample count is the start of the middle row, and half the
        // width leads to its centre. For 240 by 180 that is 21600 + 120, row 90 and column 120.
        const std::uint16_t centre = depth->samples[depth->samples.size() / 2 + c.width / 2];
        EXPECT_NEAR(Depth16::Millimetres(centre), 2000, 30) << "the wall 2 m ahead";
        EXPECT_GE(Depth16::Confidence(centre), 1);
    }
    ARConfigBase noDepth;
    noDepth.depth = false;
    ARSession::StopSession();
    StartRunning(noDepth);
    EXPECT_FALSE(ARSession::CurrentFrame()->AcquireDepthImage());
}

// A sample holds millimetres in its low 13 bits and a confidence of 0 to 7 in the top 3. The four
// inputs cover no depth, full amplitude, the largest distance that fits (8191) with a weak
// amplitude that still gives 1, and a distance that does not fit.
TEST(Depth16Test, SplitsDistanceAndConfidence) {
    kvar::device::TofFrame tof;
    tof.width = 4;
    tof.height = 1;
    const std::int16_t mm[4] = {0, 1500, 8191, 9000};
    const std::int16_t amplitude[4] = {0, 4095, 10, 4095};
    for (int i = 0; i < 4; ++i) {
        // The sensor's samples are bytes with the low one first: 1500 is stored as 220, 5, since 5
        // * 256 + 220 = 1500.
        tof.depth.push_back(static_cast<std::uint8_t>(mm[i] & 0xff));
        tof.depth.push_back(static_cast<std::uint8_t>(mm[i] >> 8));
        tof.confidence.push_back(static_cast<std::uint8_t>(amplitude[i] & 0xff));
        tof.confidence.push_back(static_cast<std::uint8_t>(amplitude[i] >> 8));
    }
    const Depth16Image image = Depth16::FromTof(tof, 4095);
    ASSERT_EQ(image.samples.size(), 4u);
    EXPECT_EQ(image.samples[0], 0) << "no depth";
    EXPECT_EQ(Depth16::Millimetres(image.samples[1]), 1500);
    EXPECT_EQ(Depth16::Confidence(image.samples[1]), 7);
    EXPECT_EQ(Depth16::Millimetres(image.samples[2]), 8191);
    EXPECT_EQ(Depth16::Confidence(image.samples[2]), 1);
    EXPECT_EQ(image.samples[3], 0) << "beyond 13 bits is no depth";
    // The shift binds tighter than the or, so the expected value is 40960 + 1234 = 42194.
    EXPECT_EQ(Depth16::Pack(1234, 5), 1234 | 5 << 13);
}

// The chroma block follows the 307200 luma bytes and holds V and U in turn, 153600 bytes together.
// The U plane starts one byte into it and so is one byte shorter, 153599.
TEST_F(ARSessionTest, CameraImageIsSemiPlanarWithChromaStrideTwo) {
    StartRunning();
    ARCameraImage image = ARSession::CurrentFrame()->AcquireCameraImage();
    ASSERT_TRUE(image.IsAvailable());
    EXPECT_EQ(image.Width(), 640);
    EXPECT_EQ(image.Height(), 480);
    EXPECT_EQ(image.RowStride(), 640);
    EXPECT_EQ(image.UvPixelStride(), 2);
    EXPECT_EQ(image.YPlaneLength(), 640 * 480);
    EXPECT_EQ(image.UPlane(), image.VPlane() + 1) << "interleaved V, U";
    EXPECT_EQ(image.VPlane(), image.YPlane() + 640 * 480);
    EXPECT_EQ(image.UPlaneLength(), 640 * 480 / 2 - 1);
    // The plane checks have to come before this, as the image gives out no luma pointer once
    // released.
    image.Release();
    EXPECT_FALSE(image.IsAvailable());
    EXPECT_EQ(image.YPlane(), nullptr);
}

// No session is needed to ask for a permission. The completion writes to a local vector by
// reference, so it has to run before the test ends.
TEST_F(ARSessionTest, PermissionCompletionWaitsForTheQueueOfALaterFrame) {
    Camera(PermissionScript::GrantedAfterRequest);
    EXPECT_FALSE(ARSession::HasCameraPermission());
    std::vector<bool> answers;
    ARSession::RequestPermissions({ARSession::kCameraPermission}, [&](bool all) { answers.push_back(all); });
    ARSession::RunQueuedMainThreadCallbacks();
    EXPECT_TRUE(answers.empty()) << "not in the frame of the request";
    player.Step();
    ARSession::RunQueuedMainThreadCallbacks();
    EXPECT_EQ(answers, std::vector<bool>{true});

    // A refusal reaches the completion as false; it is not thrown.
    Camera(PermissionScript::Refused);
    ARSession::RequestPermissions({ARSession::kCameraPermission}, [&](bool all) { answers.push_back(all); });
    player.Step();
    ARSession::RunQueuedMainThreadCallbacks();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(ARSessionTest, DisplayUvsCropToTheScreenAndTurnWithTheDisplay) {
    StartRunning();
    // Four corners as u, v pairs: (0,1), (0,0), (1,1), (1,0).
    const std::array<float, 8> base = {0, 1, 0, 0, 1, 1, 1, 0};
    ARSession::SetDisplayGeometry(ScreenOrientation::LandscapeLeft, 640, 480);
    ARSession::UpdateSession();
    // The update before this step still falls in the period of the frame already taken. The step
    // moves the engine clock on, so the next update takes a frame with the new geometry.
    player.Step();
    ARSession::UpdateSession();
    auto same = ARSession::CurrentFrame()->TransformDisplayUvCoords(base);
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(same[i], base[i]);
    ARSession::SetDisplayGeometry(ScreenOrientation::PortraitUpsideDown, 480, 480);
    player.Step();
    ARSession::UpdateSession();
    // The screen needs 480 of the picture's 640 columns, which is 0.75, so 0.125 is cut at each
    // end and u runs from 0.125 to 0.875.
    auto turned = ARSession::CurrentFrame()->TransformDisplayUvCoords(base);
    // The landscape picture turned upright on a square screen: the middle three quarters of
    // its width span the screen's height, its top edge at the left.
    EXPECT_FLOAT_EQ(turned[0], 0.875f);
    EXPECT_FLOAT_EQ(turned[1], 1.0f);
    EXPECT_FLOAT_EQ(turned[6], 0.125f);
    EXPECT_FLOAT_EQ(turned[7], 0.0f);
    // A 480 by 640 screen has exactly the shape of the turned picture, so nothing is cropped and
    // the corners only change places.
    ARSession::SetDisplayGeometry(ScreenOrientation::Portrait, 480, 640);
    player.Step();
    ARSession::UpdateSession();
    auto portrait = ARSession::CurrentFrame()->TransformDisplayUvCoords(base);
    const std::array<float, 8> quarter = {0, 0, 1, 0, 0, 1, 1, 1};  // left-top is the picture's left-bottom
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(portrait[i], quarter[i]) << i;
    EXPECT_EQ(ARSession::CallLog().lastOrientation, ScreenOrientation::Portrait);
}

// Running frames alone make no texture; it exists once asked for and is filled by later updates,
// hence the count taken before the step.
TEST_F(ARSessionTest, CameraTextureFollowsTheFrames) {
    StartRunning();
    EXPECT_FALSE(ARSession::CameraTexture());
    auto texture = ARSession::CreateCameraTexture();
    ASSERT_TRUE(texture);
    const auto before = texture->updateCount();
    player.Step();
    ARSession::UpdateSession();
    EXPECT_GT(texture->updateCount(), before);
    EXPECT_EQ(texture->width(), 640);
    EXPECT_EQ(texture->height(), 480);
}

}  // namespace
}  // namespace Platform::DaDorira
