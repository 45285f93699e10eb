/*
 * Loads a model file, builds an interpreter for it and runs it on float buffers. The constructor
 * hands over to Build, which reads the bytes, creates the delegate if the mode needs one, then the
 * model, options and interpreter, and finally sizes the buffers from the resized tensors.
 * forward() reorders and copies the inputs in, invokes, then copies and reorders the outputs.
 * Dispose serves the destructor, a failed construction and explicit calls alike.
 */
#include "sdk/nn/TFLiteRuntime.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/core/SafeFile.h"
#include "sdk/nn/NnApiDelegateBridge.h"

namespace TensorFlowLite {
namespace {

std::string ModeName(int mode) {
    switch (mode) {
        case TFLiteRuntime::EXEC_MODE_CPU: return "EXEC_MODE_CPU";
        case TFLiteRuntime::EXEC_MODE_GPU: return "EXEC_MODE_GPU";
        case TFLiteRuntime::EXEC_MODE_NNAPI: return "EXEC_MODE_NNAPI";
        default: return std::to_string(mode);
    }
}

[[noreturn]] void OperationFailed() {
    throw std::runtime_error("TensorFlowLite operation failed.");
}

// Model files are read whole: regular files only (never a FIFO or device), at most 1 GiB.
std::vector<char> ReadFile(const std::string& path) {
    // With an error code these checks do not throw, so a path that cannot be examined is reported
    // as missing, just like a directory.
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec)) {
        throw std::filesystem::filesystem_error(
            "Could not find file", path,
            std::make_error_code(std::errc::no_such_file_or_directory));
    }
    std::string why;
    auto bytes = Engine::SafeFile::Read(path, why, 1ull << 30);
    if (!bytes)
        throw std::filesystem::filesystem_error("Could not read file: " + why, path,
                                                std::make_error_code(std::errc::io_error));
    return std::vector<char>(bytes->begin(), bytes->end());
}

}  // namespace

TFLiteRuntime::TFLiteRuntime(const std::string& tflitePath, ExecMode mode, int threadsNum) {
    // The destructor does not run for an object whose constructor threw, so whatever Build had
    // already created is released here.
    try {
        Build(tflitePath, mode, threadsNum);
    } catch (...) {
        Dispose();
        throw;
    }
}

TFLiteRuntime::~TFLiteRuntime() { Dispose(); }

void TFLiteRuntime::Build(const std::string& tflitePath, ExecMode mode, int threadsNum) {
    batchSize = 1;
    isTranspose = true;
    modelBytes = ReadFile(tflitePath);

    switch (mode) {
        case EXEC_MODE_CPU:
            break;
        case EXEC_MODE_NNAPI:
            nnapiDelegate = NnApiDelegateBridge::CreateDelegate(NnApiDelegateBridge::Request{});
            // Set only after CreateDelegate has returned, so a throw leaves nothing to delete.
            // Dispose goes by this flag and not by the handle's value.
            hasNnapiDelegate = true;
            break;
        case EXEC_MODE_GPU: {
            TfLiteGpuDelegateOptionsV2 options = TfLiteGpuDelegateOptionsV2Default();
            gpuDelegate = TfLiteGpuDelegateV2Create(&options);
            // A null delegate added to the options would fail only inside the library.
            if (!gpuDelegate) throw std::runtime_error("Failed to create TensorFlowLite GPU Delegate");
            break;
        }
        default:
            throw std::runtime_error("Not supported mode: " + ModeName(mode));
    }

    tflite.model = TfLiteModelCreate(modelBytes.data(), modelBytes.size());
    if (!tflite.model) throw std::runtime_error("Failed to create TensorFlowLite Model");
    // With 0 threads and no delegate the options stay null and the interpreter takes its defaults.
    // A count of 1 creates options but sets no number in them.
    if (threadsNum != 0 || gpuDelegate || hasNnapiDelegate) {
        tflite.options = TfLiteInterpreterOptionsCreate();
        if (threadsNum >= 2) TfLiteInterpreterOptionsSetNumThreads(tflite.options, threadsNum);
        if (gpuDelegate) TfLiteInterpreterOptionsAddDelegate(tflite.options, gpuDelegate);
        if (hasNnapiDelegate) {
            TfLiteInterpreterOptionsAddDelegate(tflite.options,
                                                reinterpret_cast<TfLiteDelegate*>(nnapiDelegate));
        }
    }
    tflite.interpreter = TfLiteInterpreterCreate(tflite.model, tflite.options);
    if (!tflite.interpreter) throw std::runtime_error("Failed to create TensorFlowLite Interpreter");

    const int32_t inputs = TfLiteInterpreterGetInputTensorCount(tflite.interpreter);
    // Resizing makes the earlier allocation invalid, so tensors are allocated again after each
    // resize. Only the first dimension changes: 3x2x3x4 becomes 1x2x3x4. A scalar has an empty
    // shape and is passed on as it is.
    for (int32_t i = 0; i < inputs; ++i) {
        TensorInfo info = Describe(TfLiteInterpreterGetInputTensor(tflite.interpreter, i));
        if (!info.shape.empty()) info.shape[0] = batchSize;
        if (TfLiteInterpreterResizeInputTensor(tflite.interpreter, i, info.shape.data(),
                                               info.dims) != kTfLiteOk ||
            TfLiteInterpreterAllocateTensors(tflite.interpreter) != kTfLiteOk) {
            OperationFailed();
        }
    }
    // Sizes are read again only after the last resize; taken from a 3x2x3x4 tensor before it, the
    // buffer would hold 72 floats instead of 24.
    for (int32_t i = 0; i < inputs; ++i) {
        TensorInfo info = Describe(TfLiteInterpreterGetInputTensor(tflite.interpreter, i));
        input.emplace_back(static_cast<size_t>(info.elements), 0.0f);
    }
    const int32_t outputs = TfLiteInterpreterGetOutputTensorCount(tflite.interpreter);
    for (int32_t i = 0; i < outputs; ++i) {
        TensorInfo info = Describe(TfLiteInterpreterGetOutputTensor(tflite.interpreter, i));
        output.emplace_back(static_cast<size_t>(info.elements), 0.0f);
    }
}

TensorInfo TFLiteRuntime::Describe(const TfLiteTensor* tensor) {
    TensorInfo info;
    // A null tensor gives a description with no dimensions, which TransposeTensorData leaves
    // alone.
    if (!tensor) return info;
    const char* name = TfLiteTensorName(tensor);
    info.name = name ? name : "";
    info.type = static_cast<DataType>(TfLiteTensorType(tensor));
    info.bytes = static_cast<int>(TfLiteTensorByteSize(tensor));
    const int size = ElementSize(info.type);
    // 96 bytes of Float32 make 24 elements. A type without a fixed size has element size 0 and
    // gets 0 elements, which avoids a division by zero.
    info.elements = size > 0 ? info.bytes / size : 0;
    info.dims = TfLiteTensorNumDims(tensor);
    for (int d = 0; d < info.dims; ++d) info.shape.push_back(TfLiteTensorDim(tensor, d));
    TfLiteQuantizationParams q = TfLiteTensorQuantizationParams(tensor);
    info.quantizationParams = {q.scale, q.zero_point};
    return info;
}

std::vector<std::vector<float>>& TFLiteRuntime::getInputBuffer() { return input; }

std::vector<std::vector<float>>& TFLiteRuntime::forward() {
    // The buffers outlive Dispose but the interpreter does not, so a late call ends here with an
    // exception.
    if (!tflite.interpreter) OperationFailed();
    for (size_t i = 0; i < input.size(); ++i) {
        TfLiteTensor* t = TfLiteInterpreterGetInputTensor(tflite.interpreter,
                                                          static_cast<int32_t>(i));
        if (isTranspose) TransposeTensorData(input[i], NCHW_TO_NHWC, Describe(t));
        // The C API accepts the copy only if the byte count equals the tensor's own, so the buffer
        // must keep the size Build gave it.
        if (TfLiteTensorCopyFromBuffer(t, input[i].data(), input[i].size() * sizeof(float)) !=
            kTfLiteOk) {
            OperationFailed();
        }
    }
    if (TfLiteInterpreterInvoke(tflite.interpreter) != kTfLiteOk) OperationFailed();
    for (size_t i = 0; i < output.size(); ++i) {
        const TfLiteTensor* t =
            TfLiteInterpreterGetOutputTensor(tflite.interpreter, static_cast<int32_t>(i));
        if (TfLiteTensorCopyToBuffer(t, output[i].data(), output[i].size() * sizeof(float)) !=
            kTfLiteOk) {
            OperationFailed();
        }
        if (isTranspose) TransposeTensorData(output[i], NHWC_TO_NCHW, Describe(t));
    }
    return output;
}

void TFLiteRuntime::TransposeTensorData(std::vector<float>& data, Direction direction,
                                        const TensorInfo& tensor) {
    if (tensor.dims < 1 || static_cast<int>(tensor.shape.size()) < tensor.dims) return;
    // The last dimension holds the channels, and those between it and the batch are flattened into
    // positions: 1x2x3x4 has 4 channels and 6 positions. Channel 2 at position 5 is then element 2
    // * 6 + 5 = 17 in the planar layout and 5 * 4 + 2 = 22 in the interleaved one.
    const size_t channels = static_cast<size_t>(tensor.shape[tensor.dims - 1]);
    size_t spatial = 1;
    for (int d = 1; d <= tensor.dims - 2; ++d) spatial *= static_cast<size_t>(tensor.shape[d]);
    // With a single channel or position both layouts are the same. Two dimensions end here too, as
    // there is nothing between batch and channels.
    if (channels == 1 || spatial == 1) return;
    // One batch element is reordered; a buffer too short for it is left as it is.
    if (data.size() < channels * spatial) return;
    std::vector<float> temp(channels * spatial);
    for (size_t c = 0; c < channels; ++c) {
        for (size_t p = 0; p < spatial; ++p) {
            if (direction == NCHW_TO_NHWC) {
                temp[p * channels + c] = data[c * spatial + p];
            } else {
                temp[c * spatial + p] = data[p * channels + c];
            }
        }
    }
    std::copy(temp.begin(), temp.end(), data.begin());
}

// The interpreter uses the model and the delegates, so it must go first and the delegates last.
// Each handle is cleared once released, so a second call, such as the destructor's after an
// explicit one, releases nothing twice.
void TFLiteRuntime::Dispose() {
    if (tflite.interpreter) {
        TfLiteInterpreterDelete(tflite.interpreter);
        tflite.interpreter = nullptr;
    }
    // Model and options are released even when the interpreter was never created.
    TfLiteModelDelete(tflite.model);
    tflite.model = nullptr;
    TfLiteInterpreterOptionsDelete(tflite.options);
    tflite.options = nullptr;
    if (gpuDelegate) {
        TfLiteGpuDelegateV2Delete(gpuDelegate);
        gpuDelegate = nullptr;
    }
    if (hasNnapiDelegate) {
        NnApiDelegateBridge::DeleteDelegate(nnapiDelegate);
        hasNnapiDelegate = false;
        nnapiDelegate = 0;
    }
}

}  // namespace TensorFlowLite
