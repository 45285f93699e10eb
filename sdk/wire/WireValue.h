#pragma once

#include "sdk/wire/BuiltinFormatters.h"
#include "sdk/wire/FormatterOf.h"

// How codecs write and read one member or element: numbers and booleans directly by their
// own form, every other kind (texts, byte arrays, enumerations, collections, nested records)
// through the codec that the installed resolver chain has for its type.
namespace Vantrix::V0::Wire {

template <class T>
inline void WriteValue(MessagePackWriter& writer, const T& value) {
    if constexpr (IsPrimitive<T>) {
        WritePrimitive<T>(writer, value);
    } else {
        FormatterOf<T>().Serialize(writer, value);
    }
}

template <class T>
inline T ReadValue(const msgpack::object& value) {
    if constexpr (IsPrimitive<T>) {
        return ReadPrimitive<T>(value);
    } else {
        return FormatterOf<T>().Deserialize(value);
    }
}

}  // namespace Vantrix::V0::Wire
