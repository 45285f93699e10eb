#pragma once

#include <stdexcept>
#include <string>

namespace Vantrix::V0::Wire {

// The serializer's error: bytes that are not the MessagePack a codec expects (a value of the
// wrong kind, a truncated buffer, nil where a value record must be), or a type without codec.
// It is not an ApiException: the framework call itself succeeded.
class MessagePackSerializationException : public std::runtime_error {
public:
    explicit MessagePackSerializationException(const std::string& message)
        : std::runtime_error(message) {}
};

}  // namespace Vantrix::V0::Wire
