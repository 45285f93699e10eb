#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the SLAM module, namespace Vantrix::V0::Slam.
class VantrixSlamResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 8;
    VantrixSlamResolver();
};

}  // namespace Vantrix::V0
