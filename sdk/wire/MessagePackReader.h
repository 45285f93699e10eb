#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <msgpack.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "sdk/wire/MessagePackSerializationException.h"

namespace Vantrix::V0::Wire {

// Reads MessagePack values for the codecs. `ReadOne` parses the first value of a buffer with
// msgpack-cxx, never past the buffer's end; the readers below take one parsed value and accept
// only the MessagePack kinds the member's type allows, failing with
// MessagePackSerializationException otherwise (a string where an integer belongs, an integer
// out of the member's range, nil for a number).
class MessagePackReader {
public:
    // Deepest nesting accepted in a buffer; records nest a few levels, and the limit keeps
    // recursive walks of untyped values within any thread's stack.
    static constexpr std::size_t MaxDepth = 256;

    // The first value in bytes; consumed receives its length, later bytes are not looked at.
    // Texts and binaries inside the value point into bytes, which must outlive the handle.
    static msgpack::object_handle ReadOne(std::span<const std::uint8_t> bytes,
                                          std::size_t& consumed);
    // As above, parsed into `zone`, which must outlive the value (and is not cleared here).
    static msgpack::object ReadOne(std::span<const std::uint8_t> bytes, std::size_t& consumed,
                                   msgpack::zone& zone);

    static bool IsNil(const msgpack::object& value) { return value.type == msgpack::type::NIL; }
    static bool ReadBool(const msgpack::object& value) {
        if (value.type != msgpack::type::BOOLEAN) ThrowKind("a boolean", value);
        return value.via.boolean;
    }
    static float ReadFloat32(const msgpack::object& value) {
        return static_cast<float>(ReadFloat64(value));
    }
    static double ReadFloat64(const msgpack::object& value) {
        switch (value.type) {
            case msgpack::type::FLOAT32:
            case msgpack::type::FLOAT64:
                return value.via.f64;
            case msgpack::type::POSITIVE_INTEGER:
                return static_cast<double>(value.via.u64);
            case msgpack::type::NEGATIVE_INTEGER:
                return static_cast<double>(value.via.i64);
            default:
                ThrowKind("a float", value);
        }
    }
    // nil gives null.
    static std::optional<std::string> ReadText(const msgpack::object& value) {
        if (value.type == msgpack::type::NIL) return std::nullopt;
        return ReadString(value);
    }
    static std::string ReadString(const msgpack::object& value) {
        if (value.type != msgpack::type::STR) ThrowKind("a string", value);
        return std::string(value.via.str.ptr, value.via.str.size);
    }
    // nil gives null.
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const msgpack::object& value);
    static const msgpack::object_map& ReadMap(const msgpack::object& value) {
        if (value.type != msgpack::type::MAP) ThrowKind("a map", value);
        return value.via.map;
    }
    static const msgpack::object_array& ReadArray(const msgpack::object& value) {
        if (value.type != msgpack::type::ARRAY) ThrowKind("an array", value);
        return value.via.array;
    }
    // The raw UTF-8 bytes of a string key.
    static std::string_view ReadKey(const msgpack::object& value) {
        if (value.type != msgpack::type::STR) ThrowKind("a string key", value);
        return std::string_view(value.via.str.ptr, value.via.str.size);
    }

    template <class I>
    static I ReadInteger(const msgpack::object& value) {
        static_assert(std::is_integral_v<I> && !std::is_same_v<I, bool>);
        if (value.type == msgpack::type::POSITIVE_INTEGER) {
            if (value.via.u64 > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
                ThrowRange(value);
            }
            return static_cast<I>(value.via.u64);
        }
        if (value.type == msgpack::type::NEGATIVE_INTEGER) {
            if constexpr (std::is_unsigned_v<I>) {
                ThrowRange(value);
            } else {
                if (value.via.i64 < static_cast<std::int64_t>(std::numeric_limits<I>::min())) {
                    ThrowRange(value);
                }
                return static_cast<I>(value.via.i64);
            }
        }
        ThrowKind("an integer", value);
    }

    [[noreturn]] static void ThrowKind(std::string_view expected, const msgpack::object& found);
    [[noreturn]] static void ThrowRange(const msgpack::object& found);
    static std::string_view KindName(const msgpack::object& value);
};

}  // namespace Vantrix::V0::Wire
