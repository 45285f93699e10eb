#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "sdk/wire/RecordFormatter.h"
#include "sdk/wire/WireTypes.h"

// Values of record types with something in every wire member, and member-wise comparison,
// both driven by the records' member tables, so that tests cover every declared record without
// naming its fields.
namespace Vantrix::V0::Testing {

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Wire::Ref<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<Wire::List<T>> : std::true_type {
    using Element = T;
};

template <class T>
struct IsDict : std::false_type {};
template <class K, class V>
struct IsDict<Wire::Dict<K, V>> : std::true_type {
    using Key = K;
    using Value = V;
};

namespace Detail {

// Integers of growing width, so that samples take every integer form that a type holds.
template <class T>
T SampleInteger(int seed) {
    if constexpr (std::is_signed_v<T>) {
        constexpr std::int64_t candidates[] = {
            1, -1, 127, -33, 200, -129, 30000, -30000, 70000, -70000, 5000000000LL, -5000000000LL};
        const std::size_t count = std::size(candidates);
        for (std::size_t k = 0; k < count; ++k) {
            const std::int64_t v = candidates[(static_cast<std::size_t>(seed) + k) % count];
            if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) {
                return static_cast<T>(v);
            }
        }
        return 1;
    } else {
        constexpr std::uint64_t candidates[] = {
            1, 127, 128, 255, 256, 65535, 65536, 4294967295ULL, 4294967296ULL, ~std::uint64_t{0}};
        const std::size_t count = std::size(candidates);
        for (std::size_t k = 0; k < count; ++k) {
            const std::uint64_t v = candidates[(static_cast<std::size_t>(seed) + k) % count];
            if (v <= std::numeric_limits<T>::max()) return static_cast<T>(v);
        }
        return 1;
    }
}

}  // namespace Detail

// A value of T that differs from T's zero value in every wire member (nested ones included);
// seed varies the numbers. Types without a member table (the generic values) are new ones.
template <class T>
T Sample(int seed) {
    if constexpr (std::is_same_v<T, bool>) {
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return Detail::SampleInteger<T>(seed);
    } else if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>((seed % 2 ? -1.25 : 2.5) * (seed + 1));
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        // Past the members too: values that are no member travel as they are.
        return static_cast<T>(sizeof(U) == 1 ? (seed % 2 ? 200 : 1) : (seed % 2 ? -1 : 2));
    } else if constexpr (std::is_same_v<T, Wire::Text>) {
        // Longer than 31 bytes every other time, so both short and long string forms occur.
        return std::string(seed % 2 ? "a text longer than thirty-one bytes " : "text ") +
               std::to_string(seed);
    } else if constexpr (std::is_same_v<T, Wire::Bytes>) {
        return std::vector<std::uint8_t>{1, 2, static_cast<std::uint8_t>(seed)};
    } else if constexpr (IsRef<T>::value) {
        return std::make_shared<typename IsRef<T>::Element>(
            Sample<typename IsRef<T>::Element>(seed));
    } else if constexpr (IsList<T>::value) {
        using E = typename IsList<T>::Element;
        std::vector<E> list{Sample<E>(seed), Sample<E>(seed + 1)};
        if constexpr (IsRef<E>::value) list.push_back(nullptr);  // a null element travels as nil
        return list;
    } else if constexpr (IsDict<T>::value) {
        using K = typename IsDict<T>::Key;
        using V = typename IsDict<T>::Value;
        typename T::value_type dictionary;
        dictionary.InsertOrAssign(Sample<K>(seed), Sample<V>(seed));
        dictionary.InsertOrAssign(Sample<K>(seed + 1), Sample<V>(seed + 1));
        if constexpr (IsRef<V>::value) dictionary.InsertOrAssign(Sample<K>(seed + 2), nullptr);
        return dictionary;
    } else if constexpr (Wire::Record<T>) {
        T record{};
        constexpr auto members = T::WireMembers();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((record.*(std::get<I>(members).member) =
                  Sample<typename std::tuple_element_t<I, decltype(members)>::Member>(
                      seed + static_cast<int>(I) + 1)),
             ...);
        }
        (std::make_index_sequence<std::tuple_size_v<decltype(members)>>{});
        return record;
    } else {
        return T{};
    }
}

// A new T whose wire members are all at the zero value of their type (0, false, null), as a
// map without any of its keys decodes; members off the wire keep their constructor values.
template <class T>
T ZeroMembers() {
    T record{};
    constexpr auto members = T::WireMembers();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((record.*(std::get<I>(members).member) =
              typename std::tuple_element_t<I, decltype(members)>::Member{}),
         ...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(members)>>{});
    return record;
}

// Whether a and b hold equal values in every wire member, nested records and collections
// compared the same way. Types without a member table compare equal.
template <class T>
bool MembersEqual(const T& a, const T& b) {
    if constexpr (IsRef<T>::value) {
        if (!a || !b) return !a && !b;
        return MembersEqual(*a, *b);
    } else if constexpr (IsList<T>::value) {
        if (!a || !b) return !a && !b;
        if (a->size() != b->size()) return false;
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (!MembersEqual<typename IsList<T>::Element>((*a)[i], (*b)[i])) return false;
        }
        return true;
    } else if constexpr (IsDict<T>::value) {
        if (!a || !b) return !a && !b;
        if (a->size() != b->size()) return false;
        for (auto i = a->begin(), j = b->begin(); i != a->end(); ++i, ++j) {
            if (i->first != j->first) return false;
            if (!MembersEqual<typename IsDict<T>::Value>(i->second, j->second)) return false;
        }
        return true;
    } else if constexpr (Wire::Record<T>) {
        constexpr auto members = T::WireMembers();
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (
                MembersEqual(a.*(std::get<I>(members).member), b.*(std::get<I>(members).member)) &&
                ...);
        }
        (std::make_index_sequence<std::tuple_size_v<decltype(members)>>{});
    } else if constexpr (requires { a == b; }) {
        return a == b;
    } else {
        return true;
    }
}

}  // namespace Vantrix::V0::Testing
