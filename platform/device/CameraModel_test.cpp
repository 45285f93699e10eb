#include "platform/device/CameraModel.h"

#include <gtest/gtest.h>

namespace kvar::device {
namespace {

// Pixels and rays map onto each other both ways, with and without lens distortion.
TEST(CameraModel, ProjectionAndRaysAreInverse) {
    const Intrinsics cases[] = {
        {566, 566, 321.6, 238.9},
        {500, 510, 330, 230, -0.08, 0.012, -0.001, 0.0007, -0.0004},
        {283, 283, 160.55, 119.2, 0.05, -0.01, 0, 0, 0},
    };
    for (const Intrinsics& k : cases) {
        SCOPED_TRACE(k.k1);
        const CameraModel cam(k, 640, 480);
        for (double u : {0.0, 17.5, 320.0, 639.0}) {
            for (double v : {0.0, 240.0, 479.0}) {
                const Vec3 ray = cam.RayThrough(u, v);
                EXPECT_EQ(ray.z, 1.0);
                for (double depth : {0.3, 4.0}) {
                    const auto p = cam.Project(ray * depth);
                    ASSERT_TRUE(p);
                    EXPECT_NEAR(p->x, u, 1e-6);
                    EXPECT_NEAR(p->y, v, 1e-6);
                }
            }
        }
        EXPECT_FALSE(cam.Project({0.1, 0.1, 0}));
        EXPECT_FALSE(cam.Project({0.1, 0.1, -1}));
    }
    // Barrel distortion pulls the image corners toward the centre.
    const CameraModel barrel({500, 500, 320, 240, -0.1}, 640, 480);
    EXPECT_LT(barrel.Project({0.6, 0.45, 1})->x, 500 * 0.6 + 320);
}

}  // namespace
}  // namespace kvar::device
