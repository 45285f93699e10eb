#include "sdk/core/VantrixHandResolver.h"

namespace Vantrix::V0 {

VantrixHandResolver::VantrixHandResolver() : ModuleResolver("VantrixHandResolver", TableSize) {
    // Entries of the hand records, in this order: ProcessMode, ProcessLevel, RuntimeMode,
    // RecogMode, RotCorrection, CameraOrientation (32-bit enumerations),
    // RecognizeConfigProperty, CameraOrientationProperty.
}

}  // namespace Vantrix::V0
