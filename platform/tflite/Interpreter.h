#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/tflite/ErrorReporter.h"
#include "platform/tflite/Model.h"
#include "platform/tflite/Node.h"
#include "platform/tflite/SimdKernels.h"
#include "platform/tflite/Tensor.h"
#include "platform/tflite/ThreadPool.h"
#include "platform/tflite/TfLiteCApi.h"

namespace TfLiteHost {

// Runs the first subgraph of a model on the CPU with float32 tensors. Used by one thread at a
// time. Every failure returns kTfLiteError (or null from Create) after reporting why.
class Interpreter {
public:
    struct Config {
        int32_t threads = -1;          // -1: one thread
        size_t delegateCount = 0;      // delegates cannot be applied here
        ErrorReporter reporter;
    };

    // Checks that every operator is one this interpreter runs and that data flows in order.
    static std::unique_ptr<Interpreter> Create(std::shared_ptr<const Model> model,
                                               const Config& config);

    int32_t InputCount() const { return static_cast<int32_t>(inputs_.size()); }
    int32_t OutputCount() const { return static_cast<int32_t>(outputs_.size()); }
    // Null for an index out of range.
    Tensor* Input(int32_t index);
    Tensor* Output(int32_t index);

    TfLiteStatus ResizeInput(int32_t index, const int* dims, int32_t count);
    // Works out every shape from the inputs' shapes, allocates and prepares the kernels.
    TfLiteStatus AllocateTensors();
    TfLiteStatus Invoke();

    int32_t Threads() const { return pool_.Threads(); }
    const ErrorReporter& Reporter() const { return reporter_; }

private:
    Interpreter(std::shared_ptr<const Model> model, const Config& config);
    bool Build();
    bool CheckOperators() const;
    bool LoadConstant(const TensorDesc& d, Tensor& t);
    bool Fold(size_t index, const NodeDesc& d);
    TfLiteStatus Fail(const std::string& text) const;
    std::string NodeLabel(size_t index) const;

    std::shared_ptr<const Model> model_;
    ErrorReporter reporter_;
    std::vector<Tensor> tensors_;
    std::vector<Node> nodes_;
    std::vector<int32_t> inputs_;
    std::vector<int32_t> outputs_;
    ThreadPool pool_;
    const SimdKernels& simd_;
    bool allocated_ = false;
};

}  // namespace TfLiteHost
