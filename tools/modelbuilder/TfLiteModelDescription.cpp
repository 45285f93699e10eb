/*
 * Turns a JSON description into a TfLiteModelBuilder in a single forward pass over inputs,
 * constants, layers and outputs. A local map from names to tensor indices ties the sections
 * together: an entry's tensor is created in the builder first and its name is defined afterwards,
 * while layers and outputs look their tensors up in that map. A layer can therefore read only what
 * was defined before it, which keeps the layers in an order that can be run. Helpers check a
 * layer's keys and turn them into OpParams before the builder sees the layer, and faults are
 * reported as std::invalid_argument.
 */
#include "tools/modelbuilder/TfLiteModelDescription.h"

#include <algorithm>
#include <map>
#include <random>
#include <stdexcept>

namespace KvarTools {

using nlohmann::json;
using TfLiteHost::Activation;
using TfLiteHost::OpParams;
using TfLiteHost::Padding;
using TfLiteHost::Shape;

namespace {

// Being noreturn, it lets callers use an iterator or an optional straight after the check, with no
// return of their own.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
    throw std::invalid_argument(where + ": " + what);
}

// The match is exact and case sensitive, so "relu" is refused instead of quietly becoming None.
Activation ActivationOf(const std::string& where, const std::string& name) {
    static const std::map<std::string, Activation> kNames = {
        {"NONE", Activation::None}, {"RELU", Activation::Relu},
        {"RELU_N1_TO_1", Activation::ReluN1To1}, {"RELU6", Activation::Relu6}};
    auto it = kNames.find(name);
    if (it == kNames.end()) Bad(where, "unknown fused activation \"" + name + "\"");
    return it->second;
}

OpParams ParamsOf(const std::string& where, const json& layer) {
    // Holds the structural keys (op, inputs, output) as well as the options. A new option has to
    // be added here and read below, or every layer using it is refused. The check stops a misspelt
    // key such as "strides" from being ignored while the stride stays 1.
    static const std::vector<std::string> kKeys = {
        "op", "inputs", "output", "padding", "stride_w", "stride_h", "dilation_w_factor",
        "dilation_h_factor", "filter_width", "filter_height", "depth_multiplier",
        "fused_activation_function", "keep_num_dims", "beta", "axis", "align_corners",
        "half_pixel_centers", "new_shape", "block_size", "keep_dims", "batch_dims", "num_splits",
        "begin_mask", "end_mask", "ellipsis_mask", "new_axis_mask", "shrink_axis_mask", "offset",
        "alpha", "squeeze_dims", "values_count", "num", "approximate"};
    for (auto it = layer.begin(); it != layer.end(); ++it) {
        if (std::find(kKeys.begin(), kKeys.end(), it.key()) == kKeys.end()) {
            Bad(where, "unknown key \"" + it.key() + "\"");
        }
    }
    OpParams p;
    // Without the key, p.padding keeps the value that OpParams starts with; the same goes for the
    // activation, new_shape and squeeze_dims below.
    if (layer.contains("padding")) {
        std::string padding = layer["padding"].get<std::string>();
        if (padding != "SAME" && padding != "VALID") Bad(where, "padding must be SAME or VALID");
        p.padding = padding == "SAME" ? Padding::Same : Padding::Valid;
    }
    // value() returns its second argument when the key is absent. A key of the wrong type, such as
    // "stride_w": "2", throws a json exception, which Parse converts.
    p.strideW = layer.value("stride_w", 1);
    p.strideH = layer.value("stride_h", 1);
    p.dilationW = layer.value("dilation_w_factor", 1);
    p.dilationH = layer.value("dilation_h_factor", 1);
    p.filterW = layer.value("filter_width", 1);
    p.filterH = layer.value("filter_height", 1);
    p.depthMultiplier = layer.value("depth_multiplier", 0);
    if (layer.contains("fused_activation_function")) {
        p.activation = ActivationOf(where, layer["fused_activation_function"].get<std::string>());
    }
    p.keepNumDims = layer.value("keep_num_dims", false);
    p.beta = layer.value("beta", 1.0f);
    p.axis = layer.value("axis", 0);
    p.alignCorners = layer.value("align_corners", false);
    p.halfPixelCenters = layer.value("half_pixel_centers", false);
    if (layer.contains("new_shape")) p.newShape = layer["new_shape"].get<Shape>();
    p.blockSize = layer.value("block_size", 0);
    p.keepDims = layer.value("keep_dims", false);
    p.batchDims = layer.value("batch_dims", 0);
    p.numSplits = layer.value("num_splits", 0);
    p.beginMask = layer.value("begin_mask", 0);
    p.endMask = layer.value("end_mask", 0);
    p.ellipsisMask = layer.value("ellipsis_mask", 0);
    p.newAxisMask = layer.value("new_axis_mask", 0);
    p.shrinkAxisMask = layer.value("shrink_axis_mask", 0);
    p.offset = layer.value("offset", false);
    p.alpha = layer.value("alpha", 0.0f);
    if (layer.contains("squeeze_dims")) p.squeezeDims = layer["squeeze_dims"].get<Shape>();
    p.valuesCount = layer.value("values_count", 0);
    p.num = layer.value("num", 0);
    p.approximate = layer.value("approximate", false);
    return p;
}

}  // namespace

std::vector<float> TfLiteModelDescription::RandomValues(uint32_t seed, size_t count, float min,
                                                        float max) {
    // The standard fixes the output sequence of mt19937 but not that of uniform_real_distribution,
    // so the scaling is done by hand. Each value takes one draw, so a larger count with the same
    // seed only extends the sequence.
    std::mt19937 gen(seed);
    std::vector<float> values(count);
    for (float& v : values) {
        // 24 random bits give a float in [0, 1) the same way on every platform.
        float unit = static_cast<float>(gen() >> 8) * (1.0f / 16777216.0f);
        // With min -0.5 and max 0.5, a draw of 0x80000000 shifts down to 8388608, gives unit 0.5
        // and ends as 0.
        v = min + (max - min) * unit;
    }
    return values;
}

TfLiteModelBuilder TfLiteModelDescription::Parse(const json& d) {
    if (!d.is_object()) Bad("description", "must be a JSON object");
    TfLiteModelBuilder b(d.value("description", std::string()));
    std::map<std::string, int> names;
    // emplace leaves an existing entry alone and reports it, so inputs, constants and layer
    // outputs share one set of unique names. The tensor already exists in the builder by then, but
    // the throw discards the local builder with it.
    auto define = [&](const std::string& where, const std::string& name, int tensor) {
        if (!names.emplace(name, tensor).second) Bad(where, "the name \"" + name + "\" is taken");
    };
    try {
        // Each section may be left out: a missing one reads as an empty array and its loop does
        // nothing.
        for (const json& in : d.value("inputs", json::array())) {
            std::string name = in.at("name").get<std::string>();
            define("input \"" + name + "\"", name, b.Input(name, in.at("shape").get<Shape>()));
        }
        for (const json& c : d.value("constants", json::array())) {
            std::string name = c.at("name").get<std::string>();
            std::string where = "constant \"" + name + "\"";
            Shape shape = c.at("shape").get<Shape>();
            std::string type = c.value("type", std::string("float32"));
            int t = -1;
            // Only the two float types read "random"; an int32 constant must list its values.
            if (type == "int32") {
                t = b.ConstantInt32(name, shape, c.at("values").get<std::vector<int32_t>>());
            } else if (type != "float32" && type != "float16") {
                Bad(where, "type must be float32, float16 or int32");
            } else {
                std::vector<float> values;
                if (c.contains("random")) {
                    const json& r = c["random"];
                    int64_t count = TfLiteHost::ElementCount(shape);
                    // A negative count marks a bad shape and has to be caught before the cast to
                    // size_t, which would turn it into a huge length.
                    if (count < 0) Bad(where, "invalid shape");
                    values = RandomValues(r.value("seed", 1u), static_cast<size_t>(count),
                                          r.value("min", -1.0f), r.value("max", 1.0f));
                } else {
                    values = c.at("values").get<std::vector<float>>();
                }
                t = type == "float16" ? b.ConstantFloat16(name, shape, values)
                                      : b.Constant(name, shape, values);
            }
            define(where, name, t);
        }
        size_t index = 0;
        for (const json& layer : d.value("layers", json::array())) {
            std::string op = layer.at("op").get<std::string>();
            std::string output = layer.at("output").get<std::string>();
            // Layers are numbered from 0 in messages, and the counter moves on here, before
            // anything in the layer can be refused by name.
            std::string where = "layer " + std::to_string(index++) + " (\"" + output + "\")";
            auto kind = TfLiteHost::OpKindFromName(op);
            if (!kind) Bad(where, "unknown op \"" + op + "\"");
            std::vector<int> inputs;
            for (const json& in : layer.at("inputs")) {
                if (in.is_null()) {
                    inputs.push_back(-1);
                    continue;
                }
                // The lookup runs before this layer's own outputs are defined, so a layer can't
                // read itself.
                auto it = names.find(in.get<std::string>());
                if (it == names.end()) Bad(where, "no tensor \"" + in.get<std::string>() + "\"");
                inputs.push_back(it->second);
            }
            std::vector<int> outs = b.MultiLayer(*kind, inputs, ParamsOf(where, layer), output);
            // The number of outputs decides the naming, not the op: a SPLIT into one part is
            // defined as "part", while two parts become "part0" and "part1". Either form can
            // collide with an earlier name and is then refused.
            if (outs.size() == 1) {
                define(where, output, outs[0]);
            } else {
                // Several outputs (SPLIT, UNPACK) are named after the layer with their index.
                for (size_t k = 0; k < outs.size(); ++k) {
                    define(where, output + std::to_string(k), outs[k]);
                }
            }
        }
        for (const json& out : d.value("outputs", json::array())) {
            auto it = names.find(out.get<std::string>());
            if (it == names.end()) Bad("outputs", "no tensor \"" + out.get<std::string>() + "\"");
            b.Output(it->second);
        }
    } catch (const json::exception& e) {
        // Missing keys and wrong types found by at(), get() and value() end up here. The
        // std::invalid_argument thrown by Bad is not a json::exception, so it passes by with its
        // own location intact.
        Bad("description", e.what());
    }
    return b;
}

}  // namespace KvarTools
