#pragma once

#include <string_view>

namespace Vantrix::V0::Tof {

// The ToF module's version, as VantrixTofManager::Version reports it.
struct ComponentVersion {
    static constexpr std::string_view version = "2.1.0";
};

}  // namespace Vantrix::V0::Tof
