#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Zorvik {

// The input or the output layers of a network; every array has `layerNum` entries.
struct NCSWrapLayerInfoS {
    int32_t layerNum = 0;
    std::vector<std::string> layerName;
    std::vector<int32_t> wholeArrayNum;            // values of the layer for the whole batch
    std::vector<int32_t> dataArrayNum;             // values of one batch element
    std::vector<int32_t> dimensionNum;
    std::vector<std::vector<int32_t>> shapeData;   // entry i has dimensionNum[i] values
};

}  // namespace Zorvik
