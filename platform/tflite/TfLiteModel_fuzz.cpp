// Fuzz target of the model reader and everything that trusts it: any bytes are refused with a
// reason, or give a model whose tensors allocate (or fail cleanly) and whose invocation reads and
// writes only its own tensors. Seeds: every test model of tools/oracle (fuzz/models).
#include <cstdarg>
#include <cstdint>
#include <vector>

#include "platform/tflite/TfLiteCApi.h"

namespace {

void Quiet(void*, const char*, va_list) {}

// Invocations of large tensors only cost time; the bounds they need are checked before.
constexpr size_t kMaxInvokeBytes = size_t{1} << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TfLiteModel* model = TfLiteModelCreate(data, size);
    if (!model) return 0;
    TfLiteInterpreterOptions* options = TfLiteInterpreterOptionsCreate();
    TfLiteInterpreterOptionsSetErrorReporter(options, &Quiet, nullptr);
    TfLiteInterpreter* interpreter = TfLiteInterpreterCreate(model, options);
    if (interpreter && TfLiteInterpreterAllocateTensors(interpreter) == kTfLiteOk) {
        bool small = true;
        for (int32_t i = 0; i < TfLiteInterpreterGetInputTensorCount(interpreter); ++i) {
            TfLiteTensor* t = TfLiteInterpreterGetInputTensor(interpreter, i);
            const size_t bytes = TfLiteTensorByteSize(t);
            small = small && bytes <= kMaxInvokeBytes;
            if (!small) break;
            std::vector<float> values(bytes / sizeof(float));
            for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<float>(k % 7) - 3;
            TfLiteTensorCopyFromBuffer(t, values.data(), values.size() * sizeof(float));
        }
        for (int32_t i = 0; small && i < TfLiteInterpreterGetOutputTensorCount(interpreter); ++i) {
            small = TfLiteTensorByteSize(TfLiteInterpreterGetOutputTensor(interpreter, i)) <=
                    kMaxInvokeBytes;
        }
        if (small) TfLiteInterpreterInvoke(interpreter);
    }
    TfLiteInterpreterDelete(interpreter);
    TfLiteInterpreterOptionsDelete(options);
    TfLiteModelDelete(model);
    return 0;
}
