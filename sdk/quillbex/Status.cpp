#include "sdk/quillbex/Status.h"

#include "sdk/quillbex/Native.h"

namespace Quillbex {

Status::Status(const quillbex_status& native)
    : level(static_cast<ErrorLevel>(native.level)),
      cause(static_cast<ErrorCause>(native.cause)),
      messagePtr(native.message),
      blockPtr(native.block),
      tracePtr(native.trace) {}

std::optional<std::string> Status::Message() const { return Native::PtrToString(messagePtr); }
std::optional<std::string> Status::Block() const { return Native::PtrToString(blockPtr); }
std::optional<std::string> Status::Trace() const { return Native::PtrToString(tracePtr); }

}  // namespace Quillbex
