// Sparse constants: worked examples of the storage, the encoder and decoder agreeing on every
// layout, and descriptions that do not fit refused with the reason.

#include "platform/tflite/SparseTensor.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using TfLiteHost::Shape;
using TfLiteHost::SparseAxis;
using TfLiteHost::Sparsity;
using TfLiteHost::SparseTensor;

// Runs Densify and gives the result back as floats. Each element is 4 bytes, so the byte count
// passed is four times the number of kept values.
std::vector<float> Dense(const Sparsity& s, const Shape& shape, const std::vector<float>& kept,
                         std::string& error) {
    std::vector<uint8_t> bytes;
    if (!SparseTensor::Densify(s, shape, reinterpret_cast<const uint8_t*>(kept.data()),
                               kept.size() * 4, 4, bytes, error)) {
        // A refusal becomes an empty vector, which the refusal test checks beside the error text.
        return {};
    }
    std::vector<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

// The 4x4 matrix with 2x2 blocks of the format's own example: blocks (0,0), (0,1) and (1,1)
// are kept, block rows dense, block columns compressed.
TEST(SparseTensorTest, BlockSparseMatrixExpandsToItsDenseForm) {
    Sparsity s;
    s.traversalOrder = {0, 1, 2, 3};
    s.blockMap = {0, 1};
    // Segments {0, 2, 3} give block row 0 the entries 0 and 1, and block row 1 the entry 2; the
    // indices put them in block columns 0, 1 and 1.
    s.axes = {{false, 2, {}, {}}, {true, 0, {0, 2, 3}, {0, 1, 1}}, {false, 2, {}, {}},
              {false, 2, {}, {}}};
    // Four values per block, row by row inside the block. The 5 is the third value of block (1,1),
    // so inner row 1 and column 0: row 1*2+1 = 3, column 1*2+0 = 2, flat index 14.
    const std::vector<float> kept = {1, 0, 0, 4, 2, 3, 0, 0, 0, 0, 5, 0};
    std::string error;
    EXPECT_EQ(Dense(s, {4, 4}, kept, error),
              (std::vector<float>{1, 0, 2, 3, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 5, 0}))
        << error;
}

TEST(SparseTensorTest, EncodedLayoutsExpandToTheSameTensor) {
    struct Case {
        const char* name;
        Shape shape;
        std::vector<int32_t> blockMap, blockSizes;
        std::vector<bool> compressed;
    };
    const Case cases[] = {
        {"rows dense, columns compressed", {5, 6}, {}, {}, {false, true}},
        {"both compressed", {5, 6}, {}, {}, {true, true}},
        {"1x3 blocks", {5, 6}, {1}, {3}, {false, true, false}},
        {"2x2 blocks", {4, 6}, {0, 1}, {2, 2}, {false, true, false, false}},
        {"4-d weights, outer and inner compressed", {3, 2, 2, 4}, {}, {}, {true, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t n = static_cast<size_t>(TfLiteHost::ElementCount(c.shape));
        std::vector<float> dense(n);
        // A kept value equals its own flat index, so a value expanded to the wrong place shows up.
        // Indexes that leave 2 or 4 when divided by 5 stay nonzero: i = 2 gives 14 % 5 = 4 and
        // keeps 2.0, i = 3 gives 21 % 5 = 1 and becomes 0.
        for (size_t i = 0; i < n; ++i) dense[i] = (i * 7) % 5 < 3 ? 0.0f : static_cast<float>(i);
        Sparsity s;
        const std::vector<float> kept =
            SparseTensor::Encode(c.shape, dense, c.blockMap, c.blockSizes, c.compressed, s);
        // Equality with n is allowed because a block is stored whole, zeros included. No three
        // neighbouring indexes here are all zero, so the 1x3 layout has to keep all 30 values.
        EXPECT_LT(kept.size(), n + 1);
        std::string error;
        EXPECT_EQ(Dense(s, c.shape, kept, error), dense) << error;
    }
}

TEST(SparseTensorTest, DescriptionsThatDoNotFitAreRefused) {
    // The valid base that most cases alter in one place: row 0 keeps column 0 and row 1 keeps
    // column 3 of a 2x4 tensor.
    auto csr = [] {
        Sparsity s;
        s.traversalOrder = {0, 1};
        s.axes = {{false, 2, {}, {}}, {true, 0, {0, 1, 2}, {0, 3}}};
        return s;
    };
    struct Case {
        const char* name;
        Sparsity sparsity;
        size_t values;
        std::string reason;
    };
    std::vector<Case> cases;
    cases.push_back({"good", csr(), 2, ""});
    Sparsity backwards = csr();
    // Row 1 would run from entry 2 back to entry 1.
    backwards.axes[1].segments = {0, 2, 1};
    cases.push_back({"segments run backwards", backwards, 2, "do not fit the level before"});
    Sparsity decreasing = csr();
    decreasing.axes[1].segments = {0, 2, 2};
    decreasing.axes[1].indices = {0, 3};
    decreasing.axes[1].segments = {0, 1, 0};
    cases.push_back({"segments decrease", decreasing, 2, "do not fit the level before"});
    Sparsity outside = csr();
    // The axis has 4 coordinates, so 3 is the last valid one.
    outside.axes[1].indices = {0, 4};
    cases.push_back({"index outside", outside, 2, "names coordinate 4 of 4"});
    cases.push_back({"too few values", csr(), 1, "holds 4 bytes of values, its sparsity lists 2"});
    Sparsity order = csr();
    order.traversalOrder = {1, 1};
    cases.push_back({"order repeats an axis", order, 2, "not a permutation"});
    Sparsity dense = csr();
    dense.axes[0].denseSize = 3;
    cases.push_back({"dense size differs", dense, 2, "is dense of 3, the axis has 2"});
    Sparsity block;
    block.traversalOrder = {0, 1, 2};
    block.blockMap = {1};
    // Axis 1 has 4 columns, which blocks of 3 cannot divide.
    block.axes = {{false, 2, {}, {}}, {false, 1, {}, {}}, {false, 3, {}, {}}};
    cases.push_back({"block does not divide", block, 8, "does not split into blocks of 3"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        std::vector<float> values(c.values, 1.0f);
        std::vector<float> out = Dense(c.sparsity, {2, 4}, values, error);
        if (c.reason.empty()) {
            EXPECT_EQ(out, (std::vector<float>{1, 0, 0, 0, 0, 0, 0, 1})) << error;
        } else {
            EXPECT_TRUE(out.empty());
            // Any refusal gives an empty result, so the text is searched to show that the intended
            // check refused it.
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
    }
}

}  // namespace
