/*
 * Runs float models through the TensorFlow Lite C API and turns its status codes into exceptions.
 * Construction goes from model to options to interpreter to tensor allocation, and a failure on
 * the way releases what was made. Messages from the library gather in errors_ through a callback,
 * and Fail appends them to the text it throws. Run fills the inputs, so it has to come before a
 * bare Invoke.
 */
#include "tools/oracle/TfLiteCApiRunner.h"

#include <cstdio>
#include <stdexcept>

namespace KvarTools {
namespace {

TfLiteHost::Shape ShapeOf(const TfLiteTensor* t) {
    TfLiteHost::Shape shape;
    for (int32_t d = 0; d < TfLiteTensorNumDims(t); ++d) shape.push_back(TfLiteTensorDim(t, d));
    return shape;
}

}  // namespace

// Joins messages with "; " and cuts each to 1023 characters. errors_ is not cleared between calls,
// so a later failure also carries earlier messages.
void TfLiteCApiRunner::Collect(void* self, const char* format, va_list args) {
    char buf[1024];
    std::vsnprintf(buf, sizeof buf, format, args);
    auto* runner = static_cast<TfLiteCApiRunner*>(self);
    if (!runner->errors_.empty()) runner->errors_ += "; ";
    runner->errors_ += buf;
}

void TfLiteCApiRunner::Fail(const std::string& what) const {
    throw std::runtime_error(what + (errors_.empty() ? "" : ": " + errors_));
}

TfLiteCApiRunner::TfLiteCApiRunner(const std::string& modelPath, int threads) {
    model_ = TfLiteModelCreateFromFile(modelPath.c_str());
    if (!model_) Fail("cannot load " + modelPath + " (the reason is on standard error)");
    options_ = TfLiteInterpreterOptionsCreate();
    // Set before the interpreter is created, so that errors of its creation are collected too. The
    // callback keeps this pointer, so the object must stay at its address.
    TfLiteInterpreterOptionsSetErrorReporter(options_, &TfLiteCApiRunner::Collect, this);
    if (threads > 0) TfLiteInterpreterOptionsSetNumThreads(options_, threads);
    interpreter_ = TfLiteInterpreterCreate(model_, options_);
    if (!interpreter_) {
        // A constructor that throws gets no destructor call, so the handles are released here.
        // errors_ outlives them and still feeds Fail.
        Release();
        Fail("cannot create an interpreter for " + modelPath);
    }
    if (TfLiteInterpreterAllocateTensors(interpreter_) != kTfLiteOk) {
        Release();
        Fail("cannot allocate the tensors of " + modelPath);
    }
}

TfLiteCApiRunner::~TfLiteCApiRunner() { Release(); }

void TfLiteCApiRunner::Release() {
    TfLiteInterpreterDelete(interpreter_);
    TfLiteInterpreterOptionsDelete(options_);
    TfLiteModelDelete(model_);
    interpreter_ = nullptr;
    options_ = nullptr;
    model_ = nullptr;
}

std::vector<std::vector<float>> TfLiteCApiRunner::Run(
    const std::vector<std::vector<float>>& inputs) {
    if (static_cast<int32_t>(inputs.size()) != TfLiteInterpreterGetInputTensorCount(interpreter_)) {
        Fail("the model takes " +
             std::to_string(TfLiteInterpreterGetInputTensorCount(interpreter_)) + " inputs, " +
             std::to_string(inputs.size()) + " given");
    }
    for (size_t i = 0; i < inputs.size(); ++i) {
        TfLiteTensor* t = TfLiteInterpreterGetInputTensor(interpreter_, static_cast<int32_t>(i));
        // The byte count must match the tensor exactly: a float input of 1x5x7x3 takes 105 * 4 =
        // 420 bytes.
        if (TfLiteTensorCopyFromBuffer(t, inputs[i].data(), inputs[i].size() * sizeof(float)) !=
            kTfLiteOk) {
            Fail("input " + std::to_string(i) + " takes " +
                 std::to_string(TfLiteTensorByteSize(t)) + " bytes");
        }
    }
    Invoke();
    std::vector<std::vector<float>> outputs;
    for (int32_t i = 0; i < TfLiteInterpreterGetOutputTensorCount(interpreter_); ++i) {
        const TfLiteTensor* t = TfLiteInterpreterGetOutputTensor(interpreter_, i);
        std::vector<float> values(TfLiteTensorByteSize(t) / sizeof(float));
        if (TfLiteTensorCopyToBuffer(t, values.data(), values.size() * sizeof(float)) !=
            kTfLiteOk) {
            Fail("cannot read output " + std::to_string(i));
        }
        outputs.push_back(std::move(values));
    }
    return outputs;
}

void TfLiteCApiRunner::Invoke() {
    if (TfLiteInterpreterInvoke(interpreter_) != kTfLiteOk) Fail("invoke failed");
}

TfLiteHost::Shape TfLiteCApiRunner::InputShape(int index) const {
    return ShapeOf(TfLiteInterpreterGetInputTensor(interpreter_, index));
}

TfLiteHost::Shape TfLiteCApiRunner::OutputShape(int index) const {
    return ShapeOf(TfLiteInterpreterGetOutputTensor(interpreter_, index));
}

}  // namespace KvarTools
