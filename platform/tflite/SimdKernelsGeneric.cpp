// SimdKernels for any CPU (SSE2 on x86-64).
#define KVAR_SIMD_NS generic
#define KVAR_SIMD_NAME "generic"
#include "platform/tflite/SimdKernels.inc"
