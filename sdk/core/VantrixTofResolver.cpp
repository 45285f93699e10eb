#include "sdk/core/VantrixTofResolver.h"

namespace Vantrix::V0 {

VantrixTofResolver::VantrixTofResolver() : ModuleResolver("VantrixTofResolver", TableSize) {
    // Entries of the ToF records, in this order: List<Ref<CameraConfigurationProperty>>,
    // InternalParameter, Matrix, Vector (value records), CalibrationSettingsProperty,
    // Camera2IntrinsicsProperty, CameraConfigurationProperty, CameraConfigurationsProperty,
    // SetConfigurationIdProperty, ProcessTargetsProperty, PointCloudProperty, FrameRateProperty,
    // FrameRateRangeProperty, Camera2ConfigurationProperty, Camera2ConfigurationsProperty,
    // Camera2SetConfigurationIdProperty, Camera2DefaultConfigurationProperty,
    // FunctionStreamParametersProperty, FunctionStreamCallbackProperty, SharedStreamsProperty.
}

}  // namespace Vantrix::V0
