#pragma once

#include <type_traits>

#include "sdk/wire/CollectionFormatters.h"
#include "sdk/wire/EnumFormatter.h"
#include "sdk/wire/RecordFormatter.h"
#include "sdk/wire/WireTypes.h"

namespace Vantrix::V0::Wire {

// A record declaration names its codec class with `NameFormatter KvarRecordFormatter(Name*);`
// (KVAR_RECORD_FORMATTER); a record without one gets the generic record codec.
void KvarRecordFormatter() = delete;

template <class R>
concept NamesRecordFormatter = requires {
    KvarRecordFormatter(static_cast<R*>(nullptr));
};

namespace Detail {

template <class R>
struct RecordFormatterOf {
    using type = RecordFormatterFor<R>;
};
template <class R>
requires NamesRecordFormatter<R>
struct RecordFormatterOf<R> {
    using type = decltype(KvarRecordFormatter(static_cast<R*>(nullptr)));
};

template <class T>
struct DefaultFormatter {
    using Key = T;
    using type = void;
};
template <class T>
requires Record<T>
struct DefaultFormatter<T> {
    using Key = WireTypeOf<T>;
    using type = typename RecordFormatterOf<T>::type;
};
template <class T>
requires std::is_enum_v<T>
struct DefaultFormatter<T> {
    using Key = T;
    using type = EnumFormatter<T>;
};
template <class E>
struct DefaultFormatter<List<E>> {
    using Key = List<E>;
    using type = ListFormatter<E>;
};
template <class K, class V>
struct DefaultFormatter<Dict<K, V>> {
    using Key = Dict<K, V>;
    using type = DictionaryFormatter<K, V>;
};

}  // namespace Detail

// The type under which a lookup-table entry for T is found (a class record's reference) and
// the codec the entry creates.
template <class T>
using TableKeyOf = typename Detail::DefaultFormatter<T>::Key;
template <class T>
using DefaultFormatterOf = typename Detail::DefaultFormatter<T>::type;

}  // namespace Vantrix::V0::Wire
