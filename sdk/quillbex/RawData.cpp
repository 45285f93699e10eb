#include "sdk/quillbex/RawData.h"

#include <stdexcept>

#include "sdk/quillbex/Native.h"

namespace Quillbex {

std::optional<std::string> RawData::Type() const { return Native::PtrToString(type_); }

std::vector<std::uint8_t> RawData::ToArray() const {
    const std::int32_t length = Length();
    if (length == 0) return {};
    if (length < 0) {
        throw std::length_error("raw data length " + std::to_string(length) + " is negative");
    }
    if (!address_)
        throw std::invalid_argument("raw data of " + std::to_string(length) +
                                    " bytes has no address");
    const auto* bytes = static_cast<const std::uint8_t*>(address_);
    return std::vector<std::uint8_t>(bytes, bytes + length);
}

}  // namespace Quillbex
