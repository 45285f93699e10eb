#pragma once

#include <cstddef>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "sdk/wire/DefaultFormatter.h"
#include "sdk/wire/FormatterCache.h"
#include "sdk/wire/FormatterOf.h"

namespace Vantrix::V0::Wire {

// A module's lookup table: a fixed map from type to case number, whose case selects the codec
// to create on the type's first use. Filled once, in the owning resolver's constructor, and
// only read afterwards (from any thread).
//
//   table.Add<ImageProperty>();        // a record (found under Ref<ImageProperty>)
//   table.Add<YCbCrEncoding>();        // an enumeration
//   table.Add<List<Text>>();           // a collection
class FormatterTable {
public:
    explicit FormatterTable(std::size_t capacity) {
        cases_.reserve(capacity);
        factories_.reserve(capacity);
    }

    template <class T>
    void Add() {
        using Formatter = DefaultFormatterOf<T>;
        static_assert(!std::is_void_v<Formatter>,
                      "a table entry is a record, an enumeration, a List<> or a Dict<>");
        AddFormatter<TableKeyOf<T>, Formatter>();
    }

    // An entry with a codec of the caller's choice for the type Key.
    template <class Key, class Formatter>
    void AddFormatter() {
        static_assert(std::is_base_of_v<IMessagePackFormatter<Key>, Formatter>,
                      "the codec does not encode the entry's type (a derived record needs its "
                      "own KVAR_RECORD_FORMATTER)");
        if (cases_.emplace(typeid(Key), factories_.size()).second) {
            factories_.push_back(&MakeFormatter<Formatter>);
        }
    }

    std::size_t Size() const { return factories_.size(); }
    bool Contains(std::type_index type) const { return cases_.contains(type); }

    // The codec of the type, created on first request; null when the type has no entry.
    const IFormatterBase* GetFormatter(std::type_index type) const {
        auto it = cases_.find(type);
        if (it == cases_.end()) return nullptr;
        return created_.GetOrCreate(type, factories_[it->second]);
    }

private:
    std::unordered_map<std::type_index, std::size_t> cases_;
    std::vector<FormatterFactory> factories_;
    FormatterCache created_;
};

}  // namespace Vantrix::V0::Wire
