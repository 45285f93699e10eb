// SimdKernels for CPUs with AVX2 and FMA; built with those instructions enabled, used only when
// the running CPU reports them.
#define KVAR_SIMD_NS avx2
#define KVAR_SIMD_NAME "avx2+fma"
#include "platform/tflite/SimdKernels.inc"
