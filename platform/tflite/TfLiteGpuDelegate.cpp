// The GPU delegate entry points on a host without a GPU: the defaults are the library's, and
// creating a delegate fails with a reason on standard error.

#include <cstdio>

#include "platform/tflite/TfLiteCApi.h"

extern "C" {

TfLiteGpuDelegateOptionsV2 TfLiteGpuDelegateOptionsV2Default(void) {
    TfLiteGpuDelegateOptionsV2 options{};
    options.is_precision_loss_allowed = 0;
    options.inference_preference = TFLITE_GPU_INFERENCE_PREFERENCE_FAST_SINGLE_ANSWER;
    options.inference_priority1 = TFLITE_GPU_INFERENCE_PRIORITY_MAX_PRECISION;
    options.inference_priority2 = TFLITE_GPU_INFERENCE_PRIORITY_AUTO;
    options.inference_priority3 = TFLITE_GPU_INFERENCE_PRIORITY_AUTO;
    options.experimental_flags = 1;  // quantised models allowed
    options.max_delegated_partitions = 1;
    return options;
}

TfLiteDelegate* TfLiteGpuDelegateV2Create(const TfLiteGpuDelegateOptionsV2* /*options*/) {
    std::fprintf(stderr, "ERROR: cannot create the GPU delegate: this device has no GPU\n");
    std::fflush(stderr);
    return nullptr;
}

void TfLiteGpuDelegateV2Delete(TfLiteDelegate* /*delegate*/) {}

}  // extern "C"
