/*
 * Hands out one of two kernel tables. Where the AVX2 build is compiled in, the CPU and the
 * environment are tested on the first call and the answer is kept in a static, so changing the
 * variable later has no effect.
 */
#include "platform/tflite/SimdKernels.h"

#include <cstdlib>
#include <cstring>

namespace TfLiteHost {

namespace generic {
extern const SimdKernels kKernels;
}
#if defined(KVAR_TFLITE_HAVE_AVX2)
namespace avx2 {
extern const SimdKernels kKernels;
}
#endif

const SimdKernels& SimdKernels::Get() {
#if defined(KVAR_TFLITE_HAVE_AVX2)
    // KVAR_TFLITE_KERNELS=generic forces the portable build (to check it on this machine).
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma") &&
                             !(std::getenv("KVAR_TFLITE_KERNELS") &&
                               std::strcmp(std::getenv("KVAR_TFLITE_KERNELS"), "generic") == 0);
    if (avx2) return avx2::kKernels;
#endif
    return generic::kKernels;
}

}  // namespace TfLiteHost
