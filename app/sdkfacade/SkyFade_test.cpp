/*
 * Checks the alpha curve at its corners and inside both ramps: 0.05 s gives 0.05 * 10 = 0.5, and 4
 * s gives (5 - 4) * 0.5 = 0.5.
 */
#include "app/sdkfacade/SkyFade.h"

#include <gtest/gtest.h>

namespace KvApp::SDK {
namespace {

TEST(SkyFade, FadesInStaysAndFadesOut) {
    struct Case {
        float t;
        bool on;
        float alpha;
    } cases[] = {{0, false, 0},  {0.05f, false, 0.5f}, {0.1f, false, 1}, {2.9f, false, 1},
                 {4, false, 0.5f}, {5, false, 0},       {9, false, 0},  {9, true, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        EXPECT_NEAR(SkyFade::Alpha(c.t, c.on), c.alpha, 1e-6);
    }
}

}  // namespace
}  // namespace KvApp::SDK
