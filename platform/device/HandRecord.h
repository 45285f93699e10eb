#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/device/HandSkeleton.h"

namespace kvar::device {

// The hand recogniser's output record of one frame, as the framework delivers it on channel 0
// of the hand stream: 584 bytes, little-endian.
//
//   0    int32     hand status: 0 right, 1 left, 2 none, 4 both
//   4    19 x 3    float32 points of the left hand (a, b, c) in millimetres
//   232  19 x 3    float32 points of the right hand
//   460  15        float32 pose levels of the left hand
//   520  15        float32 pose levels of the right hand
//   580  int32     processing time of the recogniser (microseconds)
//
// Point axes: a runs up the picture (against the camera's y), b to its left (against the
// camera's x), c forward (the camera's z); a point the recogniser did not see is (0, 0, 0), and
// every point of a hand it did not find is.
struct HandRecord {
    static constexpr std::size_t kBytes = 584;
    static constexpr int kPoseCount = 15;
    enum Status : int32_t { Right = 0, Left = 1, None = 2, Both = 4 };

    int32_t status = None;
    std::array<std::array<float, 3>, kHandPointCount> left{};
    std::array<std::array<float, 3>, kHandPointCount> right{};
    std::array<float, kPoseCount> leftLevels{};
    std::array<float, kPoseCount> rightLevels{};
    int32_t processTimeUs = 0;

    std::vector<uint8_t> Encode() const;
    // The record of exactly kBytes bytes; false for any other size.
    static bool Decode(const std::vector<uint8_t>& bytes, HandRecord& out);
};

}  // namespace kvar::device
