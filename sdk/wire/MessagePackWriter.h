#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

namespace Vantrix::V0::Wire {

// Appends MessagePack values to a growing byte buffer. Integers, texts, binaries and headers
// take the smallest form that holds them (the forms msgpack-cxx's packer picks); floats always
// keep their declared width (float32 as 0xca, float64 as 0xcb), because a packer would shorten
// integral floats to integers and the wire form of a float member is fixed.
// Each value makes room for its largest form with one check, then stores its bytes.
// One writer per encode; not shared between threads.
class MessagePackWriter {
public:
    MessagePackWriter() { bytes_.resize(256); }
    MessagePackWriter(const MessagePackWriter&) = delete;
    MessagePackWriter& operator=(const MessagePackWriter&) = delete;

    void WriteNil() { *Room(1) = 0xc0, ++size_; }
    void WriteBool(bool value) { *Room(1) = value ? 0xc3 : 0xc2, ++size_; }
    void WriteInt(std::int64_t value) {
        if (value >= 0) return WriteUInt(static_cast<std::uint64_t>(value));
        std::uint8_t* p = Room(9);
        if (value >= -32) {
            p[0] = static_cast<std::uint8_t>(value);
            size_ += 1;
        } else if (value >= -128) {
            p[0] = 0xd0, p[1] = static_cast<std::uint8_t>(value);
            size_ += 2;
        } else if (value >= -32768) {
            size_ += Store(p, 0xd1, static_cast<std::uint16_t>(value));
        } else if (value >= INT32_MIN) {
            size_ += Store(p, 0xd2, static_cast<std::uint32_t>(value));
        } else {
            size_ += Store(p, 0xd3, static_cast<std::uint64_t>(value));
        }
    }
    void WriteUInt(std::uint64_t value) {
        std::uint8_t* p = Room(9);
        if (value < 128) {
            p[0] = static_cast<std::uint8_t>(value);
            size_ += 1;
        } else if (value < 256) {
            p[0] = 0xcc, p[1] = static_cast<std::uint8_t>(value);
            size_ += 2;
        } else if (value < 65536) {
            size_ += Store(p, 0xcd, static_cast<std::uint16_t>(value));
        } else if (value <= UINT32_MAX) {
            size_ += Store(p, 0xce, static_cast<std::uint32_t>(value));
        } else {
            size_ += Store(p, 0xcf, value);
        }
    }
    void WriteFloat32(float value) { size_ += Store(Room(5), 0xca, std::bit_cast<std::uint32_t>(value)); }
    void WriteFloat64(double value) { size_ += Store(Room(9), 0xcb, std::bit_cast<std::uint64_t>(value)); }
    void WriteString(std::string_view text) { WriteSized(text.data(), text.size(), true); }
    void WriteBinary(std::span<const std::uint8_t> bytes) {
        WriteSized(bytes.data(), bytes.size(), false);
    }
    void WriteArrayHeader(std::uint32_t count) { WriteHeader(count, 0x90, 0xdc); }
    void WriteMapHeader(std::uint32_t count) { WriteHeader(count, 0x80, 0xde); }
    // Bytes that are already MessagePack (pre-encoded keys).
    void WriteRaw(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return;
        std::memcpy(Room(size), data, size);
        size_ += size;
    }

    // As WriteRaw, for data that can be read kPaddedRaw bytes past its start whatever its size
    // (a table of pre-encoded keys with padding at its end): a short run is copied in one
    // fixed-size move instead of a call.
    static constexpr std::size_t kPaddedRaw = 32;
    void WriteRawPadded(const std::uint8_t* data, std::size_t size) {
        if (size > kPaddedRaw) return WriteRaw(data, size);
        std::memcpy(Room(kPaddedRaw), data, kPaddedRaw);
        size_ += size;
    }

    std::size_t Size() const { return size_; }
    std::span<const std::uint8_t> Bytes() const { return {bytes_.data(), size_}; }
    // The written bytes; the writer is empty afterwards.
    std::vector<std::uint8_t> TakeBytes() {
        bytes_.resize(size_);
        size_ = 0;
        return std::move(bytes_);
    }

private:
    // Room for `size` more bytes after the written ones; the bytes are counted by the caller.
    [[gnu::always_inline]] std::uint8_t* Room(std::size_t size) {
        if (bytes_.size() - size_ < size) [[unlikely]] Grow(size);
        return bytes_.data() + size_;
    }
    [[gnu::noinline]] void Grow(std::size_t size) {
        bytes_.resize(std::max(bytes_.size() * 2, size_ + size));
    }

    // A one-byte tag and a big-endian number; returns the bytes stored.
    template <class U>
    static std::size_t Store(std::uint8_t* p, std::uint8_t tag, U value) {
        p[0] = tag;
        if constexpr (std::endian::native == std::endian::little) {
            if constexpr (sizeof(U) == 2) value = __builtin_bswap16(value);
            if constexpr (sizeof(U) == 4) value = __builtin_bswap32(value);
            if constexpr (sizeof(U) == 8) value = __builtin_bswap64(value);
        }
        std::memcpy(p + 1, &value, sizeof(U));
        return 1 + sizeof(U);
    }

    // A string (fix form below 32 bytes, then 0xd9..0xdb) or binary (0xc4..0xc6) header and
    // its bytes.
    void WriteSized(const void* data, std::size_t size, bool text) {
        const auto n = static_cast<std::uint32_t>(size);
        std::uint8_t* p = Room(5 + static_cast<std::size_t>(n));
        const std::uint8_t tag8 = text ? 0xd9 : 0xc4;
        std::size_t head;
        if (text && n < 32) {
            p[0] = static_cast<std::uint8_t>(0xa0 | n);
            head = 1;
        } else if (n < 256) {
            p[0] = tag8, p[1] = static_cast<std::uint8_t>(n);
            head = 2;
        } else if (n < 65536) {
            head = Store(p, static_cast<std::uint8_t>(tag8 + 1), static_cast<std::uint16_t>(n));
        } else {
            head = Store(p, static_cast<std::uint8_t>(tag8 + 2), n);
        }
        if (n != 0) std::memcpy(p + head, data, n);
        size_ += head + n;
    }

    // A fix form for counts below 16, else a 16-bit (`tag16`) or 32-bit (`tag16 + 1`) count.
    void WriteHeader(std::uint32_t count, std::uint8_t fix, std::uint8_t tag16) {
        std::uint8_t* p = Room(5);
        if (count < 16) {
            p[0] = static_cast<std::uint8_t>(fix | count);
            size_ += 1;
        } else if (count < 65536) {
            size_ += Store(p, tag16, static_cast<std::uint16_t>(count));
        } else {
            size_ += Store(p, static_cast<std::uint8_t>(tag16 + 1), count);
        }
    }

    // Written bytes are [0, size_); the vector's own size is the room allocated so far.
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
};

}  // namespace Vantrix::V0::Wire
