#include "sdk/core/VantrixResolver.h"

namespace Vantrix::V0 {

VantrixResolver::VantrixResolver() : ModuleResolver("VantrixResolver", TableSize) {
    table_.Add<Wire::List<Wire::Text>>();
    // Still to come with the core records, in this order: RunMode (one-byte enumeration),
    // DeviceCapabilityProperty, VantrixVector3, VantrixQuaternion, CameraPoseProperty,
    // RuntimeSettingsProperty, DeviceOrientationsProperty, DirectoryListProperty.
}

}  // namespace Vantrix::V0
