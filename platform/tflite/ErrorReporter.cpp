/*
 * Hands an error text to the callback as a "%s" argument, so percent signs inside it stay literal,
 * or prints it to standard error.
 */
#include "platform/tflite/ErrorReporter.h"

#include <cstdio>

namespace TfLiteHost {

void ErrorReporter::Report(const std::string& text) const {
    if (callback_) {
        Forward("%s", text.c_str());
    } else {
        std::fprintf(stderr, "ERROR: %s\n", text.c_str());
        std::fflush(stderr);
    }
}

void ErrorReporter::Forward(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    callback_(userData_, format, args);
    va_end(args);
}

}  // namespace TfLiteHost
