#pragma once

#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "sdk/wire/DefaultFormatter.h"
#include "sdk/wire/RecordFormatter.h"
#include "sdk/wire/WireField.h"
#include "sdk/wire/WireTypes.h"

// Declaring a property record once: its members in wire order, each as
//   (type, field, "wire_key", constructor default)
// or (type, field, "wire_key") for a default of the type's zero value. A type with a comma in it
// goes in parentheses: ((Dict<int64_t, Text>), Presets, "presets", std::in_place). The default
// is a brace initialiser: std::in_place makes an empty list or dictionary, "" an empty text,
// std::make_shared<T>() a new nested record. See sdk/wire/README.md.
//
//   KVAR_NESTED_RECORD(Name, (members...), extra class body...)  a record of class kind
//   KVAR_VALUE_RECORD(Name, (members...), extra struct body...)  a value record (never null)
//   KVAR_PROPERTY(Name, "ConstKey", (members...), extra body...) a keyed property
//                                                                (sdk/quillbex/PropertyRecord.h)
// Each of them also declares the codec class NameFormatter. For hand-written classes (a record
// that derives from another, one whose wire members are inherited fields) the building blocks
// are KVAR_RECORD_FIELDS, KVAR_WIRE_TABLE and KVAR_RECORD_FORMATTER.

#define KVAR_PP_EXPAND(...) __VA_ARGS__
#define KVAR_PP_UNPAREN(...) __VA_ARGS__
#define KVAR_PP_CAT(a, b) KVAR_PP_CAT_I(a, b)
#define KVAR_PP_CAT_I(a, b) a##b
#define KVAR_PP_NARG(...)                                                                       \
    KVAR_PP_NARG_I(__VA_ARGS__, 32, 31, 30, 29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 19, 18, 17, \
                   16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, )
#define KVAR_PP_NARG_I(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, \
                       _18, _19, _20, _21, _22, _23, _24, _25, _26, _27, _28, _29, _30, _31, _32,  \
                       n, ...)                                                                     \
    n

// m(d, x) for every x of the list.
#define KVAR_PP_FOR_EACH(m, d, ...) \
    KVAR_PP_CAT(KVAR_PP_FE_, KVAR_PP_NARG(__VA_ARGS__))(m, d, __VA_ARGS__)
#define KVAR_PP_FE_1(m, d, x) m(d, x)
#define KVAR_PP_FE_2(m, d, x, ...) m(d, x) KVAR_PP_FE_1(m, d, __VA_ARGS__)
#define KVAR_PP_FE_3(m, d, x, ...) m(d, x) KVAR_PP_FE_2(m, d, __VA_ARGS__)
#define KVAR_PP_FE_4(m, d, x, ...) m(d, x) KVAR_PP_FE_3(m, d, __VA_ARGS__)
#define KVAR_PP_FE_5(m, d, x, ...) m(d, x) KVAR_PP_FE_4(m, d, __VA_ARGS__)
#define KVAR_PP_FE_6(m, d, x, ...) m(d, x) KVAR_PP_FE_5(m, d, __VA_ARGS__)
#define KVAR_PP_FE_7(m, d, x, ...) m(d, x) KVAR_PP_FE_6(m, d, __VA_ARGS__)
#define KVAR_PP_FE_8(m, d, x, ...) m(d, x) KVAR_PP_FE_7(m, d, __VA_ARGS__)
#define KVAR_PP_FE_9(m, d, x, ...) m(d, x) KVAR_PP_FE_8(m, d, __VA_ARGS__)
#define KVAR_PP_FE_10(m, d, x, ...) m(d, x) KVAR_PP_FE_9(m, d, __VA_ARGS__)
#define KVAR_PP_FE_11(m, d, x, ...) m(d, x) KVAR_PP_FE_10(m, d, __VA_ARGS__)
#define KVAR_PP_FE_12(m, d, x, ...) m(d, x) KVAR_PP_FE_11(m, d, __VA_ARGS__)
#define KVAR_PP_FE_13(m, d, x, ...) m(d, x) KVAR_PP_FE_12(m, d, __VA_ARGS__)
#define KVAR_PP_FE_14(m, d, x, ...) m(d, x) KVAR_PP_FE_13(m, d, __VA_ARGS__)
#define KVAR_PP_FE_15(m, d, x, ...) m(d, x) KVAR_PP_FE_14(m, d, __VA_ARGS__)
#define KVAR_PP_FE_16(m, d, x, ...) m(d, x) KVAR_PP_FE_15(m, d, __VA_ARGS__)
#define KVAR_PP_FE_17(m, d, x, ...) m(d, x) KVAR_PP_FE_16(m, d, __VA_ARGS__)
#define KVAR_PP_FE_18(m, d, x, ...) m(d, x) KVAR_PP_FE_17(m, d, __VA_ARGS__)
#define KVAR_PP_FE_19(m, d, x, ...) m(d, x) KVAR_PP_FE_18(m, d, __VA_ARGS__)
#define KVAR_PP_FE_20(m, d, x, ...) m(d, x) KVAR_PP_FE_19(m, d, __VA_ARGS__)
#define KVAR_PP_FE_21(m, d, x, ...) m(d, x) KVAR_PP_FE_20(m, d, __VA_ARGS__)
#define KVAR_PP_FE_22(m, d, x, ...) m(d, x) KVAR_PP_FE_21(m, d, __VA_ARGS__)
#define KVAR_PP_FE_23(m, d, x, ...) m(d, x) KVAR_PP_FE_22(m, d, __VA_ARGS__)
#define KVAR_PP_FE_24(m, d, x, ...) m(d, x) KVAR_PP_FE_23(m, d, __VA_ARGS__)
#define KVAR_PP_FE_25(m, d, x, ...) m(d, x) KVAR_PP_FE_24(m, d, __VA_ARGS__)
#define KVAR_PP_FE_26(m, d, x, ...) m(d, x) KVAR_PP_FE_25(m, d, __VA_ARGS__)
#define KVAR_PP_FE_27(m, d, x, ...) m(d, x) KVAR_PP_FE_26(m, d, __VA_ARGS__)
#define KVAR_PP_FE_28(m, d, x, ...) m(d, x) KVAR_PP_FE_27(m, d, __VA_ARGS__)
#define KVAR_PP_FE_29(m, d, x, ...) m(d, x) KVAR_PP_FE_28(m, d, __VA_ARGS__)
#define KVAR_PP_FE_30(m, d, x, ...) m(d, x) KVAR_PP_FE_29(m, d, __VA_ARGS__)
#define KVAR_PP_FE_31(m, d, x, ...) m(d, x) KVAR_PP_FE_30(m, d, __VA_ARGS__)
#define KVAR_PP_FE_32(m, d, x, ...) m(d, x) KVAR_PP_FE_31(m, d, __VA_ARGS__)

// A type, with the parentheses around it removed when it has them.
#define KVAR_PP_TYPE(x) KVAR_PP_TYPE_ESC(KVAR_PP_TYPE_ISH x)
#define KVAR_PP_TYPE_ISH(...) KVAR_PP_TYPE_ISH __VA_ARGS__
#define KVAR_PP_TYPE_ESC(...) KVAR_PP_TYPE_ESC_I(__VA_ARGS__)
#define KVAR_PP_TYPE_ESC_I(...) KVAR_PP_TYPE_VAN##__VA_ARGS__
#define KVAR_PP_TYPE_VANKVAR_PP_TYPE_ISH

#define KVAR_PP_FIELD_DECL(Self, x) KVAR_PP_FIELD_DECL_I(KVAR_PP_UNPAREN x)
#define KVAR_PP_FIELD_DECL_I(...) KVAR_PP_FIELD_DECL_II(__VA_ARGS__)
#define KVAR_PP_FIELD_DECL_II(type, name, key, ...) KVAR_PP_TYPE(type) name{__VA_ARGS__};

#define KVAR_PP_FIELD_ENTRY(Self, x) KVAR_PP_FIELD_ENTRY_I(Self, KVAR_PP_UNPAREN x)
#define KVAR_PP_FIELD_ENTRY_I(...) KVAR_PP_FIELD_ENTRY_II(__VA_ARGS__)
#define KVAR_PP_FIELD_ENTRY_II(Self, type, name, key, ...) \
    ::Vantrix::V0::Wire::Field(&Self::name, key),

#define KVAR_PP_TABLE_ENTRY(Self, x) KVAR_PP_TABLE_ENTRY_I(Self, KVAR_PP_UNPAREN x)
#define KVAR_PP_TABLE_ENTRY_I(...) KVAR_PP_TABLE_ENTRY_II(__VA_ARGS__)
#define KVAR_PP_TABLE_ENTRY_II(Self, name, key) ::Vantrix::V0::Wire::Field(&Self::name, key),

// Inside a class body: declares the fields with their defaults and the member table.
#define KVAR_RECORD_FIELDS(Name, members)                                                          \
    KVAR_PP_EXPAND(KVAR_PP_FOR_EACH(KVAR_PP_FIELD_DECL, Name, KVAR_PP_UNPAREN members))            \
    static constexpr auto WireMembers() {                                                          \
        return std::tuple{                                                                         \
            KVAR_PP_EXPAND(KVAR_PP_FOR_EACH(KVAR_PP_FIELD_ENTRY, Name, KVAR_PP_UNPAREN members))}; \
    }

// Inside a class body: the member table over fields that exist already (inherited ones
// included), each as (field, "wire_key"), in wire order.
#define KVAR_WIRE_TABLE(Name, ...)                                                     \
    static constexpr auto WireMembers() {                                              \
        return std::tuple{                                                             \
            KVAR_PP_EXPAND(KVAR_PP_FOR_EACH(KVAR_PP_TABLE_ENTRY, Name, __VA_ARGS__))}; \
    }

// After the class, in its namespace: the codec class NameFormatter, which the module's lookup
// table creates for the record.
#define KVAR_RECORD_FORMATTER(Name)                                                        \
    class Name##Formatter final : public ::Vantrix::V0::Wire::RecordFormatterFor<Name> {}; \
    Name##Formatter KvarRecordFormatter(Name*)

// A record of class kind without a key (nested parameters); travels as a map, or nil when null.
#define KVAR_NESTED_RECORD(Name, members, ...) \
    class Name {                               \
    public:                                    \
        KVAR_RECORD_FIELDS(Name, members)      \
        __VA_ARGS__                            \
    };                                         \
    KVAR_RECORD_FORMATTER(Name)

// A value record: a plain struct that is never null; nil in its place fails the decode.
#define KVAR_VALUE_RECORD(Name, members, ...)       \
    struct Name {                                   \
        static constexpr bool IsValueRecord = true; \
        KVAR_RECORD_FIELDS(Name, members)           \
        __VA_ARGS__                                 \
    };                                              \
    KVAR_RECORD_FORMATTER(Name)

// After a type, in its namespace: the type names its own codec, so the serializer's
// attribute resolver serves it without any lookup table (tests, tools).
#define KVAR_SELF_FORMATTED(Type, Formatter) \
    KVAR_PP_TYPE(Formatter) KvarSelfFormatter(KVAR_PP_TYPE(Type)*)
