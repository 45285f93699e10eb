#include "platform/tflite/SimdKernels.h"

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
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    if (avx2) return avx2::kKernels;
#endif
    return generic::kKernels;
}

}  // namespace TfLiteHost
