#pragma once

#include <cstddef>

#include "sdk/wire/FormatterTable.h"

namespace Vantrix::V0::Wire {

// The entries of one module's lookup table, in table order: records, enumerations and
// collections, each as FormatterTable::Add takes it. A module declares its list once beside
// its records; its resolver fills its table from it, and tests walk the same list.
template <class... T>
struct LookupTable {
    static constexpr std::size_t Size = sizeof...(T);
};

template <class... T>
void AddEntries(FormatterTable& table, LookupTable<T...>) {
    (table.Add<T>(), ...);
}

}  // namespace Vantrix::V0::Wire
