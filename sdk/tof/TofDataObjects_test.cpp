/*
 * Checks how raw stream buffers become depth samples, confidence samples and point clouds, and how
 * pinhole intrinsics become a projection matrix. The buffer tests wrap plain byte arrays through
 * one helper, which stamps them with the fixed timestamp 42, and compare what the data objects
 * return with values worked out by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sdk/tof/ConfidenceData.h"
#include "sdk/tof/DepthData.h"
#include "sdk/tof/PointCloudData.h"
#include "sdk/tof/TofUtils.h"

namespace Vantrix::V0::Tof {
namespace {

Quillbex::RawData Raw(const std::uint8_t* bytes, std::size_t size, const char* type) {
    return Quillbex::RawData(quillbex_raw_data{bytes, static_cast<std::intptr_t>(size), type, 42});
}

TEST(TofDataObjects, SamplesAreTheChannelsLittleEndianBytes) {
    // The low byte comes first: 0x34, 0x12 is 0x1234 = 4660, and 0xFF, 0xFF is -1 because samples
    // are signed.
    struct Case {
        std::vector<std::uint8_t> bytes;
        std::vector<std::int16_t> samples;
    } cases[] = {
        {{0x34, 0x12, 0xFF, 0xFF}, {4660, -1}},
        {{1, 0, 2, 0, 3, 0, 9}, {1, 2, 3}},  // an odd last byte is dropped
        {{}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        const DepthData depth(Raw(c.bytes.data(), c.bytes.size(), "depth_data"));
        EXPECT_EQ(depth.Data(), c.samples);
        EXPECT_EQ(depth.Type(), "depth_data");
        EXPECT_EQ(depth.Timestamp(), 42u);
        const ConfidenceData confidence(Raw(c.bytes.data(), c.bytes.size(), "confidence_data"));
        EXPECT_EQ(confidence.Data(), c.samples);
    }
    // Bytes that do not start on a sample boundary are read the same way.
    const std::uint8_t unaligned[] = {0, 0x34, 0x12, 0xFF, 0xFF};
    EXPECT_EQ(DepthData(Raw(unaligned + 1, 4, "depth_data")).Data(), (std::vector<std::int16_t>{4660, -1}));
}

TEST(TofDataObjects, PointCloudKeepsItsBytes) {
    std::vector<std::uint8_t> bytes = {0xE8, 0x03, 0x18, 0xFC, 0x00, 0x00};
    // A point takes three 16-bit values, 6 bytes, so 20 bytes hold 3 whole points; the 2 left over
    // stay in Data() but are not counted.
    bytes.resize(20, 7);
    const PointCloudData cloud(Raw(bytes.data(), bytes.size(), "point_cloud_data"));
    EXPECT_EQ(cloud.Data(), bytes);
    EXPECT_EQ(cloud.Format(), "point_cloud_xyz16u");
    EXPECT_EQ(cloud.PointCount(), 3u);
    const auto* p = cloud.Data().data();
    EXPECT_EQ(static_cast<std::int16_t>(p[0] | p[1] << 8), 1000);
    // 0x18, 0xFC is 0xFC18 = 64536, which the cast to a signed 16-bit value turns into -1000.
    EXPECT_EQ(static_cast<std::int16_t>(p[2] | p[3] << 8), -1000);
    EXPECT_TRUE(PointCloudData(Raw(nullptr, 0, "point_cloud_data")).Data().empty());
}

TEST(TofDataObjects, ProjectionMatrixOfAPinholeCamera) {
    const InternalParameter k{500, 500, 320, 240};
    const Engine::Matrix4x4 m = TofUtils::CreateProjectionMatrix(k, 640, 480, 0.1f, 10.0f);
    // 2 * 500 / 640 = 1.5625 across and 2 * 500 / 480 = 2.0833 down; a centred principal point
    // leaves both offsets zero.
    EXPECT_FLOAT_EQ(m(0, 0), 1.5625f);
    EXPECT_FLOAT_EQ(m(0, 2), 0.0f);
    EXPECT_NEAR(m(1, 1), 2.0833f, 1e-4);
    EXPECT_FLOAT_EQ(m(1, 2), 0.0f);
    // With near 0.1 and far 10, -(10 + 0.1) / (10 - 0.1) = -1.0202 and -2 * 10 * 0.1 / 9.9 =
    // -0.2020.
    EXPECT_NEAR(m(2, 2), -1.0202f, 1e-4);
    EXPECT_NEAR(m(2, 3), -0.2020f, 1e-4);
    EXPECT_FLOAT_EQ(m(3, 2), -1.0f);
    EXPECT_FLOAT_EQ(m(3, 3), 0.0f);
    // The principal-point terms have opposite signs.
    const Engine::Matrix4x4 off = TofUtils::CreateProjectionMatrix({500, 500, 160, 120}, 640, 480, 0.1f, 10.0f);
    EXPECT_FLOAT_EQ(off(0, 2), 0.5f);
    EXPECT_FLOAT_EQ(off(1, 2), -0.5f);
}

}  // namespace
}  // namespace Vantrix::V0::Tof
