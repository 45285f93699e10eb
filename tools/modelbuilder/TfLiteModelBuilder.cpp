#include "tools/modelbuilder/TfLiteModelBuilder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/core/SafeFile.h"
#include "platform/tflite/TfLiteSchema_generated.h"

namespace KvarTools {

using TfLiteHost::OpKind;
using TfLiteHost::OpParams;
using TfLiteHost::Shape;

namespace {

template <typename T>
std::vector<uint8_t> Bytes(const std::vector<T>& values) {
    std::vector<uint8_t> out(values.size() * sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), values.data(), out.size());
    return out;
}

tflite::ActivationFunctionType Fused(const OpParams& p) {
    return static_cast<tflite::ActivationFunctionType>(p.activation);
}

tflite::Padding PaddingOf(const OpParams& p) { return static_cast<tflite::Padding>(p.padding); }

// The options table of an operator and its union code.
std::pair<tflite::BuiltinOptions, flatbuffers::Offset<void>> Options(
    flatbuffers::FlatBufferBuilder& b, OpKind kind, const OpParams& p) {
    switch (kind) {
        case OpKind::Conv2D:
            return {tflite::BuiltinOptions_Conv2DOptions,
                    tflite::CreateConv2DOptions(b, PaddingOf(p), p.strideW, p.strideH, Fused(p),
                                                p.dilationW, p.dilationH)
                        .Union()};
        case OpKind::DepthwiseConv2D:
            return {tflite::BuiltinOptions_DepthwiseConv2DOptions,
                    tflite::CreateDepthwiseConv2DOptions(b, PaddingOf(p), p.strideW, p.strideH,
                                                         p.depthMultiplier, Fused(p), p.dilationW,
                                                         p.dilationH)
                        .Union()};
        case OpKind::AveragePool2D:
        case OpKind::MaxPool2D:
            return {tflite::BuiltinOptions_Pool2DOptions,
                    tflite::CreatePool2DOptions(b, PaddingOf(p), p.strideW, p.strideH, p.filterW,
                                                p.filterH, Fused(p))
                        .Union()};
        case OpKind::FullyConnected:
            return {tflite::BuiltinOptions_FullyConnectedOptions,
                    tflite::CreateFullyConnectedOptions(
                        b, Fused(p), tflite::FullyConnectedOptionsWeightsFormat_DEFAULT,
                        p.keepNumDims)
                        .Union()};
        case OpKind::Softmax:
            return {tflite::BuiltinOptions_SoftmaxOptions,
                    tflite::CreateSoftmaxOptions(b, p.beta).Union()};
        case OpKind::Concatenation:
            return {tflite::BuiltinOptions_ConcatenationOptions,
                    tflite::CreateConcatenationOptions(b, p.axis, Fused(p)).Union()};
        case OpKind::Add:
            return {tflite::BuiltinOptions_AddOptions,
                    tflite::CreateAddOptions(b, Fused(p)).Union()};
        case OpKind::Mul:
            return {tflite::BuiltinOptions_MulOptions,
                    tflite::CreateMulOptions(b, Fused(p)).Union()};
        case OpKind::ResizeBilinear:
            return {tflite::BuiltinOptions_ResizeBilinearOptions,
                    tflite::CreateResizeBilinearOptions(b, p.alignCorners, p.halfPixelCenters)
                        .Union()};
        case OpKind::Reshape:
            if (!p.newShape) return {tflite::BuiltinOptions_NONE, 0};
            return {tflite::BuiltinOptions_ReshapeOptions,
                    tflite::CreateReshapeOptionsDirect(b, &*p.newShape).Union()};
        case OpKind::Pad:
            return {tflite::BuiltinOptions_PadOptions, tflite::CreatePadOptions(b).Union()};
        default:
            return {tflite::BuiltinOptions_NONE, 0};
    }
}

}  // namespace

TfLiteModelBuilder::TfLiteModelBuilder(std::string description)
    : description_(std::move(description)) {}

int TfLiteModelBuilder::AddTensor(TensorEntry entry) {
    if (TfLiteHost::ElementCount(entry.shape) < 0) {
        throw std::invalid_argument("tensor \"" + entry.name + "\": invalid shape " +
                                    TfLiteHost::ShapeText(entry.shape));
    }
    tensors_.push_back(std::move(entry));
    return static_cast<int>(tensors_.size()) - 1;
}

void TfLiteModelBuilder::CheckTensor(int tensor, const std::string& what) const {
    if (tensor < 0 || tensor >= static_cast<int>(tensors_.size())) {
        throw std::invalid_argument(what + ": no tensor " + std::to_string(tensor));
    }
}

int TfLiteModelBuilder::Input(const std::string& name, const Shape& shape, TensorType type) {
    int t = AddTensor({name, shape, type == TensorType::Int32, type, {}});
    inputs_.push_back(t);
    return t;
}

int TfLiteModelBuilder::Constant(const std::string& name, const Shape& shape,
                                 const std::vector<float>& values) {
    if (static_cast<int64_t>(values.size()) != TfLiteHost::ElementCount(shape)) {
        throw std::invalid_argument("constant \"" + name + "\": " +
                                    std::to_string(values.size()) + " values for the shape " +
                                    TfLiteHost::ShapeText(shape));
    }
    return AddTensor({name, shape, false, TensorType::Float32, Bytes(values)});
}

int TfLiteModelBuilder::ConstantInt32(const std::string& name, const Shape& shape,
                                      const std::vector<int32_t>& values) {
    if (static_cast<int64_t>(values.size()) != TfLiteHost::ElementCount(shape)) {
        throw std::invalid_argument("constant \"" + name + "\": " +
                                    std::to_string(values.size()) + " values for the shape " +
                                    TfLiteHost::ShapeText(shape));
    }
    return AddTensor({name, shape, true, TensorType::Int32, Bytes(values)});
}

int TfLiteModelBuilder::Layer(OpKind kind, const std::vector<int>& inputs,
                              const OpParams& params, const std::string& outputName) {
    const std::string label =
        "layer \"" + outputName + "\" (" + std::string(TfLiteHost::OpKindName(kind)) + ")";
    std::vector<TfLiteHost::ShapeInput> shapes;
    for (size_t i = 0; i < inputs.size(); ++i) {
        TfLiteHost::ShapeInput s;
        if (inputs[i] == -1) {
            s.present = false;
            shapes.push_back(std::move(s));
            continue;
        }
        CheckTensor(inputs[i], label);
        const TensorEntry& t = tensors_[inputs[i]];
        s.shape = t.shape;
        if (t.type != TensorType::Float32 && t.type != TensorType::Int32) {
            throw std::invalid_argument(label + ": input " + std::to_string(i) +
                                        " is neither float32 nor int32");
        }
        if (t.isInt32) {
            s.isInt32Constant = !t.data.empty();
            s.ints.resize(t.data.size() / sizeof(int32_t));
            std::memcpy(s.ints.data(), t.data.data(), t.data.size());
        }
        if (t.isInt32 != TfLiteHost::IsInt32ParamInput(kind, i)) {
            throw std::invalid_argument(label + ": input " + std::to_string(i) +
                                        (t.isInt32 ? " must be float32" : " must be int32"));
        }
        shapes.push_back(std::move(s));
    }
    TfLiteHost::ShapeResult r = TfLiteHost::InferOutputShape(kind, params, shapes);
    if (!r.error.empty()) throw std::invalid_argument(label + ": " + r.error);
    int out = AddTensor({outputName, r.shape, false, TensorType::Float32, {}});
    layers_.push_back({static_cast<int32_t>(kind), inputs, out, params});
    return out;
}

int TfLiteModelBuilder::RawLayer(int32_t builtinCode, const std::vector<int>& inputs,
                                 const Shape& outputShape, const std::string& outputName) {
    for (int t : inputs) {
        if (t != -1) CheckTensor(t, "layer \"" + outputName + "\"");
    }
    int out = AddTensor({outputName, outputShape, false, TensorType::Float32, {}});
    layers_.push_back({builtinCode, inputs, out, OpParams{}});
    return out;
}

void TfLiteModelBuilder::Output(int tensor) {
    CheckTensor(tensor, "output");
    outputs_.push_back(tensor);
}

const Shape& TfLiteModelBuilder::ShapeOf(int tensor) const {
    CheckTensor(tensor, "shape");
    return tensors_[tensor].shape;
}

std::vector<uint8_t> TfLiteModelBuilder::Build() const {
    flatbuffers::FlatBufferBuilder b(1024);
    // Buffer 0 is the empty buffer of every non-constant tensor.
    std::vector<flatbuffers::Offset<tflite::Buffer>> buffers{tflite::CreateBuffer(b)};
    std::vector<flatbuffers::Offset<tflite::Tensor>> tensors;
    for (const TensorEntry& t : tensors_) {
        uint32_t buffer = 0;
        if (!t.data.empty()) {
            b.ForceVectorAlignment(t.data.size(), 1, 16);
            auto data = b.CreateVector(t.data);
            buffers.push_back(tflite::CreateBuffer(b, data));
            buffer = static_cast<uint32_t>(buffers.size() - 1);
        }
        tensors.push_back(tflite::CreateTensorDirect(
            b, &t.shape, static_cast<tflite::TensorType>(t.type), buffer, t.name.c_str()));
    }
    std::map<int32_t, uint32_t> codeIndex;
    std::vector<flatbuffers::Offset<tflite::OperatorCode>> codes;
    std::vector<flatbuffers::Offset<tflite::Operator>> ops;
    for (const LayerEntry& l : layers_) {
        const int32_t code = l.code;
        auto [it, added] = codeIndex.emplace(code, static_cast<uint32_t>(codes.size()));
        if (added) {
            // The code goes into both fields so that old and new readers find it.
            // Codes above 127 leave the old field at its "look at the new one" value.
            int8_t old = static_cast<int8_t>(std::min(code, 127));
            codes.push_back(tflite::CreateOperatorCode(b, old, 0, 1,
                                                       static_cast<tflite::BuiltinOperator>(code)));
        }
        std::vector<int32_t> outs{l.output};
        std::pair<tflite::BuiltinOptions, flatbuffers::Offset<void>> opts{
            tflite::BuiltinOptions_NONE, 0};
        if (auto kind = TfLiteHost::OpKindFromCode(code)) opts = Options(b, *kind, l.params);
        auto [type, options] = opts;
        ops.push_back(tflite::CreateOperatorDirect(b, it->second, &l.inputs, &outs, type, options));
    }
    auto subgraph = tflite::CreateSubGraphDirect(b, &tensors, &inputs_, &outputs_, &ops, "main");
    std::vector<flatbuffers::Offset<tflite::SubGraph>> subgraphs{subgraph};
    b.Finish(tflite::CreateModelDirect(b, 3, &codes, &subgraphs, description_.c_str(), &buffers),
             tflite::ModelIdentifier());
    flatbuffers::Verifier verifier(b.GetBufferPointer(), b.GetSize());
    if (!tflite::VerifyModelBuffer(verifier)) {
        throw std::logic_error("the written model does not verify");
    }
    return {b.GetBufferPointer(), b.GetBufferPointer() + b.GetSize()};
}

void TfLiteModelBuilder::Save(const std::string& path) const {
    std::vector<uint8_t> bytes = Build();
    if (Engine::IoResult r = Engine::SafeFile::WriteAtomic(path, bytes); !r)
        throw std::runtime_error("cannot write the model file: " + r.error);
}

}  // namespace KvarTools
