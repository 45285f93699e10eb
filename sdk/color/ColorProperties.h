#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/wire/WireTypes.h"
#include "sdk/wire/LookupTable.h"
#include "sdk/quillbex/PropertyRecord.h"
#include "sdk/quillbex/RecordText.h"

// The records of the colour camera stream: its resolution and the resolutions on offer, the
// output pixel format, the frame rate and its range, focus, exposure and white balance, the
// camera's metadata entries and the flag that goes with a stop.
namespace Vantrix::V0::Color {

// clang-format off
using Wire::List;
using Wire::Ref;
using Wire::Text;

// The pixel format the stream delivers; the member names choose the colour texture.
enum class ColorFormat : std::uint8_t { YUV420 = 0, BGRA = 1, BGR = 2, RGB = 3 };
KVAR_ENUM_TEXT(ColorFormat, YUV420, BGRA, BGR, RGB)

enum class FlashMode : std::uint8_t { Off = 0, Single = 1, Torch = 2 };
KVAR_ENUM_TEXT(FlashMode, Off, Single, Torch)

enum class WhiteBalanceMode : std::uint8_t {
    Off = 0,
    Incandescent = 1,
    Fluorescent = 2,
    WarmFluorescent = 3,
    Daylight = 4,
    CloudyDaylight = 5,
    Twilight = 6,
    Shade = 7,
};
KVAR_ENUM_TEXT(WhiteBalanceMode, Off, Incandescent, Fluorescent, WarmFluorescent, Daylight,
               CloudyDaylight, Twilight, Shade)

// Which way a camera faces; ResolutionProperty::lensFacing carries its value as a plain int32.
enum class LensFacing : std::int32_t { Front = 0, Back = 1, External = 2 };
KVAR_ENUM_TEXT(LensFacing, Front, Back, External)

// One resolution of the colour camera.
KVAR_PROPERTY(ResolutionProperty, "kVantrixColorResolutionKey",
    ((std::int32_t, width, "width", 0),
     (std::int32_t, height, "height", 0),
     (Text, cameraId, "cameraId", ""),
     (std::int32_t, lensFacing, "lensFacing", 0)),
    // "kVantrixColorResolutionKey : 1280x720 Back"
    std::string ToString() const;);

// The resolutions the camera offers; read with a 16,384-byte buffer.
KVAR_PROPERTY(AvailableResolutionsProperty, "kVantrixColorAvailableResolutionsKey",
    ((List<Ref<ResolutionProperty>>, resolutions, "resolutions", std::in_place)));

KVAR_PROPERTY(FormatConvertProperty, "kVantrixColorFormatConvertKey",
    ((ColorFormat, format, "format", ColorFormat::YUV420)),
    // Whether format is not YUV420 (not on the wire).
    bool isEnabled() const { return format != ColorFormat::YUV420; }
    // true sets format to BGRA, false to YUV420.
    void isEnabled(bool enabled) { format = enabled ? ColorFormat::BGRA : ColorFormat::YUV420; });

// One metadata entry of the camera; only inside MetadataEntriesProperty. buffer travels as
// "data".
KVAR_NESTED_RECORD(CameraMetadataProperty,
    ((std::uint32_t, tag, "tag", 0u),
     (std::uint8_t, type, "type", 0),
     (std::uint32_t, count, "count", 0u),
     (std::uint64_t, buffer, "data", 0u)));

// The camera's metadata entries; read with a 4,096-byte buffer.
KVAR_PROPERTY(MetadataEntriesProperty, "kVantrixColorMetadataEntriesKey",
    ((List<Ref<CameraMetadataProperty>>, entries, "entries", std::in_place)));

KVAR_PROPERTY(FocusModeProperty, "kVantrixColorFocusModeKey",
    ((float, minDistance, "minDistance", 0.0f),
     (float, maxDistance, "maxDistance", 0.0f),
     (float, distance, "distance", 0.0f),
     (bool, autoFocus, "autoFocus", false)));

// frameDurarion and sensitibity travel as "frameDuration" and "sensitivity".
KVAR_PROPERTY(ExposureModeProperty, "kVantrixColorExposureModeKey",
    ((bool, autoExposure, "autoExposure", false),
     (bool, flashAvailable, "flashAvailable", false),
     (FlashMode, flash, "flash", FlashMode::Off),
     (std::int64_t, minExposureTime, "minExposureTime", 0),
     (std::int64_t, maxExposureTime, "maxExposureTime", 0),
     (std::int64_t, exposureTime, "exposureTime", 0),
     (std::int64_t, minFrameDurationForCurrentResolution, "minFrameDurationForCurrentResolution",
      0),
     (std::int64_t, maxFrameDuration, "maxFrameDuration", 0),
     (std::int64_t, frameDurarion, "frameDuration", 0),
     (std::int32_t, minSensitivity, "minSensitivity", 0),
     (std::int32_t, maxSensitivity, "maxSensitivity", 0),
     (std::int32_t, sensitibity, "sensitivity", 0)));

// isAvailable has one flag per WhiteBalanceMode value, all false when new.
KVAR_PROPERTY(WhiteBalanceModeProperty, "kVantrixColorColorWhiteBalanceModeKey",
    ((WhiteBalanceMode, mode, "mode", WhiteBalanceMode::Off),
     (List<bool>, isAvailable, "isAvailable", std::in_place, 8, false),
     (bool, autoWhiteBalance, "autoWhiteBalance", false)));

// The frame rate asked of the stream, frames per second.
KVAR_PROPERTY(FrameRateProperty, "kVantrixColorFrameRateKey",
    ((float, desiredFrameRate, "desiredFrameRate", 0.0f)));

KVAR_PROPERTY(FrameRateRangeProperty, "kVantrixColorFrameRateRangeKey",
    ((float, minimumFrameRate, "minimumFrameRate", 0.0f),
     (float, maximumFrameRate, "maximumFrameRate", 0.0f)));

// Written right before the stream stops; its key is set per instance (there is no ConstKey).
class SharedStreamsProperty : public Quillbex::IBaseProperty {
public:
    std::string_view Key() const override { return "kVantrixColorSharedStreamsKey"; }
    KVAR_RECORD_FIELDS(SharedStreamsProperty, ((bool, isRestart, "isRestart", false)))
};
KVAR_RECORD_FORMATTER(SharedStreamsProperty);

// The lookup table of the colour module (VantrixColorResolver), in table order.
using ColorLookupTable = Wire::LookupTable<
    List<Ref<ResolutionProperty>>,
    List<Ref<CameraMetadataProperty>>,
    ColorFormat,
    FlashMode,
    WhiteBalanceMode,
    ResolutionProperty,
    AvailableResolutionsProperty,
    FormatConvertProperty,
    CameraMetadataProperty,
    MetadataEntriesProperty,
    FocusModeProperty,
    ExposureModeProperty,
    WhiteBalanceModeProperty,
    FrameRateProperty,
    FrameRateRangeProperty,
    SharedStreamsProperty>;
// clang-format on

}  // namespace Vantrix::V0::Color
