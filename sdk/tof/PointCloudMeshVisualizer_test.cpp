#include "sdk/tof/PointCloudMeshVisualizer.h"

#include <gtest/gtest.h>

#include <numeric>

namespace Vantrix::V0::Tof {
namespace {

using Engine::Vector3;

TEST(PointCloudMeshVisualizerTest, DecodesMillimetresIntoMetresWithYUp) {
    const std::vector<std::uint8_t> bytes = {0xE8, 0x03, 0x18, 0xFC, 0x00, 0x00,
                                             0x00, 0x00, 0x00, 0x00, 0xD0, 0x07};
    std::vector<Vector3> points;
    ASSERT_EQ(PointCloudMeshVisualizer::DecodePoints(bytes, points), 2);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], Vector3(1, 1, 0));
    EXPECT_EQ(points[1], Vector3(0, 0, 2));

    const std::vector<std::uint8_t> partial = {1, 2, 3, 4, 5};
    EXPECT_EQ(PointCloudMeshVisualizer::DecodePoints(partial, points), 0);
    EXPECT_TRUE(points.empty()) << "five bytes hold no whole point";

    const std::vector<std::uint8_t> extremes = {0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00, 0xAA};
    ASSERT_EQ(PointCloudMeshVisualizer::DecodePoints(extremes, points), 1);
    EXPECT_EQ(points[0], Vector3(32.767f, 32.768f, 0.001f)) << "signed samples; the tail byte is dropped";
}

TEST(PointCloudMeshVisualizerTest, IndicesFollowThePointCountWritingOnlyTheNewTail) {
    std::vector<std::int32_t> indices;
    PointCloudMeshVisualizer::UpdateIndices(indices, 100, 0);
    std::vector<std::int32_t> expected(100);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(indices, expected);

    PointCloudMeshVisualizer::UpdateIndices(indices, 50, 100);
    expected.resize(50);
    EXPECT_EQ(indices, expected) << "a drop keeps indices 0 to 49";

    indices[10] = -5;  // a marker: the head is not written again
    PointCloudMeshVisualizer::UpdateIndices(indices, 100, 50);
    ASSERT_EQ(indices.size(), 100u);
    EXPECT_EQ(indices[10], -5);
    for (int k = 50; k < 100; ++k) EXPECT_EQ(indices[k], k) << "rising again rewrites 50 to 99";
}

}  // namespace
}  // namespace Vantrix::V0::Tof
