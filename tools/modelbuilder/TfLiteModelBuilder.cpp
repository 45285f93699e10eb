/*
 * Collects tensors and layers in memory and writes them out as one TFLite flatbuffer. Each call
 * that adds a tensor returns its index, and later calls refer to tensors by that index, which is
 * also its position in the file. Layers are checked and their output shapes inferred as they are
 * added, except for the raw calls, which take the caller's word. Build then turns the collected
 * entries into buffers, tensors, operator codes and operators, and verifies the result; Save
 * writes those bytes to a file. Mistakes in the calls are reported as exceptions that name the
 * tensor or layer.
 */
#include "tools/modelbuilder/TfLiteModelBuilder.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <stdexcept>

#include "engine/core/SafeFile.h"
#include "platform/tflite/Float16.h"
#include "platform/tflite/TfLiteSchema_generated.h"

namespace KvarTools {

using TfLiteHost::OpKind;
using TfLiteHost::OpParams;
using TfLiteHost::Shape;

namespace {

// Copies the values' memory as it stands, in the host's byte order. The empty case skips memcpy
// because an empty vector's data() may be null.
template <typename T>
std::vector<uint8_t> Bytes(const std::vector<T>& values) {
    std::vector<uint8_t> out(values.size() * sizeof(T));
    if (!out.empty()) std::memcpy(out.data(), values.data(), out.size());
    return out;
}

// A plain cast, so the numbers of our activation enum must stay equal to the schema's. PaddingOf
// relies on the same for padding.
tflite::ActivationFunctionType Fused(const OpParams& p) {
    return static_cast<tflite::ActivationFunctionType>(p.activation);
}

tflite::Padding PaddingOf(const OpParams& p) { return static_cast<tflite::Padding>(p.padding); }

// The options table of an operator and its union code.
std::pair<tflite::BuiltinOptions, flatbuffers::Offset<void>> Options(
    flatbuffers::FlatBufferBuilder& b, OpKind kind, const OpParams& p) {
    // The union code and the table in each pair must belong together: the table's offset is
    // untyped after Union(), so the compiler does not notice a mismatch.
    switch (kind) {
        // The Create calls take positional integers, here width before height for both strides and
        // dilations. Swapped arguments would compile and only show with unequal strides.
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
            // Without a shape in the parameters no options are written, and the target shape has
            // to come from the operator's second input.
            if (!p.newShape) return {tflite::BuiltinOptions_NONE, 0};
            return {tflite::BuiltinOptions_ReshapeOptions,
                    tflite::CreateReshapeOptionsDirect(b, &*p.newShape).Union()};
        case OpKind::Pad:
            return {tflite::BuiltinOptions_PadOptions, tflite::CreatePadOptions(b).Union()};
        case OpKind::Sub:
            return {tflite::BuiltinOptions_SubOptions,
                    tflite::CreateSubOptions(b, Fused(p)).Union()};
        case OpKind::Div:
            return {tflite::BuiltinOptions_DivOptions,
                    tflite::CreateDivOptions(b, Fused(p)).Union()};
        // The three reductions share one options table; which one it is stands only in the
        // operator code. The axes are not written here, as TFLite takes them from an input tensor.
        case OpKind::Mean:
        case OpKind::Sum:
        case OpKind::ReduceMax:
            return {tflite::BuiltinOptions_ReducerOptions,
                    tflite::CreateReducerOptions(b, p.keepDims).Union()};
        case OpKind::DepthToSpace:
            return {tflite::BuiltinOptions_DepthToSpaceOptions,
                    tflite::CreateDepthToSpaceOptions(b, p.blockSize).Union()};
        case OpKind::Gather:
            return {tflite::BuiltinOptions_GatherOptions,
                    tflite::CreateGatherOptions(b, p.axis, p.batchDims).Union()};
        case OpKind::Transpose:
            return {tflite::BuiltinOptions_TransposeOptions,
                    tflite::CreateTransposeOptions(b).Union()};
        case OpKind::Squeeze:
            return {tflite::BuiltinOptions_SqueezeOptions,
                    tflite::CreateSqueezeOptionsDirect(b, &p.squeezeDims).Union()};
        case OpKind::StridedSlice:
            return {tflite::BuiltinOptions_StridedSliceOptions,
                    tflite::CreateStridedSliceOptions(b, p.beginMask, p.endMask, p.ellipsisMask,
                                                      p.newAxisMask, p.shrinkAxisMask, p.offset)
                        .Union()};
        case OpKind::Split:
            return {tflite::BuiltinOptions_SplitOptions,
                    tflite::CreateSplitOptions(b, p.numSplits).Union()};
        case OpKind::TransposeConv:
            return {tflite::BuiltinOptions_TransposeConvOptions,
                    tflite::CreateTransposeConvOptions(b, PaddingOf(p), p.strideW, p.strideH,
                                                       Fused(p))
                        .Union()};
        case OpKind::ResizeNearestNeighbor:
            return {tflite::BuiltinOptions_ResizeNearestNeighborOptions,
                    tflite::CreateResizeNearestNeighborOptions(b, p.alignCorners,
                                                               p.halfPixelCenters)
                        .Union()};
        case OpKind::LeakyRelu:
            return {tflite::BuiltinOptions_LeakyReluOptions,
                    tflite::CreateLeakyReluOptions(b, p.alpha).Union()};
        case OpKind::Dequantize:
            return {tflite::BuiltinOptions_DequantizeOptions,
                    tflite::CreateDequantizeOptions(b).Union()};
        case OpKind::Densify:
            return {tflite::BuiltinOptions_DensifyOptions,
                    tflite::CreateDensifyOptions(b).Union()};
        case OpKind::HardSwish:
            return {tflite::BuiltinOptions_HardSwishOptions,
                    tflite::CreateHardSwishOptions(b).Union()};
        case OpKind::Maximum:
        case OpKind::Minimum:
            return {tflite::BuiltinOptions_MaximumMinimumOptions,
                    tflite::CreateMaximumMinimumOptions(b).Union()};
        case OpKind::SquaredDifference:
            return {tflite::BuiltinOptions_SquaredDifferenceOptions,
                    tflite::CreateSquaredDifferenceOptions(b).Union()};
        case OpKind::Slice:
            return {tflite::BuiltinOptions_SliceOptions, tflite::CreateSliceOptions(b).Union()};
        case OpKind::Exp:
            return {tflite::BuiltinOptions_ExpOptions, tflite::CreateExpOptions(b).Union()};
        case OpKind::Neg:
            return {tflite::BuiltinOptions_NegOptions, tflite::CreateNegOptions(b).Union()};
        case OpKind::Abs:
            return {tflite::BuiltinOptions_AbsOptions, tflite::CreateAbsOptions(b).Union()};
        case OpKind::SpaceToDepth:
            return {tflite::BuiltinOptions_SpaceToDepthOptions,
                    tflite::CreateSpaceToDepthOptions(b, p.blockSize).Union()};
        case OpKind::Pack:
            return {tflite::BuiltinOptions_PackOptions,
                    tflite::CreatePackOptions(b, p.valuesCount, p.axis).Union()};
        case OpKind::Unpack:
            return {tflite::BuiltinOptions_UnpackOptions,
                    tflite::CreateUnpackOptions(b, p.num, p.axis).Union()};
        case OpKind::Gelu:
            return {tflite::BuiltinOptions_GeluOptions,
                    tflite::CreateGeluOptions(b, p.approximate).Union()};
        case OpKind::LogSoftmax:
            return {tflite::BuiltinOptions_LogSoftmaxOptions,
                    tflite::CreateLogSoftmaxOptions(b).Union()};
        case OpKind::PadV2:
            return {tflite::BuiltinOptions_PadV2Options, tflite::CreatePadV2Options(b).Union()};
        case OpKind::Tile:
            return {tflite::BuiltinOptions_TileOptions, tflite::CreateTileOptions(b).Union()};
        case OpKind::ExpandDims:
            return {tflite::BuiltinOptions_ExpandDimsOptions,
                    tflite::CreateExpandDimsOptions(b).Union()};
        case OpKind::Pow:
            return {tflite::BuiltinOptions_PowOptions, tflite::CreatePowOptions(b).Union()};
        case OpKind::Square:
            return {tflite::BuiltinOptions_SquareOptions, tflite::CreateSquareOptions(b).Union()};
        case OpKind::L2Normalization:
            return {tflite::BuiltinOptions_L2NormOptions,
                    tflite::CreateL2NormOptions(b, Fused(p)).Union()};
        // Kinds without a case above are written with no options table. The custom transposed
        // convolution does not get here, since Build writes its options as raw bytes.
        default:
            return {tflite::BuiltinOptions_NONE, 0};
    }
}

// The custom transposed convolution's options: padding (1 SAME, 2 VALID) and the strides along
// width and height, little-endian 32-bit integers.
std::vector<uint8_t> TransposeBiasOptions(const OpParams& p) {
    // Always 12 bytes. SAME with strides of 2 gives 1 0 0 0, 2 0 0 0, 2 0 0 0. Shifting byte by
    // byte fixes the order whatever the host's own is.
    std::vector<uint8_t> out;
    for (int32_t v : {p.padding == TfLiteHost::Padding::Same ? 1 : 2, p.strideW, p.strideH}) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(uint32_t(v) >> (8 * i)));
    }
    return out;
}

// Describes how the stored values map back to the dense shape, one entry per axis. A dense axis
// needs only its size; a compressed one lists where each parent's entries begin and their
// positions. For a 2 x 3 matrix with values at (0,1), (1,0) and (1,2), the rows are dense with
// size 2, and the columns have segments 0 1 3 and indices 1 0 2.
flatbuffers::Offset<tflite::SparsityParameters> WriteSparsity(flatbuffers::FlatBufferBuilder& b,
                                                              const TfLiteHost::Sparsity& s) {
    std::vector<flatbuffers::Offset<tflite::DimensionMetadata>> dims;
    for (const TfLiteHost::SparseAxis& a : s.axes) {
        if (!a.compressed) {
            dims.push_back(tflite::CreateDimensionMetadata(b, tflite::DimensionType_DENSE,
                                                           a.denseSize));
            continue;
        }
        // Both vectors must be finished before the table that refers to them is started, because a
        // flatbuffer cannot nest one object under construction in another.
        auto segments = tflite::CreateInt32VectorDirect(b, &a.segments).Union();
        auto indices = tflite::CreateInt32VectorDirect(b, &a.indices).Union();
        dims.push_back(tflite::CreateDimensionMetadata(
            b, tflite::DimensionType_SPARSE_CSR, 0, tflite::SparseIndexVector_Int32Vector,
            segments, tflite::SparseIndexVector_Int32Vector, indices));
    }
    return tflite::CreateSparsityParametersDirect(b, &s.traversalOrder, &s.blockMap, &dims);
}

}  // namespace

// The text ends up in the model's own description field.
TfLiteModelBuilder::TfLiteModelBuilder(std::string description)
    : description_(std::move(description)) {}

// The returned index stays valid for the builder's lifetime because entries are only appended.
// Removing or reordering them would break the indices held by layers_, inputs_, outputs_ and the
// callers. A negative element count marks an invalid shape.
int TfLiteModelBuilder::AddTensor(TensorEntry entry) {
    if (TfLiteHost::ElementCount(entry.shape) < 0) {
        throw std::invalid_argument("tensor \"" + entry.name + "\": invalid shape " +
                                    TfLiteHost::ShapeText(entry.shape));
    }
    tensors_.push_back(std::move(entry));
    return static_cast<int>(tensors_.size()) - 1;
}

// Rejects -1 as well, so callers that allow a left-out optional input must test for it before
// calling.
void TfLiteModelBuilder::CheckTensor(int tensor, const std::string& what) const {
    if (tensor < 0 || tensor >= static_cast<int>(tensors_.size())) {
        throw std::invalid_argument(what + ": no tensor " + std::to_string(tensor));
    }
}

// The data stays empty, which is what marks a tensor as not constant both in MultiLayer and in
// Build. The order of the calls is the order of the model's inputs.
int TfLiteModelBuilder::Input(const std::string& name, const Shape& shape, TensorType type) {
    int t = AddTensor({name, shape, type == TensorType::Int32, type, {}, std::nullopt});
    inputs_.push_back(t);
    return t;
}

// A shape of {2, 3} needs exactly 6 values. An invalid shape has a negative element count, which
// no number of values equals, so it is rejected here too.
void TfLiteModelBuilder::CheckCount(const std::string& name, const Shape& shape, size_t count) {
    if (static_cast<int64_t>(count) != TfLiteHost::ElementCount(shape)) {
        throw std::invalid_argument("constant \"" + name + "\": " + std::to_string(count) +
                                    " values for the shape " + TfLiteHost::ShapeText(shape));
    }
}

int TfLiteModelBuilder::Constant(const std::string& name, const Shape& shape,
                                 const std::vector<float>& values) {
    CheckCount(name, shape, values.size());
    return AddTensor({name, shape, false, TensorType::Float32, Bytes(values), std::nullopt});
}

int TfLiteModelBuilder::ConstantInt32(const std::string& name, const Shape& shape,
                                      const std::vector<int32_t>& values) {
    CheckCount(name, shape, values.size());
    return AddTensor({name, shape, true, TensorType::Int32, Bytes(values), std::nullopt});
}

// The values are rounded to half precision here and the float32 originals are not kept. MultiLayer
// accepts the tensor only as input to the kinds that are folded at load, so it has to pass through
// such a layer before ordinary ones can use it.
int TfLiteModelBuilder::ConstantFloat16(const std::string& name, const Shape& shape,
                                        const std::vector<float>& values) {
    CheckCount(name, shape, values.size());
    std::vector<uint16_t> halves;
    for (float v : values) halves.push_back(TfLiteHost::FloatToHalf(v));
    return AddTensor({name, shape, false, TensorType::Float16, Bytes(halves), std::nullopt});
}

// Takes the full dense values, one for each element of the shape, and stores only what the
// encoding keeps. The tensor still carries its dense shape; the sparsity entry says where the kept
// values belong.
int TfLiteModelBuilder::SparseConstant(const std::string& name, const Shape& shape,
                                       const std::vector<float>& values,
                                       const SparseLayout& layout, TensorType type) {
    CheckCount(name, shape, values.size());
    if (type != TensorType::Float32 && type != TensorType::Float16) {
        throw std::invalid_argument("sparse constant \"" + name + "\" must be float32 or float16");
    }
    TfLiteHost::Sparsity sparsity;
    std::vector<float> kept = TfLiteHost::SparseTensor::Encode(
        shape, values, layout.blockMap, layout.blockSizes, layout.compressed, sparsity);
    // Encode has no other error result: an empty axis list means that the block layout does not
    // fit the shape.
    if (sparsity.axes.empty()) {
        throw std::invalid_argument("sparse constant \"" + name + "\": the blocks do not fit " +
                                    TfLiteHost::ShapeText(shape));
    }
    std::vector<uint8_t> data;
    // The conversion comes after the encoding, so the layout is worked out from the float32 values
    // and does not depend on rounding to half precision.
    if (type == TensorType::Float16) {
        std::vector<uint16_t> halves;
        for (float v : kept) halves.push_back(TfLiteHost::FloatToHalf(v));
        data = Bytes(halves);
    } else {
        data = Bytes(kept);
    }
    // A tensor whose values are all zero still needs a buffer to be a constant.
    if (data.empty()) data.resize(type == TensorType::Float16 ? 2 : 4, 0);
    return AddTensor({name, shape, false, type, std::move(data), std::move(sparsity)});
}

// For kinds with exactly one output. A layer that gives several, such as a split into three, has
// to go through MultiLayer, which returns all the indices.
int TfLiteModelBuilder::Layer(OpKind kind, const std::vector<int>& inputs,
                              const OpParams& params, const std::string& outputName) {
    std::vector<int> outs = MultiLayer(kind, inputs, params, outputName);
    if (outs.size() != 1) {
        throw std::invalid_argument("layer \"" + outputName + "\" has " +
                                    std::to_string(outs.size()) + " outputs");
    }
    return outs[0];
}

// Checks the inputs, infers the output shape, then adds the output tensors and the layer. A layer
// rejected by the input checks or by shape inference has added nothing yet, so the builder is as
// it was before the call.
std::vector<int> TfLiteModelBuilder::MultiLayer(OpKind kind, const std::vector<int>& inputs,
                                                const OpParams& params,
                                                const std::string& outputName) {
    const std::string label =
        "layer \"" + outputName + "\" (" + std::string(TfLiteHost::OpKindName(kind)) + ")";
    std::vector<TfLiteHost::ShapeInput> shapes;
    for (size_t i = 0; i < inputs.size(); ++i) {
        TfLiteHost::ShapeInput s;
        // -1 stands for an optional input that is left out, such as a missing bias. It still takes
        // its place in `shapes`, so that the inputs after it keep their positions, and it is later
        // written to the file as -1, TFLite's own marker.
        if (inputs[i] == -1) {
            s.present = false;
            shapes.push_back(std::move(s));
            continue;
        }
        CheckTensor(inputs[i], label);
        // The reference points into tensors_ and holds only because this loop adds no tensors.
        const TensorEntry& t = tensors_[inputs[i]];
        s.shape = t.shape;
        // Half floats are let through only for the kinds that are folded at load; for others they
        // are refused with the message below.
        const bool converts = TfLiteHost::IsFoldedAtLoad(kind);
        if (t.type != TensorType::Float32 && t.type != TensorType::Int32 &&
            !(converts && t.type == TensorType::Float16)) {
            throw std::invalid_argument(label + ": input " + std::to_string(i) +
                                        " is neither float32 nor int32");
        }
        if (t.isInt32) {
            // Shape inference may need the values themselves, such as the target shape of a
            // reshape. An int32 model input has no data yet, so it is passed on as not constant,
            // with an empty list.
            s.isInt32Constant = !t.data.empty();
            s.ints.resize(t.data.size() / sizeof(int32_t));
            std::memcpy(s.ints.data(), t.data.data(), t.data.size());
        }
        // Works both ways: float data where the kind expects int32 parameters is refused, and so
        // is int32 data where it expects float32.
        if (t.isInt32 != TfLiteHost::IsInt32ParamInput(kind, i)) {
            throw std::invalid_argument(label + ": input " + std::to_string(i) +
                                        (t.isInt32 ? " must be float32" : " must be int32"));
        }
        shapes.push_back(std::move(s));
    }
    TfLiteHost::ShapeResult r = TfLiteHost::InferOutputShape(kind, params, shapes);
    if (!r.error.empty()) throw std::invalid_argument(label + ": " + r.error);
    // DENSIFY keeps its input's type; everything else writes float32.
    TensorType type = TensorType::Float32;
    // The test for a negative index matters because a left-out input got through the loop above
    // and would index outside tensors_.
    if (kind == OpKind::Densify && !inputs.empty() && inputs[0] >= 0) {
        type = tensors_[inputs[0]].type;
    }
    std::vector<int> outs;
    for (int32_t k = 0; k < r.count; ++k) {
        // A single output takes the name as given. With three outputs, "part" becomes part0, part1
        // and part2, all with the same shape.
        const std::string name = r.count == 1 ? outputName : outputName + std::to_string(k);
        outs.push_back(AddTensor({name, r.shape, false, type, {}, std::nullopt}));
    }
    // The kinds' numbers double as TFLite's builtin codes. The transposed convolution with bias
    // has no builtin code, so it is written as a custom operator and recognised by its name.
    const int32_t code = kind == OpKind::ConvTransposeBias ? TfLiteHost::kBuiltinCustom
                                                           : static_cast<int32_t>(kind);
    // Layers are written in the order they are added, which is the order TFLite runs them in.
    // Inputs must already exist as tensors, so a layer always comes after the ones that produce
    // its inputs.
    layers_.push_back({code, inputs, outs, params, kind, {}});
    return outs;
}

// Adds an operator without inferring its shape or checking its input types; only the input indices
// are checked. The output is float32 with the caller's shape. If the code has no known kind, Build
// writes no options and `params` has no effect.
int TfLiteModelBuilder::RawLayer(int32_t builtinCode, const std::vector<int>& inputs,
                                 const Shape& outputShape, const std::string& outputName,
                                 const OpParams& params, const std::string& customCode) {
    for (int t : inputs) {
        if (t != -1) CheckTensor(t, "layer \"" + outputName + "\"");
    }
    int out = AddTensor({outputName, outputShape, false, TensorType::Float32, {}, std::nullopt});
    layers_.push_back(
        {builtinCode, inputs, {out}, params, TfLiteHost::OpKindFromCode(builtinCode), customCode});
    return out;
}

// Takes the sparsity and the stored values as they come, without checking that they agree with
// each other or with the shape. With no stored values, one zero float keeps the tensor a constant,
// as in SparseConstant.
int TfLiteModelBuilder::RawSparseConstant(const std::string& name, const Shape& shape,
                                          const TfLiteHost::Sparsity& sparsity,
                                          const std::vector<float>& stored) {
    std::vector<uint8_t> data = Bytes(stored);
    if (data.empty()) data.resize(4, 0);
    return AddTensor({name, shape, false, TensorType::Float32, std::move(data), sparsity});
}

// The order of the calls is the order of the model's outputs. Any existing tensor will do, and one
// that is passed twice is listed twice.
void TfLiteModelBuilder::Output(int tensor) {
    CheckTensor(tensor, "output");
    outputs_.push_back(tensor);
}

// The reference points into tensors_, so adding another tensor may invalidate it. Copy the shape
// if it is needed after the next layer or constant.
const Shape& TfLiteModelBuilder::ShapeOf(int tensor) const {
    CheckTensor(tensor, "shape");
    return tensors_[tensor].shape;
}

// Writes the file from the inside out, since a flatbuffer table can only refer to objects that are
// already finished: buffers and tensors, then operator codes and operators, then the subgraph and
// the model. It leaves the collected entries alone, so more can be added and Build called again.
std::vector<uint8_t> TfLiteModelBuilder::Build() const {
    flatbuffers::FlatBufferBuilder b(1024);
    // Buffer 0 is the empty buffer of every non-constant tensor.
    std::vector<flatbuffers::Offset<tflite::Buffer>> buffers{tflite::CreateBuffer(b)};
    std::vector<flatbuffers::Offset<tflite::Tensor>> tensors;
    for (const TensorEntry& t : tensors_) {
        uint32_t buffer = 0;
        if (!t.data.empty()) {
            // Must come directly before the vector it applies to. It places the constant's bytes
            // on a 16-byte boundary, so that a reader can use them in place in a mapped file.
            b.ForceVectorAlignment(t.data.size(), 1, 16);
            auto data = b.CreateVector(t.data);
            buffers.push_back(tflite::CreateBuffer(b, data));
            // Buffer 0 is taken, so the first constant gets buffer 1, the second buffer 2, and so
            // on.
            buffer = static_cast<uint32_t>(buffers.size() - 1);
        }
        // A zero offset leaves the field out, which is how a dense tensor is written.
        flatbuffers::Offset<tflite::SparsityParameters> sparsity = 0;
        if (t.sparsity) sparsity = WriteSparsity(b, *t.sparsity);
        tensors.push_back(tflite::CreateTensorDirect(
            b, &t.shape, static_cast<tflite::TensorType>(t.type), buffer, t.name.c_str(), 0,
            false, sparsity));
    }
    // Layers with the same operator share one entry: ten convolutions give one code and ten
    // operators that refer to it. The name is part of the key because custom operators all have
    // the same builtin code and differ only by name.
    std::map<std::pair<int32_t, std::string>, uint32_t> codeIndex;
    std::vector<flatbuffers::Offset<tflite::OperatorCode>> codes;
    std::vector<flatbuffers::Offset<tflite::Operator>> ops;
    for (const LayerEntry& l : layers_) {
        const int32_t code = l.code;
        // This kind always gets its fixed name, since MultiLayer leaves customCode empty; raw
        // layers bring their own name or none.
        const bool custom = l.kind == OpKind::ConvTransposeBias;
        const std::string customName = custom ? std::string(TfLiteHost::kConvTransposeBiasName)
                                              : l.customCode;
        // codes.size() is the position the new entry will have, so a code must be pushed whenever
        // the key was new, or all later indices would be off by one. For a known key emplace
        // changes nothing and returns the earlier index.
        auto [it, added] =
            codeIndex.emplace(std::make_pair(code, customName), static_cast<uint32_t>(codes.size()));
        if (added) {
            // The code goes into both fields so that old and new readers find it.
            // Codes above 127 leave the old field at its "look at the new one" value.
            int8_t old = static_cast<int8_t>(std::min(code, 127));
            // DEQUANTIZE of half floats is the operator's second version.
            const int32_t version = l.kind == OpKind::Dequantize ? 2 : 1;
            codes.push_back(tflite::CreateOperatorCode(
                b, old, customName.empty() ? 0 : b.CreateString(customName), version,
                static_cast<tflite::BuiltinOperator>(code)));
        }
        std::vector<int32_t> outs(l.outputs.begin(), l.outputs.end());
        std::pair<tflite::BuiltinOptions, flatbuffers::Offset<void>> opts{
            tflite::BuiltinOptions_NONE, 0};
        // A custom operator has no builtin options table; its settings go into the byte vector
        // below instead. A layer without a known kind gets neither.
        if (l.kind && !custom) opts = Options(b, *l.kind, l.params);
        auto [type, options] = opts;
        std::vector<uint8_t> customOptions;
        if (custom) customOptions = TransposeBiasOptions(l.params);
        ops.push_back(tflite::CreateOperatorDirect(b, it->second, &l.inputs, &outs, type, options,
                                                   custom ? &customOptions : nullptr));
    }
    // The operators refer to tensors by index, so the tensor list has to be in the order of
    // tensors_, as the loop above leaves it.
    auto subgraph = tflite::CreateSubGraphDirect(b, &tensors, &inputs_, &outputs_, &ops, "main");
    std::vector<flatbuffers::Offset<tflite::SubGraph>> subgraphs{subgraph};
    // The 3 is TFLite's schema version, and the identifier is the file mark by which readers
    // recognise the format.
    b.Finish(tflite::CreateModelDirect(b, 3, &codes, &subgraphs, description_.c_str(), &buffers),
             tflite::ModelIdentifier());
    // Checks that the offsets, vectors and strings lie within the buffer, not that the network
    // makes sense. A failure points to this builder rather than to the caller's data, hence
    // logic_error instead of invalid_argument.
    flatbuffers::Verifier verifier(b.GetBufferPointer(), b.GetSize());
    if (!tflite::VerifyModelBuffer(verifier)) {
        throw std::logic_error("the written model does not verify");
    }
    // The bytes are copied out because the flatbuffer builder owns them and is destroyed on
    // return.
    return {b.GetBufferPointer(), b.GetBufferPointer() + b.GetSize()};
}

// The whole model is built and verified in memory before the file is touched, so a model that
// fails to build leaves an existing file at `path` unchanged.
void TfLiteModelBuilder::Save(const std::string& path) const {
    std::vector<uint8_t> bytes = Build();
    if (Engine::IoResult r = Engine::SafeFile::WriteAtomic(path, bytes); !r)
        throw std::runtime_error("cannot write the model file: " + r.error);
}

}  // namespace KvarTools
