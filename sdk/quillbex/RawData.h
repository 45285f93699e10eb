#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/quillbex/quillbex.h"

namespace Quillbex {

// The data record of one channel of a frame. The bytes it points to belong to the framework
// and may be read only until the frame is disposed; copy what is kept (ToArray).
class RawData {
public:
    RawData() = default;
    explicit RawData(const quillbex_raw_data& native)
        : address_(native.address),
          size_(native.size),
          type_(native.type),
          timestamp_(native.timestamp) {}

    // The size as a signed 32-bit integer (its low 32 bits).
    std::int32_t Length() const { return static_cast<std::int32_t>(size_); }
    // The raw data type name (one of RawDataType), null when the framework gave none.
    std::optional<std::string> Type() const;
    // The framework's time stamp, unchanged (nanoseconds).
    std::uint64_t Timestamp() const { return timestamp_; }
    // A copy of the Length() bytes at the address; nothing is read when Length() is 0. Fails
    // with std::length_error for a negative Length() and std::invalid_argument for a null
    // address with bytes to read.
    std::vector<std::uint8_t> ToArray() const;

    const void* Address() const { return address_; }
    std::intptr_t Size() const { return size_; }

private:
    const void* address_ = nullptr;
    std::intptr_t size_ = 0;
    const char* type_ = nullptr;
    std::uint64_t timestamp_ = 0;
};

}  // namespace Quillbex
