#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "sdk/wire/WireTypes.h"
#include "sdk/quillbex/PropertyRecord.h"

// The framework's records that control and describe an image sensor: exposure with its target
// region, white balance, the sensor functions and which of them the sensor supports, the lens's
// field of view and the presets.
namespace Quillbex {

// clang-format off
using Vantrix::V0::Wire::Dict;
using Vantrix::V0::Wire::Ref;
using Vantrix::V0::Wire::Text;

// The region that exposure targets; only inside ExposureProperty. Travels top, left, bottom,
// right.
KVAR_NESTED_RECORD(RectangleRegionParameter,
    ((std::int32_t, Top, "top", 0),
     (std::int32_t, Left, "left", 0),
     (std::int32_t, Bottom, "bottom", 0),
     (std::int32_t, Right, "right", 0)));

KVAR_PROPERTY(ExposureProperty, "exposure_property",
    ((Text, Mode, "mode", ""),
     (float, EvCompensation, "ev_compensation", 0.0f),
     (std::int32_t, ExposureTime, "exposure_time", 0),
     (std::int32_t, IsoSensitivity, "iso_sensitivity", 0),
     (Text, Metering, "metering", ""),
     (Ref<RectangleRegionParameter>, TargetRegion, "target_region",
      std::make_shared<RectangleRegionParameter>())),
    // The values of ExposureTime and IsoSensitivity that leave the setting to the sensor.
    static constexpr std::int32_t ExposureTimeAuto = 0;
    static constexpr std::int32_t IsoSensitivityAuto = 0;);

KVAR_PROPERTY(WhiteBalanceProperty, "white_balance_property",
    ((Text, Mode, "mode", "")));

// IsoSensitivity comes before ExposureTime here, the reverse of ExposureProperty.
KVAR_PROPERTY(ImageSensorFunctionProperty, "image_sensor_function_property",
    ((bool, AutoExposure, "auto_exposure", false),
     (bool, AutoWhiteBalance, "auto_white_balance", false),
     (std::int32_t, Brightness, "brightness", 0),
     (std::int32_t, IsoSensitivity, "iso_sensitivity", 0),
     (std::int32_t, ExposureTime, "exposure_time", 0),
     (Text, ExposureMetering, "exposure_metering", ""),
     (float, GammaValue, "gamma_value", 0.0f),
     (std::int32_t, GainValue, "gain_value", 0),
     (std::int32_t, Hue, "hue", 0),
     (std::int32_t, Saturation, "saturation", 0),
     (std::int32_t, Sharpness, "sharpness", 0),
     (std::int32_t, WhiteBalance, "white_balance", 0)));

// One flag for each function of ImageSensorFunctionProperty, in the same order.
KVAR_PROPERTY(ImageSensorFunctionSupportedProperty, "image_sensor_function_supported_property",
    ((bool, AutoExposureSupported, "auto_exposure_supported", false),
     (bool, AutoWhiteBalanceSupported, "auto_white_balance_supported", false),
     (bool, BrightnessSupported, "brightness_supported", false),
     (bool, IsoSensitivitySupported, "iso_sensitivity_supported", false),
     (bool, ExposureTimeSupported, "exposure_time_supported", false),
     (bool, ExposureMeteringSupported, "exposure_metering_supported", false),
     (bool, GammaValueSupported, "gamma_value_supported", false),
     (bool, GainValueSupported, "gain_value_supported", false),
     (bool, HueSupported, "hue_supported", false),
     (bool, SaturationSupported, "saturation_supported", false),
     (bool, SharpnessSupported, "sharpness_supported", false),
     (bool, WhiteBalanceSupported, "white_balance_supported", false)));

KVAR_PROPERTY(LensProperty, "lens_property",
    ((float, HorizontalFov, "horizontal_field_of_view", 0.0f),
     (float, VerticalFov, "vertical_field_of_view", 0.0f)),
    // "lens_property(horizontal=64.5, vertical=50)"
    std::string ToString() const;);

// The preset in use.
KVAR_PROPERTY(PresetProperty, "preset_property",
    ((std::int64_t, Id, "id", 0)),
    // "preset_property(3)"
    std::string ToString() const;);

// The presets that the sensor offers, by id.
KVAR_PROPERTY(PresetListProperty, "preset_list_property",
    (((Dict<std::int64_t, Text>), Presets, "presets", std::in_place)),
    // "preset_list_property([1, indoor], [2, outdoor])"
    std::string ToString() const;);
// clang-format on

}  // namespace Quillbex
