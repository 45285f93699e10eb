#pragma once

#include <cstdint>
#include <msgpack.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Quillbex {

// The decoded value of a property request or write, with typed access to map entries. The
// accessors throw FrameworkError (InvalidArgument) naming the entry when a value has the wrong
// kind; an absent entry gives nullopt.
class PropertyRequest {
public:
    explicit PropertyRequest(const msgpack::object& value) : value_(value) {}

    const msgpack::object& Value() const { return value_; }
    bool IsNil() const { return value_.type == msgpack::type::NIL; }
    bool IsMap() const { return value_.type == msgpack::type::MAP; }

    // The entry under key of a map value (the last one when repeated), or null.
    const msgpack::object* Find(std::string_view key) const;
    std::optional<std::int64_t> Int(std::string_view key) const;
    std::optional<double> Float(std::string_view key) const;
    std::optional<bool> Bool(std::string_view key) const;
    // A string entry (nil gives nullopt, like an absent one).
    std::optional<std::string> Text(std::string_view key) const;
    std::optional<std::vector<std::int64_t>> IntList(std::string_view key) const;

private:
    const msgpack::object& value_;
};

}  // namespace Platform::Quillbex
