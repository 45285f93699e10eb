#include "sdk/quillbex/RecordText.h"

#include <cmath>
#include <cstdlib>

namespace Quillbex::RecordText {

namespace {

// Lays out the shortest round-trip digits of a finite value: plain decimals for decimal
// exponents from -5 to 14, scientific form ("1.5E+20", "1E-06") beyond.
template <class F>
std::string FloatText(F value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // text is [-]d[.ddd]e(+|-)xx
    const bool negative = text.front() == '-';
    const std::size_t mantissaStart = negative ? 1 : 0;
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    std::string digits;
    for (std::size_t i = mantissaStart; i < e; ++i) {
        if (text[i] != '.') digits += text[i];
    }
    std::string out = negative ? "-" : "";
    if (digits == "0") return out + "0";
    const int count = static_cast<int>(digits.size());
    if (exponent >= 15 || exponent < -5) {
        out += digits.substr(0, 1);
        if (count > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += Number(magnitude);
    } else if (exponent < 0) {
        out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else if (count <= exponent + 1) {
        out += digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
    } else {
        out += digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
               digits.substr(static_cast<std::size_t>(exponent + 1));
    }
    return out;
}

}  // namespace

std::string Number(float value) { return FloatText(value); }
std::string Number(double value) { return FloatText(value); }

std::string Substitute(std::string_view pattern, const std::string* args, std::size_t count) {
    std::string out;
    out.reserve(pattern.size() + 16 * count);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{') {
            const std::size_t close = pattern.find('}', i);
            std::size_t index = count;
            if (close != std::string_view::npos) {
                const auto parsed =
                    std::from_chars(pattern.data() + i + 1, pattern.data() + close, index);
                if (parsed.ptr != pattern.data() + close) index = count;
            }
            if (index < count) {
                out += args[index];
                i = close;
                continue;
            }
        }
        out += pattern[i];
    }
    return out;
}

}  // namespace Quillbex::RecordText
