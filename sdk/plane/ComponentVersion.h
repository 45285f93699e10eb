#pragma once

#include <string_view>

namespace Vantrix::V0::Plane {

// The plane module's version, as VantrixPlaneManager::Version reports it.
struct ComponentVersion {
    static constexpr std::string_view version = "2.1.0";
};

}  // namespace Vantrix::V0::Plane
