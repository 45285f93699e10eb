#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the plane module, namespace Vantrix::V0::Plane.
class VantrixPlanesResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 4;
    VantrixPlanesResolver();
};

}  // namespace Vantrix::V0
