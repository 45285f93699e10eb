#include "sdk/core/VantrixCoordinateResolver.h"

namespace Vantrix::V0 {

VantrixCoordinateResolver::VantrixCoordinateResolver()
    : ModuleResolver("VantrixCoordinateResolver", TableSize) {
    // Entries of the coordinate records, in this order: DepthPointProperty, ColorPointProperty,
    // CameraPointProperty (value records), DepthToColorPropertyInternal,
    // DepthToCameraPropertyInternal, DepthPointToColorPointPropertyInternal,
    // DepthPointToCameraPointPropertyInternal, ColorToDepthPropertyInternal,
    // ColorToCameraPropertyInternal, CameraPointToDepthPointPropertyInternal,
    // CameraPointToColorPointPropertyInternal, InternalParameter, Matrix, Vector (value
    // records), SettingsProperty.
}

}  // namespace Vantrix::V0
