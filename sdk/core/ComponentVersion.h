#pragma once

#include <string_view>

namespace Vantrix::V0 {

// The SDK's version, as the core manager reports it.
struct ComponentVersion {
    static constexpr std::string_view version = "2.1.3";
};

}  // namespace Vantrix::V0
