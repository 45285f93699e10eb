/*
 * Copies every detail out of the Status, reading the message once for both what() and Message().
 */
#include "sdk/quillbex/ApiException.h"

namespace Quillbex {

ApiException::ApiException(const Status& status) : ApiException(status, status.Message()) {}

// The base is built first and copies the message, so the move into message_ afterwards leaves
// what() intact.
ApiException::ApiException(const Status& status, std::optional<std::string> message)
    : std::runtime_error(message.value_or("")),
      message_(std::move(message)),
      level_(status.Level()),
      cause_(status.Cause()),
      block_(status.Block()),
      trace_(status.Trace()) {}

}  // namespace Quillbex
