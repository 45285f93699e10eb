/*
 * Turns the bytes of a TensorFlow Lite flatbuffer into a ModelGraph of plain records.
 * ModelReader::Read makes a short-lived Reader whose Run checks the buffer, then reads the
 * tensors, the subgraph's inputs and outputs, and the operators, in that order, because tensor
 * indices are checked against the tensor list already read. Constant data is not copied: records
 * point into the input bytes, except for sparse constants, which are expanded into storage of
 * their own. The first failure writes its text through the shared error reference and ends the
 * read without a graph.
 */
#include "platform/tflite/ModelReader.h"

#include <algorithm>

#include "platform/tflite/SparseTensor.h"
#include "platform/tflite/Tensor.h"
#include "platform/tflite/TfLiteCApi.h"
#include "platform/tflite/TfLiteSchema_generated.h"

namespace TfLiteHost {
namespace {

// The C API's type for the file's tensor type (the two enumerations are numbered differently).
int32_t ApiType(tflite::TensorType t) {
    // FLOAT32 is 0 in the file's schema but 1 in the C API, so a plain cast would give wrong
    // types. A type without a case here becomes kTfLiteNoType instead of failing the read at this
    // point.
    switch (t) {
        case tflite::TensorType_FLOAT32: return kTfLiteFloat32;
        case tflite::TensorType_FLOAT16: return kTfLiteFloat16;
        case tflite::TensorType_INT32: return kTfLiteInt32;
        case tflite::TensorType_UINT8: return kTfLiteUInt8;
        case tflite::TensorType_INT64: return kTfLiteInt64;
        case tflite::TensorType_STRING: return kTfLiteString;
        case tflite::TensorType_BOOL: return kTfLiteBool;
        case tflite::TensorType_INT16: return kTfLiteInt16;
        case tflite::TensorType_COMPLEX64: return kTfLiteComplex64;
        case tflite::TensorType_INT8: return kTfLiteInt8;
        case tflite::TensorType_FLOAT64: return kTfLiteFloat64;
        case tflite::TensorType_COMPLEX128: return kTfLiteComplex128;
        case tflite::TensorType_UINT64: return kTfLiteUInt64;
        case tflite::TensorType_RESOURCE: return kTfLiteResource;
        case tflite::TensorType_VARIANT: return kTfLiteVariant;
        case tflite::TensorType_UINT32: return kTfLiteUInt32;
        case tflite::TensorType_UINT16: return kTfLiteUInt16;
        default: return kTfLiteNoType;
    }
}

// Flatbuffers returns null for a vector the file leaves out, and that gives an empty result here.
// A tensor without a shape vector therefore reads as a scalar, for which ElementCount gives 1.
// Narrower index values, uint8 or uint16, widen to int32_t without loss.
template <typename T>
std::vector<int32_t> Ints(const flatbuffers::Vector<T>* v) {
    std::vector<int32_t> out;
    if (v) out.assign(v->begin(), v->end());
    return out;
}

// The values of a sparse index vector, whichever width the file stores.
std::vector<int32_t> IndexValues(tflite::SparseIndexVector type, const void* v) {
    // The index vector is a flatbuffers union, so `v` may be read only as the table that `type`
    // names. A missing vector or a type outside the three cases gives an empty list.
    if (!v) return {};
    switch (type) {
        case tflite::SparseIndexVector_Int32Vector:
            return Ints(static_cast<const tflite::Int32Vector*>(v)->values());
        case tflite::SparseIndexVector_Uint16Vector:
            return Ints(static_cast<const tflite::Uint16Vector*>(v)->values());
        case tflite::SparseIndexVector_Uint8Vector:
            return Ints(static_cast<const tflite::Uint8Vector*>(v)->values());
        default:
            return {};
    }
}

// Copies the sparsity tables into plain records and rejects nothing itself. Expand hands the
// result to SparseTensor::Densify, whose error text ends up in the message if the tables cannot be
// used.
Sparsity SparsityOf(const tflite::SparsityParameters& p) {
    Sparsity s;
    s.traversalOrder = Ints(p.traversal_order());
    s.blockMap = Ints(p.block_map());
    if (p.dim_metadata()) {
        for (const tflite::DimensionMetadata* m : *p.dim_metadata()) {
            SparseAxis a;
            a.compressed = m->format() == tflite::DimensionType_SPARSE_CSR;
            a.denseSize = m->dense_size();
            a.segments = IndexValues(m->array_segments_type(), m->array_segments());
            a.indices = IndexValues(m->array_indices_type(), m->array_indices());
            s.axes.push_back(std::move(a));
        }
    }
    return s;
}

// The packed record of the custom transposed convolution: padding (1 SAME, 2 VALID), then the
// strides along width and height, as little-endian 32-bit integers.
bool ReadTransposeBiasOptions(const std::vector<uint8_t>& bytes, OpParams& p, std::string& why) {
    // Three words of 4 bytes are read below, hence 12. A longer record is accepted and its tail
    // ignored.
    if (bytes.size() < 12) {
        why = "its options hold " + std::to_string(bytes.size()) + " bytes, 12 expected";
        return false;
    }
    // Each byte becomes a uint32_t before its shift, since a byte promoted to int and shifted by
    // 24 could reach the sign bit. The bytes 2, 0, 0, 0 give 2 whatever the byte order of the
    // machine.
    auto word = [&](size_t i) {
        return static_cast<int32_t>(uint32_t{bytes[4 * i]} | uint32_t{bytes[4 * i + 1]} << 8 |
                                    uint32_t{bytes[4 * i + 2]} << 16 |
                                    uint32_t{bytes[4 * i + 3]} << 24);
    };
    const int32_t padding = word(0);
    if (padding != 1 && padding != 2) {
        why = "its padding " + std::to_string(padding) + " is neither SAME (1) nor VALID (2)";
        return false;
    }
    p.padding = padding == 1 ? Padding::Same : Padding::Valid;
    // The strides are stored as read. A zero or negative one gets through here and is refused by
    // TransposeWindowError when the output shape is inferred.
    p.strideW = word(1);
    p.strideH = word(2);
    return true;
}

// Serves one read. It refers to the caller's error string rather than owning one, so it must not
// outlive that call. The methods that return bool set the error through Fail before they return
// false, which lets Run give up without adding a message.
class Reader {
public:
    Reader(const uint8_t* bytes, size_t size, std::string& error)
        : bytes_(bytes), size_(size), error_(error) {}

    std::optional<ModelGraph> Run() {
        // A flatbuffer starts with a 4-byte root offset and a 4-byte identifier, and
        // BufferHasIdentifier looks at bytes 4 to 7 without knowing the size. This length check
        // must come first, or a 7-byte input would be read past its end.
        if (!bytes_ || size_ < 8) return Fail("the file is too short to be a model");
        if (!flatbuffers::BufferHasIdentifier(bytes_, tflite::ModelIdentifier())) {
            return Fail("the file is not a TensorFlow Lite model (no \"TFL3\" identifier)");
        }
        // The verifier confirms that tables, vectors and strings lie inside the buffer, so the
        // generated accessors may be used after it. It does not know what a number means: tensor,
        // buffer and operator code indices still need the checks made further on.
        flatbuffers::Verifier verifier(bytes_, size_);
        if (!tflite::VerifyModelBuffer(verifier)) {
            return Fail("the model file is malformed (flatbuffer verification failed)");
        }
        const tflite::Model* model = tflite::GetModel(bytes_);
        if (model->version() != 3) {
            return Fail("model version " + std::to_string(model->version()) +
                        " is not supported (3 expected)");
        }
        if (!model->subgraphs() || model->subgraphs()->size() == 0) {
            return Fail("the model has no subgraph");
        }
        ModelGraph g;
        if (model->description()) g.description = model->description()->str();
        // Only the first subgraph is read; further ones are ignored without an error.
        const tflite::SubGraph* sg = model->subgraphs()->Get(0);
        // Tensors come first because ValidTensor compares against g.tensors. Reading the inputs,
        // outputs or operators earlier would reject every index.
        if (!ReadTensors(*model, *sg, g)) return std::nullopt;
        g.inputs = Ints(sg->inputs());
        g.outputs = Ints(sg->outputs());
        for (int32_t t : g.inputs) {
            if (!ValidTensor(t, g)) return Fail("a subgraph input names no tensor");
        }
        for (int32_t t : g.outputs) {
            if (!ValidTensor(t, g)) return Fail("a subgraph output names no tensor");
        }
        if (!ReadNodes(*model, *sg, g)) return std::nullopt;
        return g;
    }

private:
    // Returning nullopt lets Run fail in one statement. The bool methods cannot pass that value
    // on, so they follow the call with `return false`.
    std::nullopt_t Fail(std::string text) {
        error_ = std::move(text);
        return std::nullopt;
    }

    // With five tensors, 0 to 4 pass. The marker -1 for a left-out input fails here, so ReadNodes
    // lets it through before asking.
    static bool ValidTensor(int32_t t, const ModelGraph& g) {
        return t >= 0 && static_cast<size_t>(t) < g.tensors.size();
    }

    // Appends one record per tensor in file order, so the position in g.tensors is the index that
    // operators use. A subgraph without a tensor list is no error by itself, but any tensor index
    // read afterwards then fails.
    bool ReadTensors(const tflite::Model& model, const tflite::SubGraph& sg, ModelGraph& g) {
        if (!sg.tensors()) return true;
        size_t bufferCount = model.buffers() ? model.buffers()->size() : 0;
        for (const tflite::Tensor* t : *sg.tensors()) {
            TensorDesc d;
            if (t->name()) d.name = t->name()->str();
            d.type = ApiType(t->type());
            d.shape = Ints(t->shape());
            d.isVariable = t->is_variable();
            int64_t count = ElementCount(d.shape);
            if (count < 0) {
                Fail("tensor \"" + d.name + "\" has an invalid or too large shape " + ShapeText(d.shape));
                return false;
            }
            // Only the first scale and zero point are kept, so a tensor quantised per channel is
            // recorded with the values of its first channel. Without parameters both stay 0.
            if (const tflite::QuantizationParameters* q = t->quantization()) {
                if (q->scale() && q->scale()->size() > 0) d.scale = q->scale()->Get(0);
                if (q->zero_point() && q->zero_point()->size() > 0) {
                    d.zeroPoint = static_cast<int32_t>(q->zero_point()->Get(0));
                }
            }
            uint32_t b = t->buffer();
            // Buffer 0 is the format's empty buffer and marks a tensor without constant contents,
            // so `data` stays null. A sparse tensor cannot be left that way, because its tables
            // would have no values to place.
            if (b != 0) {
                if (b >= bufferCount) {
                    Fail("tensor \"" + d.name + "\" names buffer " + std::to_string(b) +
                         " of " + std::to_string(bufferCount));
                    return false;
                }
                if (!ReadBuffer(*model.buffers()->Get(b), d)) return false;
                // A dense constant must hold exactly the bytes its shape asks for: FLOAT32 with
                // shape [2,3] needs 6 x 4 = 24. When TypeByteSize gives 0 there is no size to
                // compare with, and the contents are accepted as stored. A sparse constant skips
                // the comparison, since it stores fewer values than its shape has.
                size_t element = TypeByteSize(d.type);
                if (t->sparsity()) {
                    if (!Expand(*t->sparsity(), element, d)) return false;
                } else if (d.data && element != 0 &&
                           d.dataBytes != static_cast<size_t>(count) * element) {
                    Fail("tensor \"" + d.name + "\" (" + TypeName(d.type) + ", " +
                         std::to_string(element) + " bytes an element) holds " +
                         std::to_string(d.dataBytes) + " bytes, its shape " +
                         ShapeText(d.shape) + " needs " +
                         std::to_string(count * static_cast<int64_t>(element)));
                    return false;
                }
            } else if (t->sparsity()) {
                Fail("tensor \"" + d.name + "\" is sparse but holds no values");
                return false;
            }
            g.tensors.push_back(std::move(d));
        }
        // Expanded contents moved with their tensors; point at them where they now live.
        for (TensorDesc& d : g.tensors) {
            if (d.wasSparse) d.data = d.expanded.data();
        }
        return true;
    }

    // A sparse constant is expanded once here, so everything after sees a dense tensor.
    bool Expand(const tflite::SparsityParameters& sparsity, size_t element, TensorDesc& d) {
        // Both ways to fail set `why` and fall through to the one message at the end. On success
        // `data` and `dataBytes` switch from the packed values in the file to the expanded copy,
        // and wasSparse tells ReadTensors to set the pointer again once the record has moved.
        std::string why;
        if (element == 0) {
            why = "its type " + TypeName(d.type) + " has no fixed element size";
        } else if (SparseTensor::Densify(SparsityOf(sparsity), d.shape, d.data, d.dataBytes,
                                         element, d.expanded, why)) {
            d.wasSparse = true;
            d.data = d.expanded.data();
            d.dataBytes = d.expanded.size();
            return true;
        }
        Fail("tensor \"" + d.name + "\" is sparse and cannot be read: " + why);
        return false;
    }

    bool ReadBuffer(const tflite::Buffer& buffer, TensorDesc& d) {
        // Contents inside the flatbuffer win over an offset into the file. If neither is there,
        // the method succeeds with `data` still null, and the tensor looks like an activation.
        if (buffer.data() && buffer.data()->size() > 0) {
            d.data = buffer.data()->data();
            d.dataBytes = buffer.data()->size();
        } else if (buffer.offset() > 1) {
            // Data stored after the flatbuffer: the offset counts from the file's start.
            uint64_t end = buffer.offset() + buffer.size();
            // The unsigned 64-bit sum may wrap, and a wrapped sum is smaller than the offset,
            // which the first test catches. In a file of 1000 bytes, offset 900 with size 100 ends
            // at 1000 and passes; size 101 does not.
            if (end < buffer.offset() || end > size_) {
                Fail("tensor \"" + d.name + "\" has data outside the file");
                return false;
            }
            d.data = bytes_ + buffer.offset();
            d.dataBytes = buffer.size();
        }
        return true;
    }

    // An operator whose kind is not known still becomes a node, with `kind` empty and `params` at
    // their defaults, so such a model is not refused here. The nodes keep the file's order.
    bool ReadNodes(const tflite::Model& model, const tflite::SubGraph& sg, ModelGraph& g) {
        if (!sg.operators()) return true;
        size_t codeCount = model.operator_codes() ? model.operator_codes()->size() : 0;
        for (const tflite::Operator* op : *sg.operators()) {
            NodeDesc n;
            // The index leads into a table of codes that operators share. Without a table
            // codeCount is 0, so this test fails before Get could be called through a null
            // pointer.
            if (op->opcode_index() >= codeCount) {
                Fail("an operator names operator code " + std::to_string(op->opcode_index()) +
                     " of " + std::to_string(codeCount));
                return false;
            }
            const tflite::OperatorCode* code = model.operator_codes()->Get(op->opcode_index());
            // Codes above 127 do not fit the older one-byte field, which then holds 127, while
            // older files leave builtin_code at 0. The larger of the two is right in both cases:
            // GELU gives max(150, 127) = 150, and MUL in an older file max(0, 18) = 18.
            n.builtinCode = std::max<int32_t>(code->builtin_code(),
                                              code->deprecated_builtin_code());
            n.version = code->version();
            if (code->custom_code()) n.customCode = code->custom_code()->str();
            n.kind = n.builtinCode == kBuiltinCustom ? OpKindFromCustomCode(n.customCode)
                                                     : OpKindFromCode(n.builtinCode);
            if (op->custom_options()) {
                n.customOptions.assign(op->custom_options()->begin(),
                                       op->custom_options()->end());
            }
            n.inputs = Ints(op->inputs());
            n.outputs = Ints(op->outputs());
            // Only inputs may be -1. Whether the operator can do without that input is decided
            // later, by InferShape.
            for (int32_t t : n.inputs) {
                if (t != -1 && !ValidTensor(t, g)) {
                    Fail("operator " + BuiltinCodeName(n.builtinCode) +
                         " has an input that names no tensor");
                    return false;
                }
            }
            for (int32_t t : n.outputs) {
                if (!ValidTensor(t, g)) {
                    Fail("operator " + BuiltinCodeName(n.builtinCode) +
                         " has an output that names no tensor");
                    return false;
                }
            }
            // Options come last: ReadOptions dereferences n.kind and, for the custom convolution,
            // needs n.customOptions filled.
            if (n.kind && !ReadOptions(*op, n)) return false;
            g.nodes.push_back(std::move(n));
        }
        return true;
    }

    // The typed accessors return null when the stored options belong to another table type.
    // Callers must stop on that, or they would dereference the null.
    bool WrongOptions(const NodeDesc& n) {
        Fail("operator " + BuiltinCodeName(n.builtinCode) + " carries options of another kind");
        return false;
    }

    // Fills n.params from the table that belongs to the kind, which must be set. Paddings and
    // activations are cast without a check, since the verifier does not look at enum values;
    // WindowShape, TransposeWindowError and CheckActivation refuse unknown ones when the shape is
    // inferred.
    bool ReadOptions(const tflite::Operator& op, NodeDesc& n) {
        OpParams& p = n.params;
        // This kind keeps its parameters in the custom option bytes, so it must be handled before
        // the test for BuiltinOptions_NONE, which would accept it with default strides and
        // padding.
        if (*n.kind == OpKind::ConvTransposeBias) {
            std::string why;
            if (ReadTransposeBiasOptions(n.customOptions, p, why)) return true;
            Fail("custom operator \"" + n.customCode + "\": " + why);
            return false;
        }
        if (op.builtin_options_type() == tflite::BuiltinOptions_NONE) return true;
        switch (*n.kind) {
            case OpKind::Conv2D: {
                const auto* o = op.builtin_options_as_Conv2DOptions();
                if (!o) return WrongOptions(n);
                p.padding = static_cast<Padding>(o->padding());
                p.strideW = o->stride_w();
                p.strideH = o->stride_h();
                p.activation = static_cast<Activation>(o->fused_activation_function());
                p.dilationW = o->dilation_w_factor();
                p.dilationH = o->dilation_h_factor();
                return true;
            }
            case OpKind::DepthwiseConv2D: {
                const auto* o = op.builtin_options_as_DepthwiseConv2DOptions();
                if (!o) return WrongOptions(n);
                p.padding = static_cast<Padding>(o->padding());
                p.strideW = o->stride_w();
                p.strideH = o->stride_h();
                p.depthMultiplier = o->depth_multiplier();
                p.activation = static_cast<Activation>(o->fused_activation_function());
                p.dilationW = o->dilation_w_factor();
                p.dilationH = o->dilation_h_factor();
                return true;
            }
            case OpKind::AveragePool2D:
            case OpKind::MaxPool2D: {
                const auto* o = op.builtin_options_as_Pool2DOptions();
                if (!o) return WrongOptions(n);
                p.padding = static_cast<Padding>(o->padding());
                p.strideW = o->stride_w();
                p.strideH = o->stride_h();
                p.filterW = o->filter_width();
                p.filterH = o->filter_height();
                p.activation = static_cast<Activation>(o->fused_activation_function());
                return true;
            }
            case OpKind::FullyConnected: {
                const auto* o = op.builtin_options_as_FullyConnectedOptions();
                if (!o) return WrongOptions(n);
                // Shuffled weights are stored in a rearranged order, so reading them as plain rows
                // would give wrong results.
                if (o->weights_format() != tflite::FullyConnectedOptionsWeightsFormat_DEFAULT) {
                    Fail("FULLY_CONNECTED with shuffled weights is not supported");
                    return false;
                }
                p.activation = static_cast<Activation>(o->fused_activation_function());
                p.keepNumDims = o->keep_num_dims();
                return true;
            }
            case OpKind::Softmax: {
                const auto* o = op.builtin_options_as_SoftmaxOptions();
                if (!o) return WrongOptions(n);
                p.beta = o->beta();
                return true;
            }
            case OpKind::Concatenation: {
                const auto* o = op.builtin_options_as_ConcatenationOptions();
                if (!o) return WrongOptions(n);
                // The axis is kept as stored and may be negative; ConcatShape resolves it against
                // the rank.
                p.axis = o->axis();
                p.activation = static_cast<Activation>(o->fused_activation_function());
                return true;
            }
            case OpKind::Add: {
                const auto* o = op.builtin_options_as_AddOptions();
                if (!o) return WrongOptions(n);
                p.activation = static_cast<Activation>(o->fused_activation_function());
                return true;
            }
            case OpKind::Sub: {
                const auto* o = op.builtin_options_as_SubOptions();
                if (!o) return WrongOptions(n);
                p.activation = static_cast<Activation>(o->fused_activation_function());
                return true;
            }
            case OpKind::Div: {
                const auto* o = op.builtin_options_as_DivOptions();
                if (!o) return WrongOptions(n);
                p.activation = static_cast<Activation>(o->fused_activation_function());
                return true;
            }
            case OpKind::Mean:
            case OpKind::Sum:
            case OpKind::ReduceMax: {
                // The reducer table holds no axes. They come as the second input, which InferShape
                // requires to be a constant int32 tensor.
                const auto* o = op.builtin_options_as_ReducerOptions();
                if (!o) return WrongOptions(n);
                p.keepDims = o->keep_dims();
                return true;
            }
            case OpKind::DepthToSpace: {
                const auto* o = op.builtin_options_as_DepthToSpaceOptions();
                if (!o) return WrongOptions(n);
                p.blockSize = o->block_size();
                return true;
            }
            case OpKind::SpaceToDepth: {
                const auto* o = op.builtin_options_as_SpaceToDepthOptions();
                if (!o) return WrongOptions(n);
                p.blockSize = o->block_size();
                return true;
            }
            case OpKind::Pack: {
                const auto* o = op.builtin_options_as_PackOptions();
                if (!o) return WrongOptions(n);
                p.valuesCount = o->values_count();
                p.axis = o->axis();
                return true;
            }
            case OpKind::Unpack: {
                const auto* o = op.builtin_options_as_UnpackOptions();
                if (!o) return WrongOptions(n);
                p.num = o->num();
                p.axis = o->axis();
                return true;
            }
            case OpKind::Gelu: {
                const auto* o = op.builtin_options_as_GeluOptions();
                if (!o) return WrongOptions(n);
                p.approximate = o->approximate();
                return true;
            }
            case OpKind::Gather: {
                const auto* o = op.builtin_options_as_GatherOptions();
                if (!o) return WrongOptions(n);
                p.axis = o->axis();
                p.batchDims = o->batch_dims();
                return true;
            }
            case OpKind::Squeeze: {
                const auto* o = op.builtin_options_as_SqueezeOptions();
                if (!o) return WrongOptions(n);
                // An empty list has a meaning of its own: SqueezeShape then drops every axis of
                // size 1.
                p.squeezeDims = Ints(o->squeeze_dims());
                return true;
            }
            case OpKind::StridedSlice: {
                const auto* o = op.builtin_options_as_StridedSliceOptions();
                if (!o) return WrongOptions(n);
                // Bit d of a mask speaks for axis d, so a begin mask of 5 covers axes 0 and 2. The
                // ellipsis and new-axis masks are carried along so that StridedSliceAxes can
                // refuse them.
                p.beginMask = o->begin_mask();
                p.endMask = o->end_mask();
                p.ellipsisMask = o->ellipsis_mask();
                p.newAxisMask = o->new_axis_mask();
                p.shrinkAxisMask = o->shrink_axis_mask();
                p.offset = o->offset();
                return true;
            }
            case OpKind::Split: {
                const auto* o = op.builtin_options_as_SplitOptions();
                if (!o) return WrongOptions(n);
                p.numSplits = o->num_splits();
                return true;
            }
            case OpKind::TransposeConv: {
                const auto* o = op.builtin_options_as_TransposeConvOptions();
                if (!o) return WrongOptions(n);
                // No output size is read here, because it is the operator's first input; see
                // TransposeConvShape.
                p.padding = static_cast<Padding>(o->padding());
                p.strideW = o->stride_w();
                p.strideH = o->stride_h();
                p.activation = static_cast<Activation>(o->fused_activation_function());
                return true;
            }
            case OpKind::ResizeNearestNeighbor: {
                const auto* o = op.builtin_options_as_ResizeNearestNeighborOptions();
                if (!o) return WrongOptions(n);
                p.alignCorners = o->align_corners();
                p.halfPixelCenters = o->half_pixel_centers();
                return true;
            }
            case OpKind::LeakyRelu: {
                const auto* o = op.builtin_options_as_LeakyReluOptions();
                if (!o) return WrongOptions(n);
                p.alpha = o->alpha();
                return true;
            }
            case OpKind::Mul: {
                const auto* o = op.builtin_options_as_MulOptions();
                if (!o) return WrongOptions(n);
                p.activation = static_cast<Activation>(o->fused_activation_function());
                return true;
            }
            case OpKind::ResizeBilinear: {
                const auto* o = op.builtin_options_as_ResizeBilinearOptions();
                if (!o) return WrongOptions(n);
                p.alignCorners = o->align_corners();
                p.halfPixelCenters = o->half_pixel_centers();
                return true;
            }
            case OpKind::Reshape: {
                const auto* o = op.builtin_options_as_ReshapeOptions();
                if (!o) return WrongOptions(n);
                // Left unset when the file gives no shape, because ReshapeShape tells an absent
                // shape from an empty one, which stands for a scalar.
                if (o->new_shape()) p.newShape = Ints(o->new_shape());
                return true;
            }
            default:
                // Operators whose options carry nothing this interpreter reads.
                return true;
        }
    }

    // Borrowed from the caller. The graph's constants point in here, so the bytes must outlive the
    // graph and not just the reader.
    const uint8_t* bytes_;
    size_t size_;
    std::string& error_;
};

}  // namespace

std::optional<ModelGraph> ModelReader::Read(const uint8_t* bytes, size_t size,
                                            std::string& error) {
    // The graph does not refer to the temporary Reader, so it may be used after this returns.
    // `error` is left untouched on success.
    return Reader(bytes, size, error).Run();
}

}  // namespace TfLiteHost
