#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tflite/TfLiteCApi.h"
#include "sdk/nn/TensorInfo.h"

namespace TensorFlowLite {

// Runs one TensorFlow Lite model with float tensors on the CPU (or a GPU or NNAPI delegate
// where the device has one). Owns one float buffer per input and per output tensor; callers
// write and read them channel-planar (NCHW) while the model's tensors are channel-interleaved
// (NHWC), and forward() converts both ways. Used by one thread at a time. Every failure is an
// exception; a failed construction keeps nothing.
class TFLiteRuntime {
public:
    enum ExecMode : int { EXEC_MODE_CPU = 0, EXEC_MODE_GPU = 1, EXEC_MODE_NNAPI = 2 };
    enum Direction : int { NCHW_TO_NHWC = 0, NHWC_TO_NCHW = 1 };

    // Reads the model at `tflitePath` and builds the interpreter with `threadsNum` threads
    // (0 or 1: the library's default). Every input is resized to batch 1. Throws
    // std::filesystem::filesystem_error for a missing file and std::runtime_error otherwise:
    // "Not supported mode: " + mode, "Failed to create TensorFlowLite Model",
    // "Failed to create TensorFlowLite Interpreter", "TensorFlowLite operation failed.",
    // "Failed to create TensorFlowLite GPU Delegate", or the NNAPI bridge's reason.
    TFLiteRuntime(const std::string& tflitePath, ExecMode mode, int threadsNum);
    ~TFLiteRuntime();
    TFLiteRuntime(const TFLiteRuntime&) = delete;
    TFLiteRuntime& operator=(const TFLiteRuntime&) = delete;

    // The input buffers, one per input tensor in index order, each sized to its tensor. Write
    // every element of input i, channel-planar, before each forward(): forward() reorders
    // them in place.
    std::vector<std::vector<float>>& getInputBuffer();
    // Runs the model once and returns the output buffers, channel-planar; the same arrays on
    // every call, overwritten by the next one. Throws "TensorFlowLite operation failed.".
    std::vector<std::vector<float>>& forward();
    // Releases the interpreter and the delegates; the runtime is not used afterwards.
    void Dispose();

    // Reorders one buffer between the planar and interleaved layouts of `tensor` in place.
    static void TransposeTensorData(std::vector<float>& data, Direction direction,
                                    const TensorInfo& tensor);
    static TensorInfo Describe(const TfLiteTensor* tensor);

    // The interpreter, for diagnostics; null after Dispose.
    const TfLiteInterpreter* Interpreter() const { return tflite.interpreter; }

private:
    struct Handles {
        TfLiteModel* model = nullptr;
        TfLiteInterpreterOptions* options = nullptr;
        TfLiteInterpreter* interpreter = nullptr;
    };

    void Build(const std::string& tflitePath, ExecMode mode, int threadsNum);

    Handles tflite;
    TfLiteDelegate* gpuDelegate = nullptr;
    bool hasNnapiDelegate = false;
    int64_t nnapiDelegate = 0;
    int batchSize = 1;
    bool isTranspose = true;
    std::vector<std::vector<float>> input;
    std::vector<std::vector<float>> output;
    std::vector<char> modelBytes;  // the C API keeps a pointer into these
};

}  // namespace TensorFlowLite
