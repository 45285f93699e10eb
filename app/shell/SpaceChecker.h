#pragma once

#include <string_view>

namespace Common {

// Whether a file of a given size fits into the free space of the recordings' storage
// (AndroidJavaCall::GetSurSpaceMB). Main thread only.
class SpaceChecker {
public:
    // `sizeText` is bytes as decimal text. True when its size in megabytes (single precision)
    // is below the free megabytes; equal is not enough. A text that is no number fits.
    static bool HasEnoughSpace(std::string_view sizeText);
};

}  // namespace Common
