#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace Vantrix::V0::Hand {

// The MD5 digest of a byte sequence (the model files' change check; not for security).
std::array<std::uint8_t, 16> Md5(std::span<const std::uint8_t> data);

}  // namespace Vantrix::V0::Hand
