#include "platform/device/PixelRays.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kvar::device {
namespace {

// A camera seen again (a stream reopened, a size switched back) gets the rays already made; a
// camera that differs in any intrinsic or in size gets its own, equal to freshly made ones.
TEST(PixelRays, SharedRaysAreThoseOfTheSameCameraOnly) {
    const Intrinsics k{500, 510, 330, 230, -0.08, 0.012, -0.001, 0.0007, -0.0004};
    Intrinsics other = k;
    other.k1 = -0.07;
    const CameraModel camera(k, 64, 48);
    const auto first = PixelRays::Shared(camera);
    EXPECT_EQ(PixelRays::Shared(CameraModel(k, 64, 48)), first);
    for (const CameraModel& different : {CameraModel(other, 64, 48), CameraModel(k, 48, 64)}) {
        const auto rays = PixelRays::Shared(different);
        EXPECT_NE(rays, first);
        const PixelRays fresh(different);
        const size_t n = static_cast<size_t>(different.Width()) * different.Height();
        EXPECT_TRUE(std::equal(rays->X(), rays->X() + n, fresh.X()));
        EXPECT_TRUE(std::equal(rays->Y(), rays->Y() + n, fresh.Y()));
    }
    EXPECT_EQ(PixelRays::Shared(camera), first) << "still kept after two other cameras";
}

}  // namespace
}  // namespace kvar::device
