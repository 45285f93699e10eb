/*
 * Tests the path from JSON text to model file by parsing a description, building the bytes and
 * reading them back with ModelReader, so the checks see what a reader of the file sees. Two tests
 * follow well-formed networks through that path; the third feeds in faulty descriptions and looks
 * for a telling piece of text in the exception.
 */
#include "tools/modelbuilder/TfLiteModelDescription.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/tflite/ModelReader.h"

namespace KvarTools {
namespace {

using nlohmann::json;

// The three filters give "conv" 3 channels. SAME padding with stride 2 across and 1 down turns the
// 4x4 input into height 4 and width 2, and the resize then makes it height 8 and width 6.
const char* kDescription = R"({
  "description": "small net",
  "inputs": [{"name": "input", "shape": [1, 4, 4, 2]}],
  "constants": [
    {"name": "w", "shape": [3, 3, 3, 2], "random": {"seed": 7, "min": -0.5, "max": 0.5}},
    {"name": "size", "type": "int32", "shape": [2], "values": [8, 6]}
  ],
  "layers": [
    {"op": "CONV_2D", "inputs": ["input", "w", null], "output": "conv", "padding": "SAME",
     "stride_w": 2, "stride_h": 1, "fused_activation_function": "RELU6"},
    {"op": "RESIZE_BILINEAR", "inputs": ["conv", "size"], "output": "up",
     "half_pixel_centers": true}
  ],
  "outputs": ["up"]
})";

// Shapes run from [1,4,4,2] through the convolution unchanged, to [1,1,1,2] after the mean over
// axes 1 and 2 with kept dimensions, and to two tensors of [1,1,1,1] after the split on axis 3.
TEST(TfLiteModelDescriptionTest, Float16WeightsAndSeveralOutputsAreDescribed) {
    const char* text = R"({
      "inputs": [{"name": "x", "shape": [1, 4, 4, 2]}],
      "constants": [
        {"name": "w16", "type": "float16", "shape": [2, 1, 1, 2], "values": [0.5, -1, 2, 0.25]},
        {"name": "axes", "type": "int32", "shape": [2], "values": [1, 2]},
        {"name": "split_axis", "type": "int32", "shape": [], "values": [3]}
      ],
      "layers": [
        {"op": "DEQUANTIZE", "inputs": ["w16"], "output": "w"},
        {"op": "CONV_2D", "inputs": ["x", "w", null], "output": "conv"},
        {"op": "MEAN", "inputs": ["conv", "axes"], "output": "pooled", "keep_dims": true},
        {"op": "SPLIT", "inputs": ["split_axis", "pooled"], "output": "part", "num_splits": 2}
      ],
      "outputs": ["part0", "part1"]
    })";
    std::vector<uint8_t> bytes = TfLiteModelDescription::Parse(json::parse(text)).Build();
    std::string error;
    auto graph = TfLiteHost::ModelReader::Read(bytes.data(), bytes.size(), error);
    // The assertion ends the test before an empty graph is dereferenced and prints the reader's
    // reason.
    ASSERT_TRUE(graph) << error;
    ASSERT_EQ(graph->nodes.size(), 4u);
    EXPECT_EQ(graph->nodes[0].version, 2);  // DEQUANTIZE of half floats
    EXPECT_TRUE(graph->nodes[2].params.keepDims);
    EXPECT_EQ(graph->nodes[3].params.numSplits, 2);
    ASSERT_EQ(graph->outputs.size(), 2u);
    EXPECT_EQ(graph->tensors[graph->outputs[1]].shape, (TfLiteHost::Shape{1, 1, 1, 1}));
    const TfLiteHost::TensorDesc& w16 = graph->tensors[graph->nodes[0].inputs[0]];
    // All four weights are exact in half precision, so no rounding enters the comparison. For 0.5
    // the biased exponent is 14 and the fraction 0, giving 14 << 10 = 0x3800.
    const uint16_t halves[] = {0x3800, 0xbc00, 0x4000, 0x3400};
    // Sizes are compared first so that memcmp stays inside both buffers.
    ASSERT_EQ(w16.dataBytes, sizeof halves);
    EXPECT_EQ(std::memcmp(w16.data, halves, sizeof halves), 0);
}

TEST(TfLiteModelDescriptionTest, DescriptionBecomesAModelFile) {
    std::vector<uint8_t> bytes = TfLiteModelDescription::Parse(json::parse(kDescription)).Build();
    std::string error;
    auto graph = TfLiteHost::ModelReader::Read(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(graph) << error;
    EXPECT_EQ(graph->description, "small net");
    ASSERT_EQ(graph->nodes.size(), 2u);
    const TfLiteHost::NodeDesc& conv = graph->nodes[0];
    EXPECT_EQ(conv.kind, TfLiteHost::OpKind::Conv2D);
    // The null input of the description must survive the file as -1.
    EXPECT_EQ(conv.inputs[2], -1);
    EXPECT_EQ(conv.params.strideW, 2);
    EXPECT_EQ(conv.params.activation, TfLiteHost::Activation::Relu6);
    EXPECT_TRUE(graph->nodes[1].params.halfPixelCenters);
    ASSERT_EQ(graph->outputs.size(), 1u);
    EXPECT_EQ(graph->tensors[graph->outputs[0]].shape, (TfLiteHost::Shape{1, 8, 6, 3}));
    // The seed fixes the weights.
    const TfLiteHost::TensorDesc& w = graph->tensors[conv.inputs[1]];
    // 54 is 3 * 3 * 3 * 2, the element count of "w"; the seed and the bounds must be kept equal to
    // those in kDescription.
    std::vector<float> expected = TfLiteModelDescription::RandomValues(7, 54, -0.5f, 0.5f);
    ASSERT_EQ(w.dataBytes, 54u * 4);
    EXPECT_EQ(std::memcmp(w.data, expected.data(), w.dataBytes), 0);
}

TEST(TfLiteModelDescriptionTest, FaultyEntriesAreNamed) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Some faults are found by Parse itself, such as unknown or repeated names, others by the
    // builder, such as a filter with 2 channels on an input with 3. The last case lacks "shape", a
    // json exception that arrives under the "description" prefix.
    const Case cases[] = {
        {R"({"layers": [{"op": "LSTM", "inputs": [], "output": "x"}]})", "unknown op \"LSTM\""},
        {R"({"inputs": [{"name": "a", "shape": [2]}],
             "layers": [{"op": "RELU", "inputs": ["b"], "output": "x"}]})", "no tensor \"b\""},
        {R"({"inputs": [{"name": "a", "shape": [1, 4]}],
             "layers": [{"op": "RELU", "inputs": ["a"], "output": "a"}]})", "is taken"},
        {R"({"inputs": [{"name": "a", "shape": [1, 4]}],
             "layers": [{"op": "RELU", "inputs": ["a"], "output": "x", "strides": 2}]})",
         "unknown key \"strides\""},
        {R"({"constants": [{"name": "w", "shape": [2, 2], "values": [1, 2, 3]}]})",
         "3 values for the shape [2,2]"},
        {R"({"inputs": [{"name": "a", "shape": [1, 4, 4, 3]}],
             "constants": [{"name": "w", "shape": [2, 1, 1, 2], "values": [1, 2, 3, 4]}],
             "layers": [{"op": "CONV_2D", "inputs": ["a", "w"], "output": "c"}]})",
         "input channels differ"},
        {R"({"inputs": [{"name": "a"}]})", "description"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            TfLiteModelDescription::Parse(json::parse(c.json));
            // Reached only when Parse accepts the faulty text. An exception of another type isn't
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace KvarTools
