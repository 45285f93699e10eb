#pragma once

#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/DeviceMath.h"

namespace kvar::device {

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

// Read-only cursor on one value of a parsed JSON document that knows its path, so that every
// check can name the field it refuses. All accessors throw JsonFieldError on a missing, mistyped
// or out-of-range value. The document must outlive the reader.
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
    Vec3 Vector3() const;

    // Member shorthands with a default for an absent key.
    double NumberOr(std::string_view key, double fallback) const;
    std::string StringOr(std::string_view key, std::string fallback) const;
    bool BoolOr(std::string_view key, bool fallback) const;

    [[noreturn]] void Fail(const std::string& reason) const;

private:
    const nlohmann::json* value_;
    std::string path_;
};

}  // namespace kvar::device
