#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "sdk/wire/RecordMacros.h"

// The text forms of property records. Every number is written in the invariant form (digits,
// '.' as the decimal point, no grouping) whatever the process locale: nothing here consults a
// locale. Floats are written with the fewest digits that read back to the same value of their
// width ("2.5", "-3", "9.8", "1E-06").
namespace Quillbex::RecordText {

std::string Number(float value);
std::string Number(double value);

template <std::integral T>
requires(!std::same_as<T, bool>) std::string Number(T value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// "True" or "False".
inline std::string Flag(bool value) { return value ? "True" : "False"; }

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

// The text of one value as record text forms show it: numbers as above, booleans as "True" or
// "False", an absent text or record as nothing, an enumeration by its member name (or number),
// a record by its own text form.
template <class T>
std::string Of(const T& value) {
    if constexpr (std::same_as<T, bool>) {
        return Flag(value);
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Number(value);
    } else if constexpr (std::is_enum_v<T>) {
        return ToString(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (HasToString<T>) {
        return value.ToString();
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value ? Of(*value) : std::string();
    } else {
        static_assert(
            requires {
                static_cast<bool>(value);
                *value;
            },
            "no text form for the type");
        return value ? Of(*value) : std::string();
    }
}

// pattern with each "{n}" replaced by the text of argument n.
std::string Substitute(std::string_view pattern, const std::string* args, std::size_t count);

template <class... A>
std::string Format(std::string_view pattern, const A&... args) {
    const std::array<std::string, sizeof...(A)> texts{Of(args)...};
    return Substitute(pattern, texts.data(), texts.size());
}

// The texts of the elements of a list joined by ", "; nothing for an absent or empty list.
template <class L>
std::string Join(const L& list) {
    std::string text;
    if (!list) return text;
    bool first = true;
    for (const auto& element : *list) {
        if (!first) text += ", ";
        first = false;
        text += Of(element);
    }
    return text;
}

// The entries of a dictionary, each as "[key, value]", joined by ", "; nothing for an absent
// or empty dictionary.
template <class D>
std::string JoinEntries(const D& dictionary) {
    std::string text;
    if (!dictionary) return text;
    for (const auto& [key, value] : *dictionary) {
        if (!text.empty()) text += ", ";
        text += "[" + Of(key) + ", " + Of(value) + "]";
    }
    return text;
}

}  // namespace Quillbex::RecordText

// After an enumeration, in its namespace: `std::string ToString(E)`, giving the member's name, or
// the number of a value that is no member. KVAR_ENUM_TEXT(FlashMode, Off, Single, Torch)
#define KVAR_ENUM_TEXT(E, ...)                                                                \
    inline std::string ToString(E value) {                                                    \
        static constexpr std::pair<E, std::string_view> kNames[] = {                          \
            KVAR_PP_EXPAND(KVAR_PP_FOR_EACH(KVAR_PP_ENUM_NAME, E, __VA_ARGS__))};             \
        for (const auto& [member, name] : kNames) {                                           \
            if (member == value) return std::string(name);                                    \
        }                                                                                     \
        return ::Quillbex::RecordText::Number(static_cast<std::underlying_type_t<E>>(value)); \
    }
#define KVAR_PP_ENUM_NAME(E, x) std::pair<E, std::string_view>{E::x, #x},
