#include "sdk/wire/MessagePackReader.h"

#include <memory>
#include <string>

namespace Vantrix::V0::Wire {

namespace {

// Texts and binaries are read in place: the caller keeps the buffer for the decode.
bool ReferenceInPlace(msgpack::type::object_type, std::size_t, void*) { return true; }

}  // namespace

msgpack::object_handle MessagePackReader::ReadOne(std::span<const std::uint8_t> bytes,
                                                  std::size_t& consumed) {
    auto zone = std::make_unique<msgpack::zone>();
    const msgpack::object value = ReadOne(bytes, consumed, *zone);
    return msgpack::object_handle(value, std::move(zone));
}

msgpack::object MessagePackReader::ReadOne(std::span<const std::uint8_t> bytes,
                                           std::size_t& consumed, msgpack::zone& zone) {
    consumed = 0;
    // No container can hold more elements than there are bytes left, so the parser never
    // reserves room for counts that a short buffer claims.
    const std::size_t n = bytes.size();
    const msgpack::unpack_limit limit(n, n, n, n, n, MaxDepth);
    std::size_t offset = 0;
    try {
        const msgpack::object value =
            msgpack::unpack(zone, reinterpret_cast<const char*>(bytes.data()), n, offset,
                            &ReferenceInPlace, nullptr, limit);
        consumed = offset;
        return value;
    } catch (const msgpack::insufficient_bytes&) {
        throw MessagePackSerializationException("MessagePack value is truncated: the buffer of " +
                                                std::to_string(n) + " bytes ends inside it");
    } catch (const msgpack::size_overflow&) {
        throw MessagePackSerializationException(
            "MessagePack value claims more elements than its buffer of " + std::to_string(n) +
            " bytes holds, or nests deeper than " + std::to_string(MaxDepth));
    } catch (const msgpack::unpack_error& error) {
        throw MessagePackSerializationException(std::string("MessagePack value is malformed: ") +
                                                error.what());
    }
}

std::optional<std::vector<std::uint8_t>> MessagePackReader::ReadBytes(
    const msgpack::object& value) {
    if (value.type == msgpack::type::NIL) return std::nullopt;
    if (value.type != msgpack::type::BIN) ThrowKind("a binary", value);
    const auto* data = reinterpret_cast<const std::uint8_t*>(value.via.bin.ptr);
    return std::vector<std::uint8_t>(data, data + value.via.bin.size);
}

void MessagePackReader::ThrowKind(std::string_view expected, const msgpack::object& found) {
    throw MessagePackSerializationException("MessagePack value is " + std::string(KindName(found)) +
                                            ", expected " + std::string(expected));
}

void MessagePackReader::ThrowRange(const msgpack::object& found) {
    const std::string number = found.type == msgpack::type::POSITIVE_INTEGER
                                   ? std::to_string(found.via.u64)
                                   : std::to_string(found.via.i64);
    throw MessagePackSerializationException("MessagePack integer " + number +
                                            " is out of the member's range");
}

std::string_view MessagePackReader::KindName(const msgpack::object& value) {
    switch (value.type) {
        case msgpack::type::NIL:
            return "nil";
        case msgpack::type::BOOLEAN:
            return "a boolean";
        case msgpack::type::POSITIVE_INTEGER:
        case msgpack::type::NEGATIVE_INTEGER:
            return "an integer";
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            return "a float";
        case msgpack::type::STR:
            return "a string";
        case msgpack::type::BIN:
            return "a binary";
        case msgpack::type::ARRAY:
            return "an array";
        case msgpack::type::MAP:
            return "a map";
        case msgpack::type::EXT:
            return "an extension";
    }
    return "unknown";
}

}  // namespace Vantrix::V0::Wire
