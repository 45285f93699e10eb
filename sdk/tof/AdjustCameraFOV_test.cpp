#include "sdk/tof/AdjustCameraFOV.h"

#include <gtest/gtest.h>

namespace Vantrix::V0::Tof {
namespace {

TEST(AdjustCameraFOVTest, VerticalFieldOfViewOfTheDepthCamera) {
    struct Case {
        int depthHeight;
        float fy;
        std::optional<float> degrees;
    };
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
        ASSERT_EQ(fov.has_value(), c.degrees.has_value());
        if (fov) {
            EXPECT_NEAR(*fov, *c.degrees, 0.01f);
        }
    }
}

}  // namespace
}  // namespace Vantrix::V0::Tof
