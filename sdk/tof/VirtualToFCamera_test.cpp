/*
 * Checks the projection at two levels. The first tests call the static functions directly and
 * compare the matrix, the projected pixels and the refusals with values worked out by hand. The
 * scene tests then run the component beside a real manager and camera, raise the calibration event
 * themselves and read the camera's projection back.
 */
#include "sdk/tof/VirtualToFCamera.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Vector4.h"
#include "sdk/tof/VantrixTofManager.h"
#include "sdk/testing/ViewerPhone.h"

namespace Vantrix::V0::Tof {
namespace {

using Engine::Matrix4x4;
using Engine::Vector4;

// Sets only the colour size and the intrinsics c, the parts of a calibration that the projection
// reads.
CalibrationSettingsProperty ColorCalibration(int width, int height, float fx, float fy, float cx,
                                             float cy) {
    CalibrationSettingsProperty s;
    s.colorWidth = width;
    s.colorHeight = height;
    s.c = {fx, fy, cx, cy};
    return s;
}

TEST(VirtualToFCameraTest, ProjectionOfAKnownCalibration) {
    // The principal point 60 px right of the picture's centre: the frustum reaches further left.
    Matrix4x4 m = VirtualToFCamera::ColorProjection(
        ColorCalibration(1280, 720, 1000, 1000, 700, 360), 0.3f, 1000.0f);
    // Worked by hand from the calibration above: left = -0.3 * 700 / 1000, right = 0.3 * (1280 -
    // 700) / 1000, and top and bottom are 0.3 * 360 / 1000 either side of the axis.
    const float left = -0.21f, right = 0.174f, bottom = -0.108f, top = 0.108f, n = 0.3f,
                f = 1000.0f;
    EXPECT_NEAR(m(0, 0), 2 * n / (right - left), 1e-5f);
    // Gives -0.036 / 0.384 = -0.09375; the sign would flip if left and right were mirrored.
    EXPECT_NEAR(m(0, 2), (right + left) / (right - left), 1e-5f);
    EXPECT_NEAR(m(1, 1), 2 * n / (top - bottom), 1e-4f);
    // cy = 360 is half of the height 720, so the vertical offset cancels out.
    EXPECT_NEAR(m(1, 2), 0.0f, 1e-6f);
    EXPECT_NEAR(m(2, 2), -(f + n) / (f - n), 1e-6f);
    EXPECT_NEAR(m(2, 3), -2 * f * n / (f - n), 1e-6f);
    // Makes clip w equal to -z, the distance in front of the camera, which the perspective divide
    // relies on.
    EXPECT_EQ(m(3, 2), -1.0f);
    // The entries not checked above must be exactly zero, so no tolerance is used.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            bool used = (r == 0 && (c == 0 || c == 2)) || (r == 1 && (c == 1 || c == 2)) ||
                        (r == 2 && (c == 2 || c == 3)) || (r == 3 && c == 2);
            if (!used) {
                EXPECT_EQ(m(r, c), 0.0f) << "(" << r << ", " << c << ")";
            }
        }
}

// What the camera must do: a point that the colour camera sees at pixel (u, v) lands on the
// same place of the view, whatever its distance; the principal point is the view's axis.
TEST(VirtualToFCameraTest, ColourPixelsLandOnTheirPlaceInTheView) {
    // fx differs from fy and the principal point is off centre on both axes, so swapped axes or a
    // wrong sign cannot cancel out.
    const CalibrationSettingsProperty s =
        ColorCalibration(1280, 720, 694.21552f, 687.00808f, 646.46436f, 381.8128f);
    const Matrix4x4 m = VirtualToFCamera::ColorProjection(s, 0.3f, 100.0f);
    struct Case {
        float u, v, distance;
    };
    // The principal point, the four corners of the picture and one inner pixel, each at its own
    // distance between the clip planes.
    const Case cases[] = {
        {646.46436f, 381.8128f, 1.0f},
        {0, 0, 2.0f},
        {1280, 720, 0.5f},
        {1280, 0, 3.0f},
        {0, 720, 1.5f},
        {320, 540, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "pixel (" << c.u << ", " << c.v << ") at " << c.distance);
        // View space: +x right, +y up, looking down -z; picture rows run downwards.
        Vector4 view((c.u - s.c.cx) / s.c.fx * c.distance, (s.c.cy - c.v) / s.c.fy * c.distance,
                     -c.distance, 1);
        Vector4 clip = m * view;
        // Pixel columns 0 to 1280 map to -1 to 1, so u = 320 expects -0.5; rows are flipped, so v
        // = 540 expects 1 - 1.5 = -0.5.
        EXPECT_NEAR(clip.x / clip.w, 2 * c.u / 1280 - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, 1 - 2 * c.v / 720, 1e-4f);
    }
}

TEST(VirtualToFCameraTest, OnlyAUsableCalibrationGivesAProjection) {
    const auto good = ColorCalibration(1280, 720, 1000, 1000, 640, 360);
    EXPECT_TRUE(VirtualToFCamera::CanProject(good, 0.3f, 1000));
    struct Case {
        const char* name;
        CalibrationSettingsProperty settings;
        float nearClip, farClip;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each case spoils one value of a usable set, so a refusal points to the one condition in
    // CanProject that it breaks.
    const Case cases[] = {
        {"no colour width", ColorCalibration(0, 720, 1000, 1000, 640, 360), 0.3f, 1000},
        {"no colour height", ColorCalibration(1280, 0, 1000, 1000, 640, 360), 0.3f, 1000},
        {"zero fx", ColorCalibration(1280, 720, 0, 1000, 640, 360), 0.3f, 1000},
        {"negative fy", ColorCalibration(1280, 720, 1000, -1, 640, 360), 0.3f, 1000},
        {"cx not a number", ColorCalibration(1280, 720, 1000, 1000, nan, 360), 0.3f, 1000},
        {"near clip zero", good, 0.0f, 1000},
        {"far not beyond near", good, 0.3f, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(VirtualToFCamera::CanProject(c.settings, c.nearClip, c.farClip));
    }
}

}  // namespace
}  // namespace Vantrix::V0::Tof

namespace Vantrix::V0::Tof {
namespace {

class VirtualToFCameraSceneTest : public Testing::ViewerPhone {
protected:
    void SetUp() override {
        ViewerPhone::SetUp();
        // The manager must exist before the component starts, because Start subscribes only if it
        // finds one.
        tof = Engine::GameObject::Create("Tof")->AddComponent<VantrixTofManager>();
        auto* go = Engine::GameObject::Create("Virtual");
        camera = go->AddComponent<Engine::Camera>();
        // Set before the step below, since Start copies the clip distances; the tests expect 0.2
        // and 50 in the projection.
        camera->nearClipPlane = 0.2f;
        camera->farClipPlane = 50.0f;
        virtualCamera = go->AddComponent<VirtualToFCamera>();
        player.Step();  // component start
        // Taken after the start but before any calibration, as the reference for a projection that
        // nobody has touched.
        before = camera->projectionMatrix();
    }

    VantrixTofManager* tof = nullptr;
    Engine::Camera* camera = nullptr;
    VirtualToFCamera* virtualCamera = nullptr;
    Matrix4x4 before;
};

TEST_F(VirtualToFCameraSceneTest, EachCalibrationGivesTheCameraTheColourProjection) {
    auto settings = std::make_shared<CalibrationSettingsProperty>(
        ColorCalibration(1280, 720, 820, 820, 641.3f, 359.2f));
    camera->nearClipPlane = 5.0f;  // changed after the start: the start's clip distances count
    tof->CalibrationSettingsLoaded(settings);
    // Exact equality holds because both sides come from the same function with the same inputs.
    EXPECT_EQ(camera->projectionMatrix(),
              VirtualToFCamera::ColorProjection(*settings, 0.2f, 50.0f));

    // Only the zero height makes this one unusable; cy = 0 is finite and would pass.
    auto bad =
        std::make_shared<CalibrationSettingsProperty>(ColorCalibration(1280, 0, 820, 820, 640, 0));
    tof->CalibrationSettingsLoaded(bad);
    EXPECT_EQ(camera->projectionMatrix(), VirtualToFCamera::ColorProjection(*settings, 0.2f, 50.0f))
        << "a calibration without a colour size changes nothing";
    // Tied to the opening words of the warning in OnSettingsLoaded, so rewording that message
    // means changing this line too.
    EXPECT_TRUE(console.Contains("VirtualToFCamera: calibration without a usable colour frustum"));
}

TEST_F(VirtualToFCameraSceneTest, ADestroyedCameraNoLongerListens) {
    // Destroys the component alone; the camera stays on its object and is read below.
    Engine::Object::DestroyImmediate(virtualCamera);
    // A usable calibration, so a handler that was still subscribed would replace the projection
    // and fail the comparison.
    tof->CalibrationSettingsLoaded(std::make_shared<CalibrationSettingsProperty>(
        ColorCalibration(1280, 720, 820, 820, 640, 360)));
    EXPECT_EQ(camera->projectionMatrix(), before);
}

}  // namespace
}  // namespace Vantrix::V0::Tof
