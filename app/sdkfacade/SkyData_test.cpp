/*
 * Compares the computed sky share with thresholds close to it on either side, including masks that
 * are missing or empty.
 */
#include "app/sdkfacade/SkyData.h"

#include <gtest/gtest.h>

namespace KvApp::SDK {
namespace {

// Fills the first `skyRows` rows with `value` and leaves the rest 0. With 36 rows that is 9,216
// bytes, hit by 93 samples, and 93 / 368.64 is about 0.25, below the 0.3 it is tested against.
std::shared_ptr<const std::vector<std::uint8_t>> Mask(std::uint8_t value, std::size_t skyRows = SkyData::kMaskHeight) {
    std::vector<std::uint8_t> mask(SkyData::kMaskLength, 0);
    std::fill(mask.begin(), mask.begin() + static_cast<std::ptrdiff_t>(skyRows * SkyData::kMaskWidth), value);
    return std::make_shared<const std::vector<std::uint8_t>>(std::move(mask));
}

// The sky scene's sky check: threshold < share of sampled mask bytes above 50.
TEST(SkyData, SkyProportionAgainstThresholds) {
    struct Case {
        const char* name;
        std::shared_ptr<const std::vector<std::uint8_t>> mask;
        double threshold;
        bool sky;
    } cases[] = {
        {"all 255 over 0.5", Mask(255), 0.5, true},
        {"all 255 over 1.0 (369 samples / 368.64)", Mask(255), 1.0, true},
        {"all 50 is no sky", Mask(50), 0.0, false},
        {"all 51 over 0.99", Mask(51), 0.99, true},
        {"top half over 0.5", Mask(255, 72), 0.5, true},   // 185 samples in the first 72 rows
        {"top half over 0.51", Mask(255, 72), 0.51, false},
        {"top quarter over 0.3", Mask(200, 36), 0.3, false},
        {"no mask", nullptr, 0.0, false},
        {"empty mask", std::make_shared<const std::vector<std::uint8_t>>(), -1.0, true},  // 0 > -1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkyData data;
        data.maskBytes = c.mask;
        // The comparison is strict: a share of exactly 0 does not pass threshold 0, while 185 /
        // 368.64, about 0.502, passes 0.5 and fails 0.51.
        EXPECT_EQ(c.threshold < data.SkyProportion(), c.sky) << data.SkyProportion();
    }
}

}  // namespace
}  // namespace KvApp::SDK
