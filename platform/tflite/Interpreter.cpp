#include "platform/tflite/Interpreter.h"

#include "platform/tflite/Kernels.h"

#include <algorithm>
#include <cstring>

namespace TfLiteHost {
namespace {

constexpr int32_t kMaxThreads = 64;

std::string TypeName(int32_t type) {
    static const char* const kNames[] = {
        "NOTYPE", "FLOAT32", "INT32", "UINT8",  "INT64",     "STRING", "BOOL",
        "INT16",  "COMPLEX64", "INT8", "FLOAT16", "FLOAT64", "COMPLEX128", "UINT64",
        "RESOURCE", "VARIANT", "UINT32", "UINT16", "INT4"};
    if (type >= 0 && type < static_cast<int32_t>(std::size(kNames))) return kNames[type];
    return "type " + std::to_string(type);
}

void SetBytes(Tensor& t) {
    int64_t n = t.Elements();
    t.bytes = n < 0 ? 0 : static_cast<size_t>(n) * TypeByteSize(t.type);
}

}  // namespace

Interpreter::Interpreter(std::shared_ptr<const Model> model, const Config& config)
    : model_(std::move(model)),
      reporter_(config.reporter),
      pool_(std::clamp(config.threads < 1 ? 1 : config.threads, 1, kMaxThreads)),
      simd_(SimdKernels::Get()) {}

std::unique_ptr<Interpreter> Interpreter::Create(std::shared_ptr<const Model> model,
                                                 const Config& config) {
    if (!model) {
        config.reporter.Report("cannot create an interpreter without a model");
        return nullptr;
    }
    if (config.delegateCount > 0) {
        config.reporter.Report("delegates cannot be applied on this host; the interpreter runs "
                               "on the CPU only");
        return nullptr;
    }
    std::unique_ptr<Interpreter> interpreter(new Interpreter(std::move(model), config));
    if (!interpreter->Build()) return nullptr;
    return interpreter;
}

std::string Interpreter::NodeLabel(size_t index) const {
    const NodeDesc& d = model_->Graph().nodes[index];
    return "node " + std::to_string(index) + " (" + BuiltinCodeName(d.builtinCode) + ")";
}

TfLiteStatus Interpreter::Fail(const std::string& text) const {
    reporter_.Report(text);
    return kTfLiteError;
}

bool Interpreter::Build() {
    const ModelGraph& g = model_->Graph();
    tensors_.resize(g.tensors.size());
    for (size_t i = 0; i < g.tensors.size(); ++i) {
        const TensorDesc& d = g.tensors[i];
        Tensor& t = tensors_[i];
        t.name = d.name;
        t.type = d.type;
        t.shape = d.shape;
        t.scale = d.scale;
        t.zeroPoint = d.zeroPoint;
        SetBytes(t);
        if (d.isVariable) {
            Fail("tensor \"" + d.name + "\" is a variable tensor, which is not supported");
            return false;
        }
        if (!d.data) continue;
        t.isConstant = true;
        // Constants are copied so that the kernels read aligned values of their own.
        if (d.type == kTfLiteFloat32) {
            t.floats.resize(d.dataBytes / sizeof(float));
            std::memcpy(t.floats.data(), d.data, d.dataBytes);
            t.data = t.floats.data();
        } else if (d.type == kTfLiteInt32) {
            t.ints.resize(d.dataBytes / sizeof(int32_t));
            std::memcpy(t.ints.data(), d.data, d.dataBytes);
            t.data = t.ints.data();
        }
    }
    inputs_ = g.inputs;
    outputs_ = g.outputs;

    // Data must flow forward: every operand exists before the operator that reads it.
    std::vector<bool> ready(tensors_.size(), false);
    for (size_t i = 0; i < tensors_.size(); ++i) ready[i] = tensors_[i].isConstant;
    for (int32_t t : inputs_) ready[t] = true;
    nodes_.resize(g.nodes.size());
    for (size_t i = 0; i < g.nodes.size(); ++i) {
        const NodeDesc& d = g.nodes[i];
        if (!d.kind) {
            if (!d.customCode.empty()) {
                Fail("custom operator \"" + d.customCode + "\" is not supported");
            } else {
                Fail("operator " + BuiltinCodeName(d.builtinCode) + " (version " +
                     std::to_string(d.version) + ") is not supported by this interpreter");
            }
            return false;
        }
        if (d.outputs.size() != 1) {
            Fail(NodeLabel(i) + " must have exactly one output");
            return false;
        }
        Node& n = nodes_[i];
        n.desc = &d;
        n.kind = *d.kind;
        for (int32_t t : d.inputs) {
            if (t >= 0 && !ready[t]) {
                Fail(NodeLabel(i) + " reads tensor \"" + tensors_[t].name +
                     "\" before anything writes it");
                return false;
            }
            n.inputs.push_back(t >= 0 ? &tensors_[t] : nullptr);
        }
        const int32_t out = d.outputs[0];
        if (ready[out]) {
            Fail(NodeLabel(i) + " writes tensor \"" + tensors_[out].name +
                 "\", which is an input, a constant or written before");
            return false;
        }
        ready[out] = true;
        n.output = &tensors_[out];
    }
    for (int32_t t : outputs_) {
        if (!ready[t]) {
            Fail("output tensor \"" + tensors_[t].name + "\" is never written");
            return false;
        }
    }
    return true;
}

Tensor* Interpreter::Input(int32_t index) {
    if (index < 0 || index >= InputCount()) return nullptr;
    return &tensors_[inputs_[index]];
}

Tensor* Interpreter::Output(int32_t index) {
    if (index < 0 || index >= OutputCount()) return nullptr;
    return &tensors_[outputs_[index]];
}

TfLiteStatus Interpreter::ResizeInput(int32_t index, const int* dims, int32_t count) {
    Tensor* t = Input(index);
    if (!t) return Fail("input index " + std::to_string(index) + " is out of range");
    if (count < 0 || (count > 0 && !dims)) return Fail("invalid dimensions for the resize");
    Shape shape(dims, dims + count);
    if (ElementCount(shape) < 0) return Fail("invalid or too large shape " + ShapeText(shape));
    if (t->isConstant) return Fail("a constant input cannot be resized");
    if (shape != t->shape) {
        t->shape = std::move(shape);
        SetBytes(*t);
        allocated_ = false;
    }
    return kTfLiteOk;
}

TfLiteStatus Interpreter::AllocateTensors() {
    allocated_ = false;
    auto needFloat = [&](const Tensor& t) -> std::string {
        if (t.type == kTfLiteFloat32) return {};
        return "tensor \"" + t.name + "\" has type " + TypeName(t.type) +
               "; only float32 tensors run here";
    };
    for (int32_t i : inputs_) {
        if (std::string e = needFloat(tensors_[i]); !e.empty()) return Fail(e);
    }
    auto allocate = [](Tensor& t) {
        t.floats.resize(static_cast<size_t>(t.Elements()));
        t.data = t.floats.data();
    };
    for (int32_t i : inputs_) {
        if (!tensors_[i].isConstant) allocate(tensors_[i]);
    }
    for (size_t i = 0; i < nodes_.size(); ++i) {
        Node& n = nodes_[i];
        std::vector<ShapeInput> shapes;
        for (size_t k = 0; k < n.inputs.size(); ++k) {
            const Tensor* t = n.inputs[k];
            ShapeInput s;
            if (!t) {
                s.present = false;
                shapes.push_back(std::move(s));
                continue;
            }
            s.shape = t->shape;
            if (IsInt32ParamInput(n.kind, k)) {
                if (t->type != kTfLiteInt32 || !t->isConstant) {
                    return Fail(NodeLabel(i) + ": input " + std::to_string(k) +
                                " must be a constant int32 tensor");
                }
                s.isInt32Constant = true;
                s.ints = t->ints;
            } else if (std::string e = needFloat(*t); !e.empty()) {
                return Fail(NodeLabel(i) + ": " + e);
            }
            shapes.push_back(std::move(s));
        }
        ShapeResult r = InferOutputShape(n.kind, n.desc->params, shapes);
        if (!r.error.empty()) return Fail(NodeLabel(i) + ": " + r.error);
        if (std::string e = needFloat(*n.output); !e.empty()) return Fail(NodeLabel(i) + ": " + e);
        n.output->shape = std::move(r.shape);
        SetBytes(*n.output);
        allocate(*n.output);
        if (std::string e = PrepareNode(n); !e.empty()) return Fail(NodeLabel(i) + ": " + e);
    }
    allocated_ = true;
    return kTfLiteOk;
}

TfLiteStatus Interpreter::Invoke() {
    if (!allocated_) {
        return Fail("the tensors are not allocated: call AllocateTensors after creating the "
                    "interpreter and after every resize");
    }
    for (Node& n : nodes_) RunNode(n, pool_, simd_);
    return kTfLiteOk;
}

}  // namespace TfLiteHost
