#pragma once

#include <string_view>

namespace Vantrix::V0::Wire {

// One wire member of a record: the field and its wire key. A record lists them, in wire
// order, from `static constexpr auto WireMembers()` (see RecordMacros.h).
template <class C, class M>
struct WireField {
    using Class = C;
    using Member = M;
    M C::*member;
    std::string_view key;
};

template <class C, class M>
constexpr WireField<C, M> Field(M C::*member, std::string_view key) {
    return {member, key};
}

}  // namespace Vantrix::V0::Wire
