#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "sdk/wire/RecordFormatter.h"

namespace Vantrix::V0::Wire {

namespace Detail {

// The index of the member of From whose wire key is key, or the member count when none is.
template <class From>
constexpr std::size_t MemberIndexOf(std::string_view key) {
    constexpr auto members = From::WireMembers();
    constexpr std::size_t count = std::tuple_size_v<decltype(members)>;
    std::size_t found = count;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((found == count && std::get<I>(members).key == key ? (found = I, 0) : 0), ...);
    }
    (std::make_index_sequence<count>{});
    return found;
}

}  // namespace Detail

// Copies every wire member of to from the member of from with the same wire key, converting
// its value (a nested value record through its conversion); members of to without a namesake
// in from keep their values. For records of two modules that carry the same fields.
template <class From, class To>
void CopyWireMembers(const From& from, To& to) {
    using FromMembers = decltype(From::WireMembers());
    using ToMembers = decltype(To::WireMembers());
    [&]<std::size_t... J>(std::index_sequence<J...>) {
        (
            [&] {
                constexpr auto target = std::get<J>(To::WireMembers());
                constexpr std::size_t I = Detail::MemberIndexOf<From>(target.key);
                if constexpr (I < std::tuple_size_v<FromMembers>) {
                    using Member = typename decltype(target)::Member;
                    constexpr auto source = std::get<I>(From::WireMembers());
                    to.*(target.member) = static_cast<Member>(from.*(source.member));
                }
            }(),
            ...);
    }
    (std::make_index_sequence<std::tuple_size_v<ToMembers>>{});
}

}  // namespace Vantrix::V0::Wire
