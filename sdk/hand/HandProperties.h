#pragma once

#include <cstdint>

#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

// The records that configure the hand recognizer behind the hand stream: its settings and the
// orientation in which the camera picture reaches it.
namespace Vantrix::V0::Hand {

// clang-format off
// Speed against accuracy of the recognizer.
enum class ProcessMode : std::int32_t { Fast = 0, Balanced = 1, Accurate = 2 };
KVAR_ENUM_TEXT(ProcessMode, Fast, Balanced, Accurate)

// How much of the hand the recognizer reports.
enum class ProcessLevel : std::int32_t {
    HandCenterOnly = 0,
    HandPoints = 1,
    HandPointsAndArmCenter = 2,
};
KVAR_ENUM_TEXT(ProcessLevel, HandCenterOnly, HandPoints, HandPointsAndArmCenter)

// The processor that runs a recognizer stage.
enum class RuntimeMode : std::int32_t { Cpu = 0, Gpu = 1, Dsp = 2 };
KVAR_ENUM_TEXT(RuntimeMode, Cpu, Gpu, Dsp)

// The recognition mode, named after the way the phone is held or worn.
enum class RecogMode : std::int32_t {
    OneHandHoldSmapho = 0,
    Face2Face = 1,
    HeadMount = 2,
    OneHandHoldSmaphoWithKnuckle = 3,
    HeadMountWithKnuckle = 4,
    OneHandHoldSmaphoRockPaperScissors = 5,
    OneHandHoldSmaphoShot = 6,
    HeadMountRockPaperScissors = 7,
    HeadMountShot = 8,
};
KVAR_ENUM_TEXT(RecogMode, OneHandHoldSmapho, Face2Face, HeadMount, OneHandHoldSmaphoWithKnuckle,
               HeadMountWithKnuckle, OneHandHoldSmaphoRockPaperScissors, OneHandHoldSmaphoShot,
               HeadMountRockPaperScissors, HeadMountShot)

enum class RotCorrection : std::int32_t { Off = 0, On = 1 };
KVAR_ENUM_TEXT(RotCorrection, Off, On)

// The screen orientation that the camera picture follows.
enum class CameraOrientation : std::int32_t {
    Portrait = 0,
    PortraitUpsideDown = 1,
    LandscapeRight = 2,
    LandscapeLeft = 3,
};
KVAR_ENUM_TEXT(CameraOrientation, Portrait, PortraitUpsideDown, LandscapeRight, LandscapeLeft)

// The recognizer's settings. runtimeMode and runtimeModeAfter travel as "segmentRuntimeMode"
// and "pointRuntimeMode"; the fields of view (degrees) are 64-bit floats on the wire; the picture
// size is in pixels, the two counts in frames.
KVAR_PROPERTY(RecognizeConfigProperty, "kVantrixHandRecognizeConfigKey",
    ((ProcessMode, processMode, "processMode", ProcessMode::Fast),
     (ProcessLevel, processLevel, "processLevel", ProcessLevel::HandCenterOnly),
     (RuntimeMode, runtimeMode, "segmentRuntimeMode", RuntimeMode::Cpu),
     (RuntimeMode, runtimeModeAfter, "pointRuntimeMode", RuntimeMode::Cpu),
     (std::int32_t, imageWidth, "imageWidth", 0),
     (std::int32_t, imageHeight, "imageHeight", 0),
     (double, horizontalFovDeg, "horizontalFovDeg", 0.0),
     (double, verticalFovDeg, "verticalFovDeg", 0.0),
     (RecogMode, recogMode, "recogMode", RecogMode::OneHandHoldSmapho),
     (RotCorrection, rotCorrection, "rotCorrection", RotCorrection::Off),
     (std::int32_t, intervalFramesNotRecognized, "intervalFramesNotRecognized", 0),
     (std::int32_t, framesForDetectNoHands, "framesForDetectNoHands", 0),
     (bool, isSetThreads, "isSetThreads", false),
     (std::int32_t, regionThreads, "regionThreads", 1),
     (std::int32_t, pointThreads, "pointThreads", 1)));

KVAR_PROPERTY(CameraOrientationProperty, "kVantrixHandCameraOrientationKey",
    ((::Vantrix::V0::Hand::CameraOrientation, cameraOrientation, "cameraOrientation",
      ::Vantrix::V0::Hand::CameraOrientation::Portrait)));

// The lookup table of the hand module (VantrixHandResolver), in table order.
using HandLookupTable = Wire::LookupTable<
    ProcessMode,
    ProcessLevel,
    RuntimeMode,
    RecogMode,
    RotCorrection,
    CameraOrientation,
    RecognizeConfigProperty,
    CameraOrientationProperty>;
// clang-format on

}  // namespace Vantrix::V0::Hand
