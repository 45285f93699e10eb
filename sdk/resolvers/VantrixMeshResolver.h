#pragma once

#include "sdk/wire/ModuleResolver.h"

namespace Vantrix::V0 {

// Lookup table of the mesh module, namespace Vantrix::V0::Mesh.
class VantrixMeshResolver final : public Wire::ModuleResolver {
public:
    static constexpr std::size_t TableSize = 1;
    VantrixMeshResolver();
};

}  // namespace Vantrix::V0
