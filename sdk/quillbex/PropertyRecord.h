#pragma once

#include <string_view>

#include "sdk/wire/RecordMacros.h"
#include "sdk/quillbex/IBaseProperty.h"

// A keyed property record of class kind (see sdk/wire/RecordMacros.h for the member list):
//
//   KVAR_PROPERTY(FrameRateProperty, "frame_rate_property",
//       ((std::int32_t, Num, "num", 0),
//        (std::int32_t, Denom, "denom", 0)),
//       std::string ToString() const;)
//
// declares the class (implementing Quillbex::IBaseProperty, `ConstKey` and `Key()`), its
// fields with their constructor defaults, its member table, the extra body given last, and the
// codec class FrameRatePropertyFormatter. The record's module lists it in its lookup table.
#define KVAR_PROPERTY(Name, key, members, ...)                     \
    class Name : public ::Quillbex::IBaseProperty {                \
    public:                                                        \
        static constexpr std::string_view ConstKey = key;          \
        std::string_view Key() const override { return ConstKey; } \
        KVAR_RECORD_FIELDS(Name, members)                          \
        __VA_ARGS__                                                \
    };                                                             \
    KVAR_RECORD_FORMATTER(Name)
