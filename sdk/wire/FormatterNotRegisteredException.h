#pragma once

#include <string>
#include <string_view>

#include "sdk/wire/MessagePackSerializationException.h"

namespace Vantrix::V0::Wire {

// No resolver of the installed chain offers a codec for the type (or no chain is installed).
class FormatterNotRegisteredException : public MessagePackSerializationException {
public:
    FormatterNotRegisteredException(std::string_view typeName, std::string_view resolverName)
        : MessagePackSerializationException(
              std::string(typeName) +
              " is not registered in resolver: " + std::string(resolverName)) {}
};

}  // namespace Vantrix::V0::Wire
