#include "sdk/core/VantrixColorResolver.h"

namespace Vantrix::V0 {

VantrixColorResolver::VantrixColorResolver() : ModuleResolver("VantrixColorResolver", TableSize) {
    // Entries of the colour records, in this order: List<Ref<ResolutionProperty>>,
    // List<Ref<CameraMetadataProperty>>, ColorFormat, FlashMode, WhiteBalanceMode (one-byte
    // enumerations), ResolutionProperty, AvailableResolutionsProperty, FormatConvertProperty,
    // CameraMetadataProperty, MetadataEntriesProperty, FocusModeProperty, ExposureModeProperty,
    // WhiteBalanceModeProperty, FrameRateProperty, FrameRateRangeProperty, SharedStreamsProperty.
}

}  // namespace Vantrix::V0
