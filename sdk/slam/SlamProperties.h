#pragma once

#include <cstdint>

#include "sdk/wire/WireTypes.h"
#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

// The records that configure and query the SLAM component behind the SLAM stream.
namespace Vantrix::V0::Slam {

// clang-format off
using Wire::Text;

// Where the camera pose comes from.
enum class CameraPoseSource : std::uint8_t { Gyro = 0, MainCamera = 1, InternalEngine = 2 };
KVAR_ENUM_TEXT(CameraPoseSource, Gyro, MainCamera, InternalEngine)

KVAR_PROPERTY(CameraPoseSourceProperty, "kVantrixSlamCameraPoseSourceKey",
    ((::Vantrix::V0::Slam::CameraPoseSource, cameraPoseSource, "cameraPoseSource",
      ::Vantrix::V0::Slam::CameraPoseSource::Gyro)));

// The depth resolution that SLAM works on, in pixels.
KVAR_PROPERTY(DepthResolutionProperty, "kVantrixSlamDepthResolutionKey",
    ((bool, matchToColor, "matchToColor", true),
     (std::int32_t, depthWidth, "depthWidth", 640),
     (std::int32_t, depthHeight, "depthHeight", 480)));

KVAR_PROPERTY(VocabularyFileProperty, "kVantrixSlamVocabularyFileKey",
    ((Text, filePath, "filePath", "")));

KVAR_PROPERTY(SaveMapProperty, "kVantrixSlamSaveMapKey",
    ((Text, filePath, "filePath", "")));

KVAR_PROPERTY(LoadMapProperty, "kVantrixSlamLoadMapKey",
    ((Text, filePath, "filePath", "")));

KVAR_PROPERTY(SaveFrameProperty, "kVantrixSlamSaveFrameKey",
    ((Text, savePath, "savePath", "")));

// The key reads ProcessingTime where the class name reads ProcessTime.
KVAR_PROPERTY(ProcessTimeProperty, "kVantrixSlamProcessingTimeKey",
    ((float, slamProcessTime, "slamProcessTime", 0.0f),
     (float, dataCollectionTime, "dataCollectionTime", 0.0f),
     (float, dataProcessingTime, "dataProcessingTime", 0.0f),
     (float, vantrixWaitTime, "vantrixWaitTime", 0.0f)));

// The lookup table of the SLAM module (VantrixSlamResolver), in table order.
using SlamLookupTable = Wire::LookupTable<
    CameraPoseSource,
    CameraPoseSourceProperty,
    DepthResolutionProperty,
    VocabularyFileProperty,
    SaveMapProperty,
    LoadMapProperty,
    SaveFrameProperty,
    ProcessTimeProperty>;
// clang-format on

}  // namespace Vantrix::V0::Slam
