#pragma once

#include <cstdint>
#include <string_view>

namespace Vantrix::ThirdParty::DaDoriraConnector {

// The plane kind a scene wants. The app's scene configuration holds one; the plane generator
// accepts the platform's plane types that a kind names (see PlaneGenerator::CheckStatus).
enum class PlaneFacing : std::int32_t {
    HORIZONTAL_UPWARD_FACING = 0,
    HORIZONTAL_DOWNWARD_FACING = 1,
    VERTICAL_FACING = 2,
    UNKNOWN_FACING = 3,
    VERTICAL_And_UPWARD_HORIZONTAL = 4,
    Unlimited = 5,
    None = 6,
};

constexpr std::string_view PlaneFacingName(PlaneFacing facing) {
    switch (facing) {
        case PlaneFacing::HORIZONTAL_UPWARD_FACING: return "HORIZONTAL_UPWARD_FACING";
        case PlaneFacing::HORIZONTAL_DOWNWARD_FACING: return "HORIZONTAL_DOWNWARD_FACING";
        case PlaneFacing::VERTICAL_FACING: return "VERTICAL_FACING";
        case PlaneFacing::UNKNOWN_FACING: return "UNKNOWN_FACING";
        case PlaneFacing::VERTICAL_And_UPWARD_HORIZONTAL: return "VERTICAL_And_UPWARD_HORIZONTAL";
        case PlaneFacing::Unlimited: return "Unlimited";
        case PlaneFacing::None: return "None";
    }
    return "None";
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector
