#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace Engine::Testing {

// A WAV file in memory: 16-bit PCM, or 32-bit float with `asFloat`, of interleaved samples
// (-1..1) at `rate` Hz. For tests and fixtures that need a sound without a file.
inline std::vector<std::uint8_t> WavBytes(const std::vector<float>& samples, int channels, int rate,
                                          bool asFloat = false) {
    const std::uint16_t bits = asFloat ? 32 : 16;
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * bits / 8);
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(asFloat ? 3 : 1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    put("data", 4);
    u32(dataBytes);
    for (float s : samples) {
        if (asFloat) {
            put(&s, 4);
        } else {
            float c = s < -1 ? -1 : (s > 1 ? 1 : s);
            auto v = static_cast<std::int16_t>(c * 32767.0f);
            put(&v, 2);
        }
    }
    return out;
}

}  // namespace Engine::Testing
