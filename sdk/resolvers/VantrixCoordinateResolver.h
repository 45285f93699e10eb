#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the coordinate module, namespace Vantrix::V0::Coordinate.
class VantrixCoordinateResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 15;
    VantrixCoordinateResolver();
};

}  // namespace Vantrix::V0
