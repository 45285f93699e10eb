#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/wire/IMessagePackFormatter.h"
#include "sdk/wire/MessagePackReader.h"
#include "sdk/wire/WireField.h"
#include "sdk/wire/WireTypes.h"
#include "sdk/wire/WireValue.h"

// The codecs of property records, driven by each record's member table (RecordMacros.h).
//
// Encoding writes a map with one entry per wire member, in declared order, each wire key
// pre-encoded once when the codec is created. Decoding reads any map: every wire member first
// takes the zero value of its type (0, false, null), then each entry whose key matches a wire
// key (raw bytes, case-sensitive) is read into its member, so an absent key leaves the zero
// value (not the constructor default) and a repeated key keeps the later value; an entry with
// any other key is skipped whole. Fields that are not wire members keep their constructor
// values.
namespace Vantrix::V0::Wire {

template <class T>
concept Record = requires {
    T::WireMembers();
};

// A record declared as a value type: never null, nil in its place fails the decode.
template <class T>
concept ValueRecord = Record<T> && requires {
    requires T::IsValueRecord;
};

template <class T>
concept ClassRecord = Record<T> && !ValueRecord<T>;

// What a record of type T travels as: its reference for class records, itself otherwise.
template <class T>
using WireTypeOf = std::conditional_t<ClassRecord<T>, Ref<T>, T>;

template <class R>
class RecordCodec {
public:
    using Members = std::remove_const_t<decltype(R::WireMembers())>;
    static constexpr std::size_t Count = std::tuple_size_v<Members>;

    RecordCodec() {
        MessagePackWriter writer;
        for (std::size_t i = 0; i < Count; ++i) {
            keyOffsets_[i] = static_cast<std::uint32_t>(writer.Size());
            writer.WriteString(kKeys[i]);
        }
        keyOffsets_[Count] = static_cast<std::uint32_t>(writer.Size());
        keyBytes_ = writer.TakeBytes();
        keyBytes_.resize(keyBytes_.size() + MessagePackWriter::kPaddedRaw, 0);
    }

    void Write(MessagePackWriter& writer, const R& record) const {
        writer.WriteMapHeader(static_cast<std::uint32_t>(Count));
        WriteMembers(writer, record, std::make_index_sequence<Count>{});
    }

    // value must be a map (the caller handles nil).
    void Read(const msgpack::object& value, R& record) const {
        const auto& map = MessagePackReader::ReadMap(value);
        ResetMembers(record, std::make_index_sequence<Count>{});
        std::size_t hint = 0;
        for (std::uint32_t i = 0; i < map.size; ++i) {
            const std::string_view key = MessagePackReader::ReadKey(map.ptr[i].key);
            const std::size_t index = Find(key, hint);
            if (index == Count) continue;
            ReadMemberAt(index, record, map.ptr[i].val, std::make_index_sequence<Count>{});
            hint = index + 1;
        }
    }

private:
    template <std::size_t I>
    using MemberAt = typename std::tuple_element_t<I, Members>::Member;

    static constexpr Members kMembers = R::WireMembers();

    static constexpr std::array<std::string_view, Count> kKeys =
        []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<std::string_view, Count>{std::get<I>(kMembers).key...};
    }
    (std::make_index_sequence<Count>{});

    template <std::size_t I>
    static void ReadMember(R& record, const msgpack::object& value) {
        record.*(std::get<I>(kMembers).member) = ReadValue<MemberAt<I>>(value);
    }

    // The member of that index reads the value: a switch the compiler builds, no call through
    // a table of pointers.
    template <std::size_t... I>
    static void ReadMemberAt(std::size_t index, R& record, const msgpack::object& value,
                             std::index_sequence<I...>) {
        (void)((index == I ? (ReadMember<I>(record, value), true) : false) || ...);
    }

    template <std::size_t... I>
    void WriteMembers(MessagePackWriter& writer, const R& record, std::index_sequence<I...>) const {
        ((writer.WriteRawPadded(keyBytes_.data() + keyOffsets_[I],
                                keyOffsets_[I + 1] - keyOffsets_[I]),
          WriteValue<MemberAt<I>>(writer, record.*(std::get<I>(kMembers).member))),
         ...);
    }

    template <std::size_t... I>
    static void ResetMembers(R& record, std::index_sequence<I...>) {
        ((record.*(std::get<I>(kMembers).member) = MemberAt<I>{}), ...);
    }

    // Members mostly arrive in declared order, so the one after the last match is tried first.
    static std::size_t Find(std::string_view key, std::size_t hint) {
        if (hint < Count && SameKey(kKeys[hint], key)) return hint;
        for (std::size_t i = 0; i < Count; ++i) {
            if (SameKey(kKeys[i], key)) return i;
        }
        return Count;
    }
    // Wire keys are short: a byte loop beats a library call.
    static bool SameKey(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) return false;
        }
        return true;
    }

    // The encoded keys back to back, then kPaddedRaw bytes of padding.
    std::vector<std::uint8_t> keyBytes_;
    std::array<std::uint32_t, Count + 1> keyOffsets_{};
};

// Codec of a record of class kind: null is written as nil and nil reads back as null.
template <class R>
class ClassRecordFormatter : public IMessagePackFormatter<Ref<R>> {
public:
    void Serialize(MessagePackWriter& writer, const Ref<R>& value) const override {
        if (!value) return writer.WriteNil();
        codec_.Write(writer, *value);
    }
    Ref<R> Deserialize(const msgpack::object& value) const override {
        if (MessagePackReader::IsNil(value)) return nullptr;
        MessagePackReader::ReadMap(value);
        auto record = std::make_shared<R>();
        codec_.Read(value, *record);
        return record;
    }

private:
    RecordCodec<R> codec_;
};

// Codec of a value record: always a map; nil in its place fails.
template <class R>
class ValueRecordFormatter : public IMessagePackFormatter<R> {
public:
    void Serialize(MessagePackWriter& writer, const R& value) const override {
        codec_.Write(writer, value);
    }
    R Deserialize(const msgpack::object& value) const override {
        if (MessagePackReader::IsNil(value)) {
            throw MessagePackSerializationException("typecode is null, struct not supported");
        }
        R record{};
        codec_.Read(value, record);
        return record;
    }

private:
    RecordCodec<R> codec_;
};

template <class R>
using RecordFormatterFor =
    std::conditional_t<ValueRecord<R>, ValueRecordFormatter<R>, ClassRecordFormatter<R>>;

}  // namespace Vantrix::V0::Wire
