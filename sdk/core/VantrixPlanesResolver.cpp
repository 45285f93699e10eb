#include "sdk/core/VantrixPlanesResolver.h"

namespace Vantrix::V0 {

VantrixPlanesResolver::VantrixPlanesResolver()
    : ModuleResolver("VantrixPlanesResolver", TableSize) {
    // Entries of the plane records, in this order: List<Ref<AlgorithmConfigProperty>>,
    // AlgorithmConfigProperty, AlgorithmConfigsProperty, DetectIntervalProperty.
}

}  // namespace Vantrix::V0
