#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <optional>

#include "platform/tflite/OpTypes.h"
#include "platform/tflite/SparseTensor.h"

namespace KvarTools {

// Writes TensorFlow Lite model files (.tflite flatbuffers of schema version 3) from a list of
// layers with their weights. Tensors are float32 apart from int32 constants (shapes, sizes,
// paddings) and the float16 or sparse constants that DEQUANTIZE and DENSIFY turn into float32. Each layer's output shape is worked out as the interpreter does it, so a layer
// that does not fit its inputs throws std::invalid_argument naming the layer.
//
//     TfLiteModelBuilder b("two layers");
//     int x = b.Input("input", {1, 8, 8, 3});
//     int w = b.Constant("w", {4, 1, 1, 3}, weights);
//     int y = b.Layer(TfLiteHost::OpKind::Conv2D, {x, w, -1}, params, "conv");
//     b.Output(b.Layer(TfLiteHost::OpKind::Logistic, {y}, {}, "out"));
//     b.Save("model.tflite");
class TfLiteModelBuilder {
public:
    explicit TfLiteModelBuilder(std::string description = {});

    // Tensor types as the file numbers them (only float32 runs in the host's interpreter; the
    // others serve tests of how readers refuse them).
    enum class TensorType : int8_t { Float32 = 0, Float16 = 1, Int32 = 2, UInt8 = 3, Int8 = 9 };

    // How a constant is stored sparsely: blocks (`blockMap` names the axis each block axis
    // splits, `blockSizes` its size) and which walked axes are compressed (tensor axes first,
    // then block axes).
    struct SparseLayout {
        std::vector<int32_t> blockMap;
        std::vector<int32_t> blockSizes;
        std::vector<bool> compressed;
    };

    // A graph input of the given shape; returns its tensor index.
    int Input(const std::string& name, const TfLiteHost::Shape& shape,
              TensorType type = TensorType::Float32);
    // Constant tensors; the value count must match the shape.
    int Constant(const std::string& name, const TfLiteHost::Shape& shape,
                 const std::vector<float>& values);
    int ConstantInt32(const std::string& name, const TfLiteHost::Shape& shape,
                      const std::vector<int32_t>& values);
    // A float16 constant holding `values` rounded to half precision (to be read through
    // DEQUANTIZE).
    int ConstantFloat16(const std::string& name, const TfLiteHost::Shape& shape,
                        const std::vector<float>& values);
    // A sparse constant of float32 or float16 (to be read through DENSIFY).
    int SparseConstant(const std::string& name, const TfLiteHost::Shape& shape,
                       const std::vector<float>& values, const SparseLayout& layout,
                       TensorType type = TensorType::Float32);
    // An operator reading `inputs` (tensor indices, -1 for an optional input left out) and
    // writing a new float32 tensor named `outputName`; returns that tensor's index. For RESHAPE,
    // RESIZE_BILINEAR and PAD pass the int32 constant as the second input.
    int Layer(TfLiteHost::OpKind kind, const std::vector<int>& inputs,
              const TfLiteHost::OpParams& params, const std::string& outputName);
    // An operator with several outputs (SPLIT), named `outputName` followed by their index.
    std::vector<int> MultiLayer(TfLiteHost::OpKind kind, const std::vector<int>& inputs,
                                const TfLiteHost::OpParams& params, const std::string& outputName);
    // An operator given by its builtin code, written without any check, whose output gets
    // `outputShape` (for operators that the interpreter does not run, and hostile files). The
    // options are written from `params` when the code is one the interpreter runs; a CUSTOM
    // code (32) carries `customCode`.
    int RawLayer(int32_t builtinCode, const std::vector<int>& inputs,
                 const TfLiteHost::Shape& outputShape, const std::string& outputName,
                 const TfLiteHost::OpParams& params = {}, const std::string& customCode = {});
    // A constant stored with a sparsity description as given, unchecked (for hostile files).
    int RawSparseConstant(const std::string& name, const TfLiteHost::Shape& shape,
                          const TfLiteHost::Sparsity& sparsity, const std::vector<float>& stored);
    // Marks a tensor as a graph output (in call order).
    void Output(int tensor);

    const TfLiteHost::Shape& ShapeOf(int tensor) const;

    // The model file's bytes; verified with the flatbuffers verifier before they are returned.
    std::vector<uint8_t> Build() const;
    // Writes Build() to `path`; throws std::runtime_error when the file cannot be written.
    void Save(const std::string& path) const;

private:
    struct TensorEntry {
        std::string name;
        TfLiteHost::Shape shape;
        bool isInt32 = false;
        TensorType type = TensorType::Float32;
        std::vector<uint8_t> data;  // empty for a non-constant tensor
        std::optional<TfLiteHost::Sparsity> sparsity;
    };
    struct LayerEntry {
        int32_t code;
        std::vector<int> inputs;
        std::vector<int> outputs;
        TfLiteHost::OpParams params;
        std::optional<TfLiteHost::OpKind> kind;
        std::string customCode;
    };

    int AddTensor(TensorEntry entry);
    static void CheckCount(const std::string& name, const TfLiteHost::Shape& shape, size_t count);
    void CheckTensor(int tensor, const std::string& what) const;

    std::string description_;
    std::vector<TensorEntry> tensors_;
    std::vector<LayerEntry> layers_;
    std::vector<int> inputs_;
    std::vector<int> outputs_;
};

}  // namespace KvarTools
