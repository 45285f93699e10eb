#pragma once

#include <cstdint>
#include <vector>

#include "sdk/wire/IMessagePackFormatter.h"
#include "sdk/wire/MessagePackReader.h"
#include "sdk/wire/WireTypes.h"
#include "sdk/wire/WireValue.h"

// The codecs of the collections that records carry: lists (arrays) of any element type and
// dictionaries with integer keys. Elements go through WriteValue / ReadValue, so a list of
// records or texts reaches the element's codec through the resolver chain.
namespace Vantrix::V0::Wire {

template <class E>
class ListFormatter final : public IMessagePackFormatter<List<E>> {
public:
    void Serialize(MessagePackWriter& writer, const List<E>& value) const override {
        if (!value) return writer.WriteNil();
        writer.WriteArrayHeader(static_cast<std::uint32_t>(value->size()));
        for (const E& element : *value) WriteValue<E>(writer, element);
    }
    List<E> Deserialize(const msgpack::object& value) const override {
        if (MessagePackReader::IsNil(value)) return std::nullopt;
        const auto& array = MessagePackReader::ReadArray(value);
        std::vector<E> out;
        out.reserve(array.size);
        for (std::uint32_t i = 0; i < array.size; ++i) out.push_back(ReadValue<E>(array.ptr[i]));
        return out;
    }
};

// Entries in the dictionary's order; a key that a map repeats keeps its later value.
template <class K, class V>
class DictionaryFormatter final : public IMessagePackFormatter<Dict<K, V>> {
public:
    void Serialize(MessagePackWriter& writer, const Dict<K, V>& value) const override {
        if (!value) return writer.WriteNil();
        writer.WriteMapHeader(static_cast<std::uint32_t>(value->size()));
        for (const auto& [key, element] : *value) {
            WriteValue<K>(writer, key);
            WriteValue<V>(writer, element);
        }
    }
    Dict<K, V> Deserialize(const msgpack::object& value) const override {
        if (MessagePackReader::IsNil(value)) return std::nullopt;
        const auto& map = MessagePackReader::ReadMap(value);
        OrderedDictionary<K, V> out;
        out.reserve(map.size);
        for (std::uint32_t i = 0; i < map.size; ++i) {
            out.InsertOrAssign(ReadValue<K>(map.ptr[i].key), ReadValue<V>(map.ptr[i].val));
        }
        return out;
    }
};

}  // namespace Vantrix::V0::Wire
