#pragma once

#include <string_view>

namespace Vantrix::V0::Slam {

// The SLAM module's version, as VantrixSlamManager::Version reports it.
struct ComponentVersion {
    static constexpr std::string_view version = "2.0.0";
};

}  // namespace Vantrix::V0::Slam
