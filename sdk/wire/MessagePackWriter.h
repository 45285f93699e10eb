#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <msgpack.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace Vantrix::V0::Wire {

// Appends MessagePack values to a growing byte buffer. Integers, texts, binaries and headers
// take the smallest form that holds them (msgpack-cxx's packer); floats always keep their
// declared width (float32 as 0xca, float64 as 0xcb), because the packer would shorten
// integral floats to integers and the wire form of a float member is fixed.
// One writer per encode; not shared between threads.
class MessagePackWriter {
public:
    MessagePackWriter() { bytes_.resize(256); }
    MessagePackWriter(const MessagePackWriter&) = delete;
    MessagePackWriter& operator=(const MessagePackWriter&) = delete;

    void WriteNil() { packer_.pack_nil(); }
    void WriteBool(bool value) { value ? packer_.pack_true() : packer_.pack_false(); }
    void WriteInt(std::int64_t value) { packer_.pack_int64(value); }
    void WriteUInt(std::uint64_t value) { packer_.pack_uint64(value); }
    void WriteFloat32(float value) {
        const auto bits = std::bit_cast<std::uint32_t>(value);
        const std::uint8_t out[5] = {
            0xca, static_cast<std::uint8_t>(bits >> 24), static_cast<std::uint8_t>(bits >> 16),
            static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits)};
        WriteRaw(out, sizeof(out));
    }
    void WriteFloat64(double value) {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        std::uint8_t out[9] = {0xcb};
        for (int i = 0; i < 8; ++i) out[1 + i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
        WriteRaw(out, sizeof(out));
    }
    void WriteString(std::string_view text) {
        packer_.pack_str(static_cast<std::uint32_t>(text.size()));
        packer_.pack_str_body(text.data(), static_cast<std::uint32_t>(text.size()));
    }
    void WriteBinary(std::span<const std::uint8_t> bytes) {
        packer_.pack_bin(static_cast<std::uint32_t>(bytes.size()));
        packer_.pack_bin_body(reinterpret_cast<const char*>(bytes.data()),
                              static_cast<std::uint32_t>(bytes.size()));
    }
    void WriteArrayHeader(std::uint32_t count) { packer_.pack_array(count); }
    void WriteMapHeader(std::uint32_t count) { packer_.pack_map(count); }
    // Bytes that are already MessagePack (pre-encoded keys).
    void WriteRaw(const std::uint8_t* data, std::size_t size) {
        if (size == 0) return;
        if (size_ + size > bytes_.size()) bytes_.resize(std::max(bytes_.size() * 2, size_ + size));
        std::memcpy(bytes_.data() + size_, data, size);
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
    struct Sink {
        MessagePackWriter* writer;
        void write(const char* data, std::size_t size) {
            writer->WriteRaw(reinterpret_cast<const std::uint8_t*>(data), size);
        }
    };

    // Written bytes are [0, size_); the vector's own size is the room allocated so far.
    std::vector<std::uint8_t> bytes_;
    std::size_t size_ = 0;
    Sink sink_{this};
    msgpack::packer<Sink> packer_{sink_};
};

}  // namespace Vantrix::V0::Wire
