#pragma once

#include <cstdint>

namespace KvApp::SDK {

// The rectangle of a colour frame (pixels, row 0 at the top of the frame as stored) that a
// 256 x 144 sky mask covers, and which frame pixel each mask cell samples.
struct SkyCrop {
    static constexpr int kColumns = 256;
    static constexpr int kRows = 144;

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const SkyCrop&) const = default;

    // The frame row of mask row `maskRow` (0 ... 143) and the frame column of mask column
    // `maskColumn` (0 ... 255): nearest sampling with integer arithmetic.
    int Row(int maskRow) const {
        return y + static_cast<int>(static_cast<std::int64_t>(height) * maskRow / kRows);
    }
    int Column(int maskColumn) const {
        return x + static_cast<int>(static_cast<std::int64_t>(width) * maskColumn / kColumns);
    }
};

}  // namespace KvApp::SDK
