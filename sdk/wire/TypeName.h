#pragma once

#include <string_view>

namespace Vantrix::V0::Wire {

// The compiler's spelling of T (for error texts), e.g. "Quillbex::ImageProperty".
template <class T>
constexpr std::string_view TypeName() {
    std::string_view text = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "T = ";
    auto start = text.find(marker);
    if (start == std::string_view::npos) return text;
    start += marker.size();
    auto end = text.find_first_of(";]", start);
    return text.substr(start, end - start);
}

}  // namespace Vantrix::V0::Wire
