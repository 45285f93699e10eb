#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

// Thrown by JsonReader: `field` is the dotted path of the offending value ("people[0].track[2].t",
// empty for the document itself), `reason` says what is wrong with it.
class JsonFieldError : public std::runtime_error {
public:
    JsonFieldError(std::string field, std::string reason);
    const std::string& Field() const { return field_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string field_, reason_;
};

// Read-only cursor on one value of a parsed JSON document (JsonDocument::Parse) that knows its
// path, so that every check can name the field it refuses. All accessors throw JsonFieldError on a
// missing, mistyped or out-of-range value. The document must outlive the reader.
class JsonReader {
public:
    JsonReader(const nlohmann::json& value, std::string path);

    const std::string& Path() const { return path_; }
    const nlohmann::json& Raw() const { return *value_; }

    // Objects.
    bool IsObject() const { return value_->is_object(); }
    // Requires an object whose keys are all in `allowed`.
    void ExpectObject(std::initializer_list<std::string_view> allowed) const;
    bool Has(std::string_view key) const;
    JsonReader Field(std::string_view key) const;  // required member
    std::optional<JsonReader> Optional(std::string_view key) const;

    // Arrays.
    bool IsArray() const { return value_->is_array(); }
    size_t ArraySize(size_t minSize = 0, size_t maxSize = SIZE_MAX) const;
    JsonReader Element(size_t index) const;

    // Scalars.
    bool IsString() const { return value_->is_string(); }
    double Number() const;  // any finite number
    double NumberIn(double lo, double hi) const;
    double Positive() const;
    int64_t Integer(int64_t lo = INT64_MIN, int64_t hi = INT64_MAX) const;
    uint64_t Unsigned() const;
    bool Bool() const;
    std::string String(size_t maxLength = 4096) const;
    std::string OneOf(std::initializer_list<std::string_view> choices) const;
    // A fixed-size array of finite numbers.
    std::vector<double> Numbers(size_t count) const;

    // Member shorthands with a default for an absent key.
    double NumberOr(std::string_view key, double fallback) const;
    std::string StringOr(std::string_view key, std::string fallback) const;
    bool BoolOr(std::string_view key, bool fallback) const;

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    const nlohmann::json* value_;
    std::string path_;
};

// The JSON number `value` as a T (an arithmetic type other than bool), for code that maps
// JSON onto typed members (scene fields): a value T cannot hold, which a plain conversion would
// turn into undefined behaviour, throws std::out_of_range ("1e+300 is out of range for a
// float"), a fraction for an integral T and a non-number throw std::invalid_argument.
template <class T>
T CheckedNumber(const nlohmann::json& value) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    using L = std::numeric_limits<T>;
    if (!value.is_number()) throw std::invalid_argument("expected a number");
    const auto outOfRange = [&] { return std::out_of_range(value.dump() + " is out of range"); };
    if constexpr (std::is_floating_point_v<T>) {
        const double v = value.get<double>();
        if (!(std::fabs(v) <= static_cast<double>(L::max()))) throw outOfRange();
        return static_cast<T>(v);
    } else {
        if (value.is_number_float()) {
            const double v = value.get<double>();
            if (v != std::floor(v))
                throw std::invalid_argument("expected a whole number, not " + value.dump());
            // L::max() + 1 is a power of two, so exact as a double.
            if (!(v >= static_cast<double>(L::min()) && v < static_cast<double>(L::max()) + 1.0))
                throw outOfRange();
            return static_cast<T>(v);
        }
        if (value.is_number_unsigned()) {
            const auto v = value.get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(L::max())) throw outOfRange();
            return static_cast<T>(v);
        }
        const auto v = value.get<std::int64_t>();
        if (v < 0 ? (std::is_unsigned_v<T> || v < static_cast<std::int64_t>(L::min()))
                  : static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(L::max()))
            throw outOfRange();
        return static_cast<T>(v);
    }
}

}  // namespace Engine
