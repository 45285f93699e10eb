/*
 * Checks that the base of the frame data objects takes its type and time stamp from the raw
 * record, and that a refill replaces the time stamp.
 */
#include "sdk/core/ChannelData.h"

#include <gtest/gtest.h>

namespace Vantrix::V0 {
namespace {

// Makes the protected constructor, header size and time stamp setter reachable from the test.
class SampleData : public ChannelData {
public:
    explicit SampleData(const Quillbex::RawData& raw) : ChannelData(raw) {}
    using ChannelData::RawDataHeaderSize;
    void Refill(std::uint64_t t) { Timestamp(t); }
};

TEST(ChannelData, TakesTypeAndTimestampFromTheRawData) {
    quillbex_raw_data native{};
    native.type = "depth_data";
    native.timestamp = 1000;
    SampleData data{Quillbex::RawData(native)};
    EXPECT_EQ(data.Type(), "depth_data");
    EXPECT_EQ(data.Timestamp(), 1000u);
    data.Refill(2000);
    EXPECT_EQ(data.Timestamp(), 2000u);
    EXPECT_EQ(SampleData::RawDataHeaderSize, 16);

    // A zeroed record names no type, which must read as an empty string.
    quillbex_raw_data untyped{};
    EXPECT_EQ(SampleData{Quillbex::RawData(untyped)}.Type(), "");
}

}  // namespace
}  // namespace Vantrix::V0
