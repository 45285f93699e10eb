#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the ToF module, namespace Vantrix::V0::Tof.
class VantrixTofResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 20;
    VantrixTofResolver();
};

}  // namespace Vantrix::V0
