/*
 * Reads typed values out of a parsed JSON document and throws a JsonFieldError naming the dotted
 * path of the field at fault. A reader pairs a value with its path; stepping into a key or an
 * index gives a new reader with a longer path, so the error of a nested read needs no help from
 * its caller. Typed reads check the kind of the value before taking it, then its range or length.
 * Nothing is copied on the way down, so the document must outlive its readers.
 */
#include "engine/core/JsonReader.h"

#include <cmath>

namespace Engine {

namespace {

// Worded to follow "must be ..., not ". The default case covers the signed, unsigned and floating
// kinds of number.
const char* KindName(const nlohmann::json& v) {
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a string";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::binary:
            return "binary data";
        case nlohmann::json::value_t::discarded:
            return "nothing";
        default:
            return "a number";
    }
}

// std::to_string writes six decimals: 0.500000 is cut to "0.5", and 10.000000 to "10." and then
// "10". The point ends the stripping, so the zero of 10 survives.
std::string Fmt(double v) {
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

// The base class is initialized before the members, so the message is built before field and
// reason are moved from.
JsonFieldError::JsonFieldError(std::string field, std::string reason)
    : std::runtime_error((field.empty() ? std::string("(document)") : field) + ": " + reason),
      field_(std::move(field)),
      reason_(std::move(reason)) {}

// Keeps a pointer, not a copy: the value must not be destroyed or moved while this reader or one
// made from it is in use.
JsonReader::JsonReader(const nlohmann::json& value, std::string path)
    : value_(&value), path_(std::move(path)) {}

// Never returns. Callers rely on that: Unsigned() and OneOf() end in a call to it with no return
// after.
void JsonReader::Fail(const std::string& reason) const { throw JsonFieldError(path_, reason); }

void JsonReader::ExpectObject(std::initializer_list<std::string_view> allowed) const {
    if (!value_->is_object()) Fail(std::string("must be an object, not ") + KindName(*value_));
    for (const auto& item : value_->items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || item.key() == a;
        if (!known) {
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            // A reader for the stray value is made only to blame its own path: in "room", a key
            // "mni" is reported as "room.mni: unknown field (...)".
            JsonReader(item.value(), path_.empty() ? item.key() : path_ + "." + item.key())
                .Fail("unknown field (expected one of: " + list + ")");
        }
    }
}

// False for a value that is not an object, so optional reads on such a value give their fallback
// without an error. ExpectObject() is what refuses it.
bool JsonReader::Has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

JsonReader JsonReader::Field(std::string_view key) const {
    const std::string sub = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    if (!value_->is_object()) Fail(std::string("must be an object, not ") + KindName(*value_));
    auto it = value_->find(key);
    // Thrown with the path of the absent field, while Fail() would name the object that lacks it.
    if (it == value_->end()) throw JsonFieldError(sub, "is required");
    return JsonReader(*it, sub);
}

// Only an absent key gives nullopt. A key set to null is present, and its typed read then fails on
// the kind.
std::optional<JsonReader> JsonReader::Optional(std::string_view key) const {
    if (!Has(key)) return std::nullopt;
    return Field(key);
}

size_t JsonReader::ArraySize(size_t minSize, size_t maxSize) const {
    if (!value_->is_array()) Fail(std::string("must be an array, not ") + KindName(*value_));
    const size_t n = value_->size();
    if (n < minSize) Fail("must have at least " + std::to_string(minSize) + " entries");
    if (n > maxSize) Fail("must have at most " + std::to_string(maxSize) + " entries");
    return n;
}

JsonReader JsonReader::Element(size_t index) const {
    // Called for its check that this is an array; the size is not used.
    ArraySize();
    // Needed before the access below, since nlohmann's operator[] on a const array does not check
    // the index.
    if (index >= value_->size()) Fail("has no entry " + std::to_string(index));
    return JsonReader((*value_)[index], path_ + "[" + std::to_string(index) + "]");
}

double JsonReader::Number() const {
    if (!value_->is_number()) Fail(std::string("must be a number, not ") + KindName(*value_));
    // Integers are accepted too, but above 2^53 a double cannot hold each of them exactly;
    // Integer() and Unsigned() keep them exact.
    const double v = value_->get<double>();
    // JsonDocument already refuses numbers that overflow, but a json value built in code can still
    // hold an infinity or NaN.
    if (!std::isfinite(v)) Fail("must be a finite number");
    return v;
}

double JsonReader::NumberIn(double lo, double hi) const {
    const double v = Number();
    // Both bounds are allowed values.
    if (v < lo || v > hi)
        Fail("must be between " + Fmt(lo) + " and " + Fmt(hi) + ", not " + Fmt(v));
    return v;
}

double JsonReader::Positive() const {
    const double v = Number();
    if (!(v > 0)) Fail("must be greater than 0, not " + Fmt(v));
    return v;
}

int64_t JsonReader::Integer(int64_t lo, int64_t hi) const {
    // Goes by how the number is stored, so 3.0 is refused as fractional, unlike in
    // CheckedNumber<int>, which takes it.
    if (!value_->is_number_integer()) {
        Fail(std::string("must be an integer, not ") +
             (value_->is_number() ? "a fractional number" : KindName(*value_)));
    }
    int64_t v;
    if (value_->is_number_unsigned()) {
        const uint64_t u = value_->get<uint64_t>();
        // Must come before the cast: 18446744073709551615 would turn into -1 and could then pass
        // the range check.
        if (u > static_cast<uint64_t>(INT64_MAX)) Fail("is too large");
        v = static_cast<int64_t>(u);
    } else {
        v = value_->get<int64_t>();
    }
    if (v < lo || v > hi) {
        Fail("must be between " + std::to_string(lo) + " and " + std::to_string(hi) + ", not " +
             std::to_string(v));
    }
    return v;
}

uint64_t JsonReader::Unsigned() const {
    // The parser stores integers without a minus sign as unsigned, so a signed integer from parsed
    // text is negative. The unsigned test has to come first because is_number_integer() is true
    // for both.
    if (value_->is_number_unsigned()) return value_->get<uint64_t>();
    if (value_->is_number_integer()) Fail("must not be negative");
    Fail(std::string("must be a non-negative integer, not ") + KindName(*value_));
}

bool JsonReader::Bool() const {
    if (!value_->is_boolean()) Fail(std::string("must be true or false, not ") + KindName(*value_));
    return value_->get<bool>();
}

std::string JsonReader::String(size_t maxLength) const {
    if (!value_->is_string()) Fail(std::string("must be a string, not ") + KindName(*value_));
    std::string s = value_->get<std::string>();
    if (s.size() > maxLength) Fail("is longer than " + std::to_string(maxLength) + " characters");
    return s;
}

// Matches exactly, including case. The quoted list grows as choices are ruled out, so it is
// complete when the loop ends without a match: must be one of "a", "b", not "c".
std::string JsonReader::OneOf(std::initializer_list<std::string_view> choices) const {
    const std::string s = String();
    std::string list;
    for (std::string_view c : choices) {
        if (s == c) return s;
        list += (list.empty() ? "\"" : ", \"") + std::string(c) + "\"";
    }
    Fail("must be one of " + list + ", not \"" + s + "\"");
}

std::vector<double> JsonReader::Numbers(size_t count) const {
    if (!value_->is_array() || value_->size() != count) {
        Fail("must be an array of " + std::to_string(count) + " numbers");
    }
    std::vector<double> out;
    // Reading through Element() makes an error name the entry, such as "min[2]", and not the whole
    // array.
    for (size_t i = 0; i < count; ++i) out.push_back(Element(i).Number());
    return out;
}

// The fallback, here and in the two methods below, stands in for an absent key only; a present
// value of the wrong kind still throws.
double JsonReader::NumberOr(std::string_view key, double fallback) const {
    auto f = Optional(key);
    return f ? f->Number() : fallback;
}

std::string JsonReader::StringOr(std::string_view key, std::string fallback) const {
    auto f = Optional(key);
    return f ? f->String() : fallback;
}

bool JsonReader::BoolOr(std::string_view key, bool fallback) const {
    auto f = Optional(key);
    return f ? f->Bool() : fallback;
}

}  // namespace Engine
