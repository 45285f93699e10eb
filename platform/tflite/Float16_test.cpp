// Half-precision conversion: bit-exact both ways over every half value, and rounding to
// nearest-even when narrowing.

#include "platform/tflite/Float16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using TfLiteHost::FloatToHalf;
using TfLiteHost::HalfToFloat;

TEST(Float16Test, KnownValuesConvertBothWays) {
    struct Case {
        uint16_t half;
        float value;
    };
    const Case cases[] = {
        {0x0000, 0.0f},         {0x3c00, 1.0f},          {0xc100, -2.5f},
        {0x7bff, 65504.0f},     {0x0001, 5.9604644775390625e-08f}, {0x03ff, 6.097555160522461e-05f},
        {0x0400, 6.103515625e-05f}, {0x3555, 0.333251953125f},  {0x7c00, INFINITY},
        {0xfc00, -INFINITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.half);
        EXPECT_EQ(HalfToFloat(c.half), c.value);
        EXPECT_EQ(FloatToHalf(c.value), c.half);
    }
    EXPECT_TRUE(std::signbit(HalfToFloat(0x8000)));
    EXPECT_TRUE(std::isnan(HalfToFloat(0x7e00)));
    EXPECT_TRUE(std::isnan(HalfToFloat(FloatToHalf(std::numeric_limits<float>::quiet_NaN()))));
}

TEST(Float16Test, EveryHalfSurvivesTheRoundTrip) {
    for (uint32_t h = 0; h <= 0xffff; ++h) {
        const float f = HalfToFloat(static_cast<uint16_t>(h));
        if (std::isnan(f)) continue;
        ASSERT_EQ(FloatToHalf(f), h) << "half 0x" << std::hex << h;
    }
}

TEST(Float16Test, NarrowingRoundsToNearestEven) {
    const float ulp = 1.0f / 1024.0f;  // spacing of halves in [1, 2)
    EXPECT_EQ(FloatToHalf(1.0f + ulp / 2), 0x3c00);       // tie, to even
    EXPECT_EQ(FloatToHalf(1.0f + 3 * ulp / 2), 0x3c02);   // tie, to even
    EXPECT_EQ(FloatToHalf(1.0f + ulp * 0.51f), 0x3c01);
    EXPECT_EQ(FloatToHalf(65519.0f), 0x7bff);
    EXPECT_EQ(FloatToHalf(65520.0f), 0x7c00);             // past the largest half
    EXPECT_EQ(FloatToHalf(2.9802322e-8f), 0x0000);        // half the smallest subnormal: to even
    EXPECT_EQ(FloatToHalf(4.4703484e-8f), 0x0001);
    EXPECT_EQ(FloatToHalf(1e-10f), 0x0000);
}

}  // namespace
