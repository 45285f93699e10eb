#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

#include "sdk/wire/IMessagePackFormatter.h"

namespace Vantrix::V0::Wire {

using FormatterFactory = std::unique_ptr<IFormatterBase> (*)();

// What a resolver is asked for one type. The run-time tables of the SDK modules answer by
// `type`; the serializer's standard resolvers answer from what the type itself offers at
// compile time, which the request carries as factories (null when the type offers nothing).
struct FormatterRequest {
    std::type_index type;
    std::string_view typeName;
    FormatterFactory builtin = nullptr;    // numbers, booleans, texts, byte arrays, ...
    FormatterFactory selfNamed = nullptr;  // the type names its own codec
    FormatterFactory untyped = nullptr;    // the untyped value
};

// One link of the resolver chain. Returns the codec for the requested type, or null when this
// resolver has none; a returned codec lives as long as the process. Thread-safe.
class IFormatterResolver {
public:
    virtual ~IFormatterResolver() = default;
    virtual const IFormatterBase* GetFormatter(const FormatterRequest& request) const = 0;
    virtual std::string_view Name() const = 0;
};

}  // namespace Vantrix::V0::Wire
