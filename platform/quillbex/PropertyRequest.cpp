/*
 * Looks up entries of a decoded MessagePack map by string key and converts them to C++ types. The
 * accessors go through Find, turn its null into nullopt so that callers can choose a default, and
 * report a wrong kind through Wrong, which throws. Nil counts as absent in Text and IntList, while
 * Int, Float and Bool refuse it.
 */
#include "platform/quillbex/PropertyRequest.h"

#include "platform/quillbex/FrameworkError.h"

namespace Platform::Quillbex {

namespace {

[[noreturn]] void Wrong(std::string_view key, const char* expected) {
    throw FrameworkError(QUILLBEX_CAUSE_INVALID_ARGUMENT,
                         "\"" + std::string(key) + "\" must be " + expected);
}

std::optional<std::int64_t> AsInt(std::string_view key, const msgpack::object& value) {
    if (value.type == msgpack::type::POSITIVE_INTEGER) {
        // Values above INT64_MAX would turn negative in the cast below.
        if (value.via.u64 > static_cast<std::uint64_t>(INT64_MAX)) Wrong(key, "a 64-bit integer");
        return static_cast<std::int64_t>(value.via.u64);
    }
    if (value.type == msgpack::type::NEGATIVE_INTEGER) return value.via.i64;
    Wrong(key, "an integer");
}

}  // namespace

const msgpack::object* PropertyRequest::Find(std::string_view key) const {
    if (!IsMap()) return nullptr;
    const msgpack::object* found = nullptr;
    for (std::uint32_t i = 0; i < value_.via.map.size; ++i) {
        const auto& entry = value_.via.map.ptr[i];
        // The kind is tested before via.str is read, because via is a union.
        if (entry.key.type == msgpack::type::STR &&
            std::string_view(entry.key.via.str.ptr, entry.key.via.str.size) == key) {
            // The loop goes on after a match, so of two equal keys the later one wins.
            found = &entry.val;
        }
    }
    return found;
}

std::optional<std::int64_t> PropertyRequest::Int(std::string_view key) const {
    const msgpack::object* value = Find(key);
    if (!value) return std::nullopt;
    return AsInt(key, *value);
}

std::optional<double> PropertyRequest::Float(std::string_view key) const {
    const msgpack::object* value = Find(key);
    if (!value) return std::nullopt;
    switch (value->type) {
        case msgpack::type::FLOAT32:
        case msgpack::type::FLOAT64:
            // msgpack keeps both float widths as a double in f64.
            return value->via.f64;
        case msgpack::type::POSITIVE_INTEGER:
            // Whole numbers are accepted too, so a threshold sent as integer 10 reads as 10.0.
            return static_cast<double>(value->via.u64);
        case msgpack::type::NEGATIVE_INTEGER:
            return static_cast<double>(value->via.i64);
        default:
            Wrong(key, "a number");
    }
}

std::optional<bool> PropertyRequest::Bool(std::string_view key) const {
    const msgpack::object* value = Find(key);
    if (!value) return std::nullopt;
    if (value->type != msgpack::type::BOOLEAN) Wrong(key, "a boolean");
    return value->via.boolean;
}

std::optional<std::string> PropertyRequest::Text(std::string_view key) const {
    const msgpack::object* value = Find(key);
    if (!value || value->type == msgpack::type::NIL) return std::nullopt;
    if (value->type != msgpack::type::STR) Wrong(key, "a string");
    // The length is passed because MessagePack text has no terminator.
    return std::string(value->via.str.ptr, value->via.str.size);
}

std::optional<std::vector<std::int64_t>> PropertyRequest::IntList(std::string_view key) const {
    const msgpack::object* value = Find(key);
    if (!value || value->type == msgpack::type::NIL) return std::nullopt;
    if (value->type != msgpack::type::ARRAY) Wrong(key, "an array of integers");
    std::vector<std::int64_t> out;
    for (std::uint32_t i = 0; i < value->via.array.size; ++i) {
        // AsInt either returns a value or throws, so the dereference never meets an empty
        // optional.
        out.push_back(*AsInt(key, value->via.array.ptr[i]));
    }
    return out;
}

}  // namespace Platform::Quillbex
