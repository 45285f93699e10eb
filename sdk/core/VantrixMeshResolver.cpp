#include "sdk/core/VantrixMeshResolver.h"

namespace Vantrix::V0 {

VantrixMeshResolver::VantrixMeshResolver() : ModuleResolver("VantrixMeshResolver", TableSize) {
    // Entry of the mesh records: AlgorithmConfigProperty.
}

}  // namespace Vantrix::V0
