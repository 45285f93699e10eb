#pragma once

// Extensions of the host's own TensorFlow Lite interpreter, beyond the library's C API. They
// exist only when KVAR_TFLITE_HOST_RUNTIME is defined (the build did not find a real library).

#include "platform/tflite/TfLiteCApi.h"

#ifdef __cplusplus
extern "C" {
#endif

// Threads the interpreter's convolutions use (the options' count, 1 by default).
TFL_CAPI_EXPORT extern int32_t KvarTfLiteInterpreterGetNumThreads(
    const TfLiteInterpreter* interpreter);
// Which build of the vector loops runs on this CPU ("avx2+fma" or "generic").
TFL_CAPI_EXPORT extern const char* KvarTfLiteKernelSet(void);

#ifdef __cplusplus
}
#endif
