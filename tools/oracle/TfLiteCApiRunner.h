#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tflite/OpTypes.h"
#include "platform/tflite/TfLiteCApi.h"

namespace KvarTools {

// Runs a model file through the TensorFlow Lite C API the build links (the host's interpreter,
// or a real library): the counterpart of TfLiteOracle in model tests and benchmarks.
class TfLiteCApiRunner {
public:
    // Loads the model and allocates its tensors; throws std::runtime_error with the library's
    // error text on failure. `threads` 0 leaves the library's default.
    explicit TfLiteCApiRunner(const std::string& modelPath, int threads = 1);
    ~TfLiteCApiRunner();
    TfLiteCApiRunner(const TfLiteCApiRunner&) = delete;
    TfLiteCApiRunner& operator=(const TfLiteCApiRunner&) = delete;

    // Copies the inputs in (one array per input tensor), invokes, and returns the outputs.
    std::vector<std::vector<float>> Run(const std::vector<std::vector<float>>& inputs);
    // Invokes once more on the inputs already in place.
    void Invoke();

    TfLiteHost::Shape InputShape(int index) const;
    TfLiteHost::Shape OutputShape(int index) const;

private:
    void Release();
    [[noreturn]] void Fail(const std::string& what) const;
    static void Collect(void* self, const char* format, va_list args);

    std::string errors_;
    TfLiteModel* model_ = nullptr;
    TfLiteInterpreterOptions* options_ = nullptr;
    TfLiteInterpreter* interpreter_ = nullptr;
};

}  // namespace KvarTools
