#include "sdk/core/VantrixSlamResolver.h"

namespace Vantrix::V0 {

VantrixSlamResolver::VantrixSlamResolver() : ModuleResolver("VantrixSlamResolver", TableSize) {
    // Entries of the SLAM records, in this order: CameraPoseSource (one-byte enumeration),
    // CameraPoseSourceProperty, DepthResolutionProperty, VocabularyFileProperty,
    // SaveMapProperty, LoadMapProperty, SaveFrameProperty, ProcessTimeProperty.
}

}  // namespace Vantrix::V0
