#pragma once

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Vantrix::V0::Testing {

// Bytes written as hexadecimal pairs, with quoted texts for their UTF-8 bytes, the way the
// wire examples are written: HexBytes("82 A3 'num' 1E A5 'denom' 01").
inline std::vector<std::uint8_t> HexBytes(std::string_view text) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
            ++i;
        } else if (c == '\'') {
            const std::size_t end = text.find('\'', i + 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed quote");
            out.insert(out.end(), text.begin() + i + 1, text.begin() + end);
            i = end + 1;
        } else {
            if (i + 1 >= text.size()) throw std::invalid_argument("odd hex digit");
            out.push_back(
                static_cast<std::uint8_t>(std::stoul(std::string(text.substr(i, 2)), nullptr, 16)));
            i += 2;
        }
    }
    return out;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    std::string out;
    char pair[4];
    for (std::uint8_t b : bytes) {
        std::snprintf(pair, sizeof(pair), "%02X ", b);
        out += pair;
    }
    if (!out.empty()) out.pop_back();
    return out;
}

}  // namespace Vantrix::V0::Testing
