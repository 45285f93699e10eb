#pragma once

#include <bit>
#include <cstdint>
#include <msgpack.hpp>
#include <span>
#include <string_view>

namespace Platform::Quillbex {

// Writes a property answer as MessagePack. Floats keep their width (msgpack-cxx would shorten
// integral floats to integers).
class ReplyWriter {
public:
    ReplyWriter() : packer_(buffer_) {}
    ReplyWriter(const ReplyWriter&) = delete;
    ReplyWriter& operator=(const ReplyWriter&) = delete;

    ReplyWriter& Map(std::uint32_t entries) { return packer_.pack_map(entries), *this; }
    ReplyWriter& Array(std::uint32_t elements) { return packer_.pack_array(elements), *this; }
    ReplyWriter& Key(std::string_view key) { return String(key); }
    ReplyWriter& Nil() { return packer_.pack_nil(), *this; }
    ReplyWriter& Bool(bool value) {
        return (value ? packer_.pack_true() : packer_.pack_false()), *this;
    }
    ReplyWriter& Int(std::int64_t value) { return packer_.pack_int64(value), *this; }
    ReplyWriter& UInt(std::uint64_t value) { return packer_.pack_uint64(value), *this; }
    ReplyWriter& Float32(float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        const char out[5] = {static_cast<char>(0xca), static_cast<char>(bits >> 24),
                             static_cast<char>(bits >> 16), static_cast<char>(bits >> 8),
                             static_cast<char>(bits)};
        buffer_.write(out, sizeof(out));
        return *this;
    }
    ReplyWriter& Float64(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        char out[9] = {static_cast<char>(0xcb)};
        for (int i = 0; i < 8; ++i) out[1 + i] = static_cast<char>(bits >> (56 - 8 * i));
        buffer_.write(out, sizeof(out));
        return *this;
    }
    ReplyWriter& String(std::string_view text) {
        packer_.pack_str(static_cast<std::uint32_t>(text.size()));
        packer_.pack_str_body(text.data(), static_cast<std::uint32_t>(text.size()));
        return *this;
    }
    // A value as it was read (an echo), floats kept at their width.
    ReplyWriter& Object(const msgpack::object& value);

    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(buffer_.data()), buffer_.size()};
    }

private:
    msgpack::sbuffer buffer_{256};
    msgpack::packer<msgpack::sbuffer> packer_;
};

}  // namespace Platform::Quillbex
