/*
 * Turns a loaded model graph into a list of runnable nodes and executes them in order. Creation
 * refuses unknown operators, copies constants, converts constant-only operators on the spot and
 * proves that each operand exists before it is read. Allocation then walks the same list,
 * inferring each node's output shape from inputs that are already settled, and invoking walks it
 * once more to compute. Nodes hold raw pointers into the tensor vector and into the model's graph,
 * so that vector must not be resized after the build and the shared model pointer must be kept. A
 * changed input shape clears the allocated flag, and invoking fails until allocation succeeds
 * again.
 */
#include "platform/tflite/Interpreter.h"

#include "platform/tflite/Float16.h"
#include "platform/tflite/Kernels.h"

#include <algorithm>
#include <cstring>

namespace TfLiteHost {
namespace {

constexpr int32_t kMaxThreads = 64;

// Keeps the byte size in step with shape and type, so call it after changing either. A negative
// element count, which marks an invalid shape, gives 0 bytes instead of wrapping to a huge size.
void SetBytes(Tensor& t) {
    int64_t n = t.Elements();
    t.bytes = n < 0 ? 0 : static_cast<size_t>(n) * TypeByteSize(t.type);
}

}  // namespace

// The thread count is forced into 1 to 64: the default of -1 gives 1, and 200 gives 64.
Interpreter::Interpreter(std::shared_ptr<const Model> model, const Config& config)
    : model_(std::move(model)),
      reporter_(config.reporter),
      pool_(std::clamp(config.threads < 1 ? 1 : config.threads, 1, kMaxThreads)),
      simd_(SimdKernels::Get()) {}

// The refusals here go through the reporter in the config, because no interpreter exists yet to
// report them.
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
    // The constructor is private, so std::make_unique could not call it. If Build fails, it has
    // already reported the reason, and the half-built object is destroyed on return.
    std::unique_ptr<Interpreter> interpreter(new Interpreter(std::move(model), config));
    if (!interpreter->Build()) return nullptr;
    return interpreter;
}

std::string Interpreter::NodeLabel(size_t index) const {
    const NodeDesc& d = model_->Graph().nodes[index];
    const std::string name = d.kind ? std::string(OpKindName(*d.kind))
                                    : BuiltinCodeName(d.builtinCode);
    return "node " + std::to_string(index) + " (" + name + ")";
}

// Returns the error status so that status methods can write "return Fail(...)"; the bool methods
// call it for the report and return false themselves.
TfLiteStatus Interpreter::Fail(const std::string& text) const {
    reporter_.Report(text);
    return kTfLiteError;
}

bool Interpreter::CheckOperators() const {
    // Every operator the model needs and this interpreter lacks, named once each, so that a
    // user learns the whole list from one try.
    std::vector<std::pair<std::string, int>> missing;
    for (const NodeDesc& d : model_->Graph().nodes) {
        if (d.kind) continue;
        // The version is part of the name, so two versions of one operator are listed apart, while
        // three nodes with the same name and version become one entry ending in " x3".
        std::string name = d.builtinCode == kBuiltinCustom
                               ? "custom \"" + d.customCode + "\""
                               : BuiltinCodeName(d.builtinCode) + " (version " +
                                     std::to_string(d.version) + ")";
        auto it = std::find_if(missing.begin(), missing.end(),
                               [&](const auto& m) { return m.first == name; });
        if (it == missing.end()) {
            missing.emplace_back(std::move(name), 1);
        } else {
            ++it->second;
        }
    }
    if (missing.empty()) return true;
    std::string text = "the model uses operators this interpreter does not run: ";
    for (size_t i = 0; i < missing.size(); ++i) {
        if (i) text += ", ";
        text += missing[i].first;
        if (missing[i].second > 1) text += " x" + std::to_string(missing[i].second);
    }
    Fail(text);
    return false;
}

// Copies by type into the vector that matches it and points data at that copy. A constant of
// another type gets the flag but no copy here; the type checks in Fold and AllocateTensors refuse
// it if an operator reads it.
bool Interpreter::LoadConstant(const TensorDesc& d, Tensor& t) {
    t.isConstant = true;
    const size_t count = static_cast<size_t>(std::max<int64_t>(t.Elements(), 0));
    // Constants are copied so that the kernels read aligned values of their own.
    if (d.type == kTfLiteFloat32) {
        t.floats.resize(count);
        std::memcpy(t.floats.data(), d.data, count * sizeof(float));
        t.data = t.floats.data();
    } else if (d.type == kTfLiteInt32) {
        t.ints.resize(count);
        std::memcpy(t.ints.data(), d.data, count * sizeof(int32_t));
        t.data = t.ints.data();
    } else if (d.type == kTfLiteFloat16) {
        t.halves.resize(count);
        std::memcpy(t.halves.data(), d.data, count * sizeof(uint16_t));
        t.data = t.halves.data();
    }
    return true;
}

// DEQUANTIZE and DENSIFY of constants: done once here, the output becomes a float32 (or, for
// DENSIFY of half floats, float16) constant and the operator never runs.
bool Interpreter::Fold(size_t index, const NodeDesc& d) {
    if (d.inputs.size() != 1 || d.inputs[0] < 0 || d.outputs.size() != 1) {
        Fail(NodeLabel(index) + " must have one input and one output");
        return false;
    }
    // Build visits nodes in order and a folded output is marked constant, so folds can chain:
    // DENSIFY of a float16 constant yields a float16 constant that a later DEQUANTIZE accepts as
    // its input.
    Tensor& in = tensors_[d.inputs[0]];
    Tensor& out = tensors_[d.outputs[0]];
    if (!in.isConstant) {
        Fail(NodeLabel(index) + ": only constant inputs are converted here, \"" + in.name +
             "\" is computed");
        return false;
    }
    if (out.isConstant || in.shape != out.shape) {
        Fail(NodeLabel(index) + ": the output \"" + out.name + "\" " + ShapeText(out.shape) +
             " must be a new tensor of the input's shape " + ShapeText(in.shape));
        return false;
    }
    if (d.kind == OpKind::Dequantize) {
        if (in.type != kTfLiteFloat16 || out.type != kTfLiteFloat32) {
            Fail(NodeLabel(index) + ": converts " + TypeName(in.type) + " to " +
                 TypeName(out.type) + "; only FLOAT16 to FLOAT32 is supported");
            return false;
        }
        out.floats.resize(in.halves.size());
        // Widening is exact, so nothing is lost here: the half 0x3c00 becomes 1.0f.
        for (size_t i = 0; i < in.halves.size(); ++i) out.floats[i] = HalfToFloat(in.halves[i]);
        out.data = out.floats.data();
    } else {
        if (in.type != out.type || (in.type != kTfLiteFloat32 && in.type != kTfLiteFloat16)) {
            Fail(NodeLabel(index) + ": expands " + TypeName(in.type) + " into " +
                 TypeName(out.type) + "; only FLOAT32 and FLOAT16 of one type are supported");
            return false;
        }
        // The reader expanded the sparse input already; the output takes its values.
        out.floats = in.floats;
        out.halves = in.halves;
        // data must point into the output's own vectors, not the input's, so that each tensor owns
        // what it exposes.
        out.data = in.type == kTfLiteFloat32 ? static_cast<void*>(out.floats.data())
                                             : static_cast<void*>(out.halves.data());
    }
    out.isConstant = true;
    SetBytes(out);
    return true;
}

// Order matters: operators are checked first, which is what allows d.kind to be dereferenced below
// without a test, and all tensors are loaded before any node takes a pointer to one.
bool Interpreter::Build() {
    if (!CheckOperators()) return false;
    const ModelGraph& g = model_->Graph();
    // Sized once, before any node exists. Growing the vector later would move the tensors and
    // leave the pointers in nodes_ dangling.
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
        if (d.data) LoadConstant(d, t);
    }
    inputs_ = g.inputs;
    outputs_ = g.outputs;

    // Data must flow forward: every operand exists before the operator that reads it.
    std::vector<bool> ready(tensors_.size(), false);
    // Constants and graph inputs have values before the first node; everything else becomes ready
    // only when a node writes it.
    for (size_t i = 0; i < tensors_.size(); ++i) ready[i] = tensors_[i].isConstant;
    for (int32_t t : inputs_) ready[t] = true;
    for (size_t i = 0; i < g.nodes.size(); ++i) {
        const NodeDesc& d = g.nodes[i];
        for (int32_t t : d.inputs) {
            // A negative index stands for an omitted optional input. It is passed over here and
            // becomes a null pointer in the node's input list, so kernels have to expect null
            // there.
            if (t >= 0 && !ready[t]) {
                Fail(NodeLabel(i) + " reads tensor \"" + tensors_[t].name +
                     "\" before anything writes it");
                return false;
            }
        }
        if (IsFoldedAtLoad(*d.kind)) {
            // Fold itself rejects only a constant output. A graph input is ready without being
            // constant, so it has to be caught here before its contents are replaced.
            if (!d.outputs.empty() && d.outputs[0] >= 0 && ready[d.outputs[0]]) {
                Fail(NodeLabel(i) + " writes a tensor that is an input, a constant or written "
                     "before");
                return false;
            }
            if (!Fold(i, d)) return false;
            // Later nodes may now read the result like any other constant. No Node is added, so
            // the operator costs nothing at run time.
            ready[d.outputs[0]] = true;
            continue;
        }
        if (d.outputs.empty() || (d.outputs.size() != 1 && !TakesManyOutputs(*d.kind))) {
            Fail(NodeLabel(i) + " must have exactly one output");
            return false;
        }
        Node n;
        // Points into the graph owned by model_, which lives as long as this interpreter.
        n.desc = &d;
        n.index = i;
        n.kind = *d.kind;
        for (int32_t t : d.inputs) n.inputs.push_back(t >= 0 ? &tensors_[t] : nullptr);
        for (int32_t out : d.outputs) {
            if (ready[out]) {
                Fail(NodeLabel(i) + " writes tensor \"" + tensors_[out].name +
                     "\", which is an input, a constant or written before");
                return false;
            }
            // Marked inside the loop, so a node that lists the same output twice is refused as
            // well. Each tensor thus has at most one writer.
            ready[out] = true;
            n.outputs.push_back(&tensors_[out]);
        }
        n.output = n.outputs[0];
        nodes_.push_back(std::move(n));
    }
    // A graph output may also be an input or a constant, since those count as ready from the
    // start.
    for (int32_t t : outputs_) {
        if (!ready[t]) {
            Fail("output tensor \"" + tensors_[t].name + "\" is never written");
            return false;
        }
    }
    return true;
}

// The index is a position in the model's input list, not a tensor number: with inputs_ = {7, 2},
// index 1 gives tensor 2.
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
    // Checked before the tensor is touched, so a refused resize leaves the old shape and the
    // allocation usable.
    if (ElementCount(shape) < 0) return Fail("invalid or too large shape " + ShapeText(shape));
    if (t->isConstant) return Fail("a constant input cannot be resized");
    // Asking for the shape the tensor already has keeps the allocation. A new shape only updates
    // the input; storage and the shapes that depend on it follow in AllocateTensors.
    if (shape != t->shape) {
        t->shape = std::move(shape);
        SetBytes(*t);
        allocated_ = false;
    }
    return kTfLiteOk;
}

TfLiteStatus Interpreter::AllocateTensors() {
    // Cleared first, so that a failure halfway through leaves Invoke refusing to run on a mix of
    // old and new shapes.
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
        // A constant input already has its storage and values from the load.
        if (!tensors_[i].isConstant) allocate(tensors_[i]);
    }
    // Build guaranteed that writers come before readers, so one pass is enough: the shapes a node
    // reads here were set by the load, a resize or an earlier turn of this loop.
    for (Node& n : nodes_) {
        const size_t i = n.index;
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
            // Some inputs are parameters, such as the padding amounts of PAD. Their values decide
            // the output shape, so they must be known now and cannot be computed by another node.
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
        // The node's kernel fills as many outputs as its options name, so a split into 3 that
        // lists 2 output tensors is refused.
        if (static_cast<size_t>(r.count) != n.outputs.size()) {
            return Fail(NodeLabel(i) + ": has " + std::to_string(n.outputs.size()) +
                        " outputs, its options ask for " + std::to_string(r.count));
        }
        for (Tensor* out : n.outputs) {
            if (std::string e = needFloat(*out); !e.empty()) return Fail(NodeLabel(i) + ": " + e);
            // Every output of a node gets the same shape, so an operator with outputs of differing
            // shapes would need a change here.
            out->shape = r.shape;
            SetBytes(*out);
            allocate(*out);
        }
        // Runs last because preparation may rely on the final shapes and storage of this node.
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
    for (Node& n : nodes_) {
        // Nothing to write: the loops around an empty axis would still spin.
        const bool empty = std::all_of(n.outputs.begin(), n.outputs.end(),
                                       [](const Tensor* t) { return t->Elements() == 0; });
        if (!empty) RunNode(n, pool_, simd_);
    }
    return kTfLiteOk;
}

}  // namespace TfLiteHost
