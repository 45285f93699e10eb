/*
 * Checks the angle first as a pure function of rows and fy, then in a scene, where the test raises
 * the manager's calibration event itself and reads the camera's field of view back. No depth
 * stream has to run for this.
 */
#include "sdk/tof/AdjustCameraFOV.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "sdk/tof/VantrixTofManager.h"
#include "sdk/testing/ViewerPhone.h"

namespace Vantrix::V0::Tof {
namespace {

TEST(AdjustCameraFOVTest, VerticalFieldOfViewOfTheDepthCamera) {
    struct Case {
        int depthHeight;
        float fy;
        std::optional<float> degrees;
    };
    // Worked by hand for the second row: 120 / 291.112915 is 0.4122, whose arctangent is 22.40
    // degrees, doubled 44.80.
    const Case cases[] = {
        {180, 200.0f, 48.455f},
        {240, 291.112915f, 44.80f},  // the built-in calibration's depth camera
        {240, 0.0f, std::nullopt},
        {240, -5.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.depthHeight << " rows, fy " << c.fy);
        CalibrationSettingsProperty s;
        s.depthHeight = c.depthHeight;
        s.d.fy = c.fy;
        auto fov = AdjustCameraFOV::VerticalFieldOfView(s);
        // Must hold before the values are compared: it ensures that c.degrees has a value whenever
        // fov has one.
        ASSERT_EQ(fov.has_value(), c.degrees.has_value());
        if (fov) {
            EXPECT_NEAR(*fov, *c.degrees, 0.01f);
        }
    }
}

}  // namespace
}  // namespace Vantrix::V0::Tof

namespace Vantrix::V0::Tof {
namespace {

class AdjustCameraFOVSceneTest : public Testing::ViewerPhone {};

TEST_F(AdjustCameraFOVSceneTest, TheCameraTakesTheDepthFieldOfViewWhileEnabled) {
    // Created before the AdjustCameraFOV, which looks the manager up when it is enabled.
    auto* tof = Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();
    auto* go = Engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    auto* adjust = go->AddComponent<AdjustCameraFOV>();
    auto calibration = std::make_shared<CalibrationSettingsProperty>();
    calibration->depthHeight = 180;
    calibration->d.fy = 200;
    tof->CalibrationSettingsLoaded(calibration);
    EXPECT_NEAR(camera->fieldOfView, 48.455f, 0.01f);

    calibration->d.fy = 0;
    // A value other than 48.455, so that any write by the handler would show.
    camera->fieldOfView = 60;
    tof->CalibrationSettingsLoaded(calibration);
    EXPECT_EQ(camera->fieldOfView, 60) << "no depth focal length: unchanged";

    adjust->enabled(false);
    // fy is valid again, so only the removed handler can explain an unchanged 60.
    calibration->d.fy = 200;
    tof->CalibrationSettingsLoaded(calibration);
    EXPECT_EQ(camera->fieldOfView, 60) << "disabled: not listening";
}

TEST_F(AdjustCameraFOVSceneTest, WithoutAToFManagerNothingIsSubscribed) {
    auto* go = Engine::GameObject::Create("Camera");
    auto* camera = go->AddComponent<Engine::Camera>();
    go->AddComponent<AdjustCameraFOV>();
    // Comes after the component was enabled, so the component never subscribed to this manager's
    // event.
    auto* tof = Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();
    auto calibration = std::make_shared<CalibrationSettingsProperty>();
    calibration->depthHeight = 180;
    calibration->d.fy = 200;
    tof->CalibrationSettingsLoaded(calibration);
    // Nothing in this test sets 60; it is the field of view the camera starts with.
    EXPECT_EQ(camera->fieldOfView, 60);
}

}  // namespace
}  // namespace Vantrix::V0::Tof
