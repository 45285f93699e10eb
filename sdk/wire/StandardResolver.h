#pragma once

#include <memory>
#include <string_view>

#include "sdk/wire/FormatterCache.h"
#include "sdk/wire/IFormatterResolver.h"

namespace Vantrix::V0::Wire {

// The serializer's three standard resolvers, which end the chain: each answers from what the
// requested type offers at compile time (one factory of the request).
class StandardResolver final : public IFormatterResolver {
public:
    // Numbers, booleans, texts, byte arrays and arrays of numbers or booleans.
    static std::unique_ptr<StandardResolver> Builtin() {
        return std::make_unique<StandardResolver>("BuiltinResolver", &FormatterRequest::builtin);
    }
    // Types that name their own codec (KVAR_SELF_FORMATTED).
    static std::unique_ptr<StandardResolver> Attribute() {
        return std::make_unique<StandardResolver>("AttributeFormatterResolver",
                                                  &FormatterRequest::selfNamed);
    }
    // The untyped value (UntypedValue).
    static std::unique_ptr<StandardResolver> DynamicObject() {
        return std::make_unique<StandardResolver>("DynamicObjectResolver",
                                                  &FormatterRequest::untyped);
    }

    StandardResolver(std::string_view name, FormatterFactory FormatterRequest::*factory)
        : name_(name), factory_(factory) {}

    const IFormatterBase* GetFormatter(const FormatterRequest& request) const override {
        const FormatterFactory factory = request.*factory_;
        if (!factory) return nullptr;
        return created_.GetOrCreate(request.type, factory);
    }
    std::string_view Name() const override { return name_; }

private:
    std::string_view name_;
    FormatterFactory FormatterRequest::*factory_;
    FormatterCache created_;
};

}  // namespace Vantrix::V0::Wire
