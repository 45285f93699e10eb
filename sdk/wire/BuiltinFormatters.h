#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "sdk/wire/IMessagePackFormatter.h"
#include "sdk/wire/MessagePackReader.h"
#include "sdk/wire/WireTypes.h"

// The codecs of the serializer's built-in types: numbers, booleans, texts, byte arrays and
// arrays of numbers or booleans. Record codecs write number and boolean members directly and
// reach these only for the other kinds (and for elements of collections).
namespace Vantrix::V0::Wire {

template <class T>
inline constexpr bool IsPrimitive = std::is_same_v<T, bool> || std::is_integral_v<T> ||
                                    std::is_same_v<T, float> || std::is_same_v<T, double>;

template <class T>
void WritePrimitive(MessagePackWriter& writer, T value) {
    if constexpr (std::is_same_v<T, bool>) {
        writer.WriteBool(value);
    } else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
        writer.WriteInt(value);
    } else if constexpr (std::is_integral_v<T>) {
        writer.WriteUInt(value);
    } else if constexpr (std::is_same_v<T, float>) {
        writer.WriteFloat32(value);
    } else {
        static_assert(std::is_same_v<T, double>);
        writer.WriteFloat64(value);
    }
}

template <class T>
T ReadPrimitive(const msgpack::object& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return MessagePackReader::ReadBool(value);
    } else if constexpr (std::is_integral_v<T>) {
        return MessagePackReader::ReadInteger<T>(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return MessagePackReader::ReadFloat32(value);
    } else {
        static_assert(std::is_same_v<T, double>);
        return MessagePackReader::ReadFloat64(value);
    }
}

template <class T>
class PrimitiveFormatter final : public IMessagePackFormatter<T> {
public:
    void Serialize(MessagePackWriter& writer, const T& value) const override {
        WritePrimitive<T>(writer, value);
    }
    T Deserialize(const msgpack::object& value) const override { return ReadPrimitive<T>(value); }
};

class TextFormatter final : public IMessagePackFormatter<Text> {
public:
    void Serialize(MessagePackWriter& writer, const Text& value) const override {
        value ? writer.WriteString(*value) : writer.WriteNil();
    }
    Text Deserialize(const msgpack::object& value) const override {
        return MessagePackReader::ReadText(value);
    }
};

// A text that cannot be null: written as a string, read from a string only.
class StringFormatter final : public IMessagePackFormatter<std::string> {
public:
    void Serialize(MessagePackWriter& writer, const std::string& value) const override {
        writer.WriteString(value);
    }
    std::string Deserialize(const msgpack::object& value) const override {
        return MessagePackReader::ReadString(value);
    }
};

class BytesFormatter final : public IMessagePackFormatter<Bytes> {
public:
    void Serialize(MessagePackWriter& writer, const Bytes& value) const override {
        value ? writer.WriteBinary(*value) : writer.WriteNil();
    }
    Bytes Deserialize(const msgpack::object& value) const override {
        return MessagePackReader::ReadBytes(value);
    }
};

// Arrays of numbers or booleans (a byte array is binary instead: see BytesFormatter).
template <class T>
class PrimitiveListFormatter final : public IMessagePackFormatter<List<T>> {
public:
    void Serialize(MessagePackWriter& writer, const List<T>& value) const override {
        if (!value) return writer.WriteNil();
        writer.WriteArrayHeader(static_cast<std::uint32_t>(value->size()));
        for (T element : *value) WritePrimitive<T>(writer, element);
    }
    List<T> Deserialize(const msgpack::object& value) const override {
        if (MessagePackReader::IsNil(value)) return std::nullopt;
        const auto& array = MessagePackReader::ReadArray(value);
        std::vector<T> out;
        out.reserve(array.size);
        for (std::uint32_t i = 0; i < array.size; ++i)
            out.push_back(ReadPrimitive<T>(array.ptr[i]));
        return out;
    }
};

namespace Detail {
template <class T>
struct BuiltinFormatterOf {
    using type = void;
};
template <class T>
requires IsPrimitive<T>
struct BuiltinFormatterOf<T> {
    using type = PrimitiveFormatter<T>;
};
template <>
struct BuiltinFormatterOf<Text> {
    using type = TextFormatter;
};
template <>
struct BuiltinFormatterOf<std::string> {
    using type = StringFormatter;
};
template <>
struct BuiltinFormatterOf<Bytes> {
    using type = BytesFormatter;
};
template <class T>
requires(IsPrimitive<T> && !std::is_same_v<T, std::uint8_t>) struct BuiltinFormatterOf<List<T>> {
    using type = PrimitiveListFormatter<T>;
};
}  // namespace Detail

// The built-in codec type of T, or void when T is not a built-in type.
template <class T>
using BuiltinFormatterOf = typename Detail::BuiltinFormatterOf<T>::type;

}  // namespace Vantrix::V0::Wire
