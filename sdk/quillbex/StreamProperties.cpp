#include "sdk/quillbex/StreamProperties.h"

#include "sdk/core/Serializer.h"

namespace Quillbex {

std::string PlayModeProperty::ToString() const {
    const auto& serializer = Vantrix::V0::Serializer::Instance();
    return serializer.ConvertToJson(serializer.Pack(*this));
}

std::string PlayProperty::ToString() const {
    const auto& serializer = Vantrix::V0::Serializer::Instance();
    return serializer.ConvertToJson(serializer.Pack(*this));
}

}  // namespace Quillbex
