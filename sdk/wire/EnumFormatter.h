#pragma once

#include <cstdint>
#include <type_traits>

#include "sdk/wire/IMessagePackFormatter.h"
#include "sdk/wire/MessagePackReader.h"

namespace Vantrix::V0::Wire {

// The codec of an enumeration: one whose underlying type is one byte travels as an unsigned
// 8-bit integer, every other one as a signed 32-bit integer. Values that are no member are
// carried as they are.
template <class E>
class EnumFormatter final : public IMessagePackFormatter<E> {
    static_assert(std::is_enum_v<E>);
    static constexpr bool OneByte = sizeof(std::underlying_type_t<E>) == 1;

public:
    void Serialize(MessagePackWriter& writer, const E& value) const override {
        if constexpr (OneByte) {
            writer.WriteUInt(static_cast<std::uint8_t>(value));
        } else {
            writer.WriteInt(static_cast<std::int32_t>(value));
        }
    }
    E Deserialize(const msgpack::object& value) const override {
        if constexpr (OneByte) {
            return static_cast<E>(MessagePackReader::ReadInteger<std::uint8_t>(value));
        } else {
            return static_cast<E>(MessagePackReader::ReadInteger<std::int32_t>(value));
        }
    }
};

}  // namespace Vantrix::V0::Wire
