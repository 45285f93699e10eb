#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "sdk/wire/MessagePackReader.h"
#include "sdk/wire/MessagePackWriter.h"
#include "sdk/wire/RecordFormatter.h"
#include "sdk/wire/ScratchZone.h"
#include "sdk/wire/WireValue.h"

namespace Vantrix::V0 {

// Packs and unpacks values (property records above all) through the installed resolver chain
// (ResolverRegister::Initialize). Keeps no state of its own: any thread may call it at once.
// Failures raise Wire::MessagePackSerializationException (a missing codec:
// Wire::FormatterNotRegisteredException).
//
// A class record travels as its reference (Wire::Ref<T>): `Pack(record)` takes the record
// itself or a reference (null packs as nil), and `Unpack<T>` returns a reference (null for
// nil). Every other type travels as itself.
class Serializer {
public:
    static Serializer& Instance();

    // The MessagePack encoding of data, exactly as long as the encoding.
    template <class T>
    std::vector<std::uint8_t> Pack(const T& data) const {
        Wire::MessagePackWriter writer;
        if constexpr (Wire::ClassRecord<T>) {
            // A reference that owns nothing, so the record is encoded in place.
            const Wire::Ref<T> view(std::shared_ptr<void>(), const_cast<T*>(&data));
            Wire::FormatterOf<Wire::Ref<T>>().Serialize(writer, view);
        } else {
            Wire::WriteValue<T>(writer, data);
        }
        return writer.TakeBytes();
    }

    // Pack(data), extended with zero bytes to exactly length bytes when it is shorter; when
    // it is as long or longer it is returned unchanged.
    template <class T>
    std::vector<std::uint8_t> Pack(const T& data, std::size_t length) const {
        auto bytes = Pack(data);
        if (bytes.size() < length) bytes.resize(length, 0);
        return bytes;
    }

    // One value of type T decoded from the start of bytes; the bytes after it are ignored.
    template <class T>
    Wire::WireTypeOf<T> Unpack(std::span<const std::uint8_t> bytes) const {
        std::size_t consumed = 0;
        return Unpack<T>(bytes, consumed);
    }
    // As above; consumed receives the length of the decoded value.
    template <class T>
    Wire::WireTypeOf<T> Unpack(std::span<const std::uint8_t> bytes, std::size_t& consumed) const {
        Wire::ScratchZone zone;
        const msgpack::object value = Wire::MessagePackReader::ReadOne(bytes, consumed, zone.get());
        return Wire::ReadValue<Wire::WireTypeOf<T>>(value);
    }

    // The first value of bytes as JSON text: maps as objects (keys as texts), arrays, texts
    // and numbers as JSON values, binaries as base64 texts, nil as null. Floats show the
    // shortest text that reads back to the same float of their width.
    std::string ConvertToJson(std::span<const std::uint8_t> bytes) const;

private:
    Serializer() = default;
};

}  // namespace Vantrix::V0
