#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "tools/modelbuilder/TfLiteModelBuilder.h"

namespace KvarTools {

// Builds a model from a JSON description:
//
//   { "description": "text",
//     "inputs":    [ {"name": "input", "shape": [1, 28, 28, 1]} ],
//     "constants": [ {"name": "w", "shape": [4, 3, 3, 1], "values": [ ... ]},
//                    {"name": "b", "shape": [4], "random": {"seed": 7, "min": -1, "max": 1}},
//                    {"name": "size", "type": "int32", "shape": [2], "values": [8, 8]},
//                    {"name": "w16", "type": "float16", "shape": [4], "values": [ ... ]} ],
//     "layers":    [ {"op": "CONV_2D", "inputs": ["input", "w", "b"], "output": "conv",
//                     "padding": "SAME", "stride_w": 1, "stride_h": 1,
//                     "fused_activation_function": "RELU"} ],
//     "outputs":   ["conv"] }
//
// Layer keys are the model format's option names (padding, stride_w, stride_h,
// dilation_w_factor, dilation_h_factor, filter_width, filter_height, depth_multiplier,
// fused_activation_function, keep_num_dims, beta, axis, align_corners, half_pixel_centers,
// new_shape, block_size, keep_dims, batch_dims, num_splits, begin_mask, end_mask, ellipsis_mask,
// new_axis_mask, shrink_axis_mask, offset, alpha, squeeze_dims, values_count, num,
// approximate); a null input stands for an optional input left out. A layer with several
// outputs (SPLIT, UNPACK) names them after its output with their index ("part0", "part1").
// A float16 constant is read through a DEQUANTIZE layer. Random values come from a
// fixed generator, so a seed gives the same weights everywhere. Throws std::invalid_argument
// naming the faulty entry.
class TfLiteModelDescription {
public:
    static TfLiteModelBuilder Parse(const nlohmann::json& description);
    // Fills `count` values uniformly in [min, max) from `seed`.
    static std::vector<float> RandomValues(uint32_t seed, size_t count, float min, float max);
};

}  // namespace KvarTools
