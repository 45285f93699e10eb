/*
 * Turns a parsed MessagePack tree back into writer calls, and wraps a parsed object for keeping.
 * Serialize hands the root to WriteObject, which picks the call by the object's type tag and
 * recurses into arrays and maps, so the output follows the stored order, depth first.
 */
#include "sdk/wire/UntypedValueFormatter.h"

#include <span>
#include <string_view>

namespace Vantrix::V0::Wire {

void UntypedValueFormatter::Serialize(MessagePackWriter& writer, const UntypedValue& value) const {
    WriteObject(writer, value.Get());
}

UntypedValue UntypedValueFormatter::Deserialize(const msgpack::object& value) const {
    return UntypedValue(value);
}

void UntypedValueFormatter::WriteObject(MessagePackWriter& writer, const msgpack::object& value) {
    switch (value.type) {
        case msgpack::type::NIL:
            writer.WriteNil();
            break;
        case msgpack::type::BOOLEAN:
            writer.WriteBool(value.via.boolean);
            break;
        case msgpack::type::POSITIVE_INTEGER:
            writer.WriteUInt(value.via.u64);
            break;
        case msgpack::type::NEGATIVE_INTEGER:
            writer.WriteInt(value.via.i64);
            break;
        case msgpack::type::FLOAT32:
            // msgpack holds both float widths in f64; a float32 was widened exactly when read, so
            // narrowing it loses nothing.
            writer.WriteFloat32(static_cast<float>(value.via.f64));
            break;
        case msgpack::type::FLOAT64:
            writer.WriteFloat64(value.via.f64);
            break;
        case msgpack::type::STR:
            writer.WriteString(std::string_view(value.via.str.ptr, value.via.str.size));
            break;
        case msgpack::type::BIN:
            writer.WriteBinary(std::span(reinterpret_cast<const std::uint8_t*>(value.via.bin.ptr),
                                         value.via.bin.size));
            break;
        case msgpack::type::ARRAY:
            // The header announces the count, so exactly that many elements must follow; an empty
            // array is the header alone.
            writer.WriteArrayHeader(value.via.array.size);
            for (std::uint32_t i = 0; i < value.via.array.size; ++i) {
                WriteObject(writer, value.via.array.ptr[i]);
            }
            break;
        case msgpack::type::MAP:
            // The size counts pairs: 2 means four objects follow, each key before its value. Keys
            // take the same recursion, so they need not be texts.
            writer.WriteMapHeader(value.via.map.size);
            for (std::uint32_t i = 0; i < value.via.map.size; ++i) {
                WriteObject(writer, value.via.map.ptr[i].key);
                WriteObject(writer, value.via.map.ptr[i].val);
            }
            break;
        case msgpack::type::EXT:
            // No codec of ours writes extensions; an untyped one read back is kept as nil.
            writer.WriteNil();
            break;
    }
}

}  // namespace Vantrix::V0::Wire
