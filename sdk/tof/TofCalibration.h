#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/tof/TofProperties.h"

namespace Vantrix::V0::Tof {

// The calibration between the ToF depth camera and the colour camera that the ToF manager
// keeps: loaded per pair of cameras and picture sizes from the calibration texts among the app's
// resources ("DeviceProfiles/Calibrations/<model group>/<key>"), else the built-in text, scaled
// to the requested colour size, adjusted by the device attributes' "calibrationTransformation",
// cached per key, optionally written back to the stream as depth intrinsics, and announced
// through its host. A calibration text is 20 numbers and two integers separated by commas
// (colour fx, fy, cx, cy; depth fx, fy, cx, cy; rotation a..i; translation x, y, z; the colour
// size the colour values belong to), read with a point as decimal separator whatever the locale.
//
// Main thread only (the frame callback never touches it). Failures to read or parse a stored
// text are logged at Debug and answered with the built-in text; a failed write of the depth
// intrinsics is logged at Warn; a listener's exception during a resource load counts as a
// failed load, during the other loads and the setter it reaches the caller.
class TofCalibration {
public:
    // The calibration used when no stored text fits (a 1280 x 720 colour picture).
    static constexpr std::string_view BuiltinCalibration =
        "694.21552,687.00808,646.46436,381.8128,291.112915,291.112915,158.926208,123.750786,"
        "0.987782563,-0.029007993,0.153114808,0.01237445,0.994020625,0.108489034,-0.155346327,"
        "-0.105268864,0.982235198,10.7455509,-23.21650917,22.23503754,1280,720";

    // Where the current calibration came from.
    enum class StatusType : std::int32_t {
        BasicCalibration = 0,                    // the built-in text
        LoadedWithDefaultColorResolution = 1,    // a stored text of another colour size, scaled
        LoadedWithRequestedColorResolution = 2,  // a stored text of the requested size, or handed over
    };
    // One entry of the cache.
    struct PreparedSettings {
        std::shared_ptr<CalibrationSettingsProperty> settings;
        StatusType status = StatusType::BasicCalibration;
        bool isFromAutoCalib = false;
        // A failed entry (not LoadedWithRequestedColorResolution) whose failure no request that
        // reports failures has raised yet: a quiet load (the preload at start, the AR platform's
        // depth connector) leaves it to the first reporting request for the same key, which
        // would otherwise be a silent cache hit.
        bool failureUnreported = false;
    };
    // The colour picture a request is for unless it names one (editor-set on the manager).
    struct ColorDefaults {
        std::int32_t width = 1280;
        std::int32_t height = 720;
        std::string id = "0";
    };

    // What the calibration needs of the ToF manager. Reads may throw the framework's
    // ApiException and may answer none (paused, no stream).
    class Host {
    public:
        // The stream's current configuration.
        virtual std::shared_ptr<CameraConfigurationProperty> CurrentConfiguration() = 0;
        // The configuration list.
        virtual std::shared_ptr<CameraConfigurationsProperty> ConfigurationList() = 0;
        // The current configuration as the Camera2 record, for the lens distortion values.
        virtual std::shared_ptr<Camera2ConfigurationProperty> DeviceConfiguration() = 0;
        // Writes depth intrinsics to the stream.
        virtual void WriteDepthIntrinsics(std::shared_ptr<Camera2IntrinsicsProperty> intrinsics) = 0;
        virtual ColorDefaults DefaultColor() const = 0;
        // The calibration now current; a request that had no calibration for its colour size
        // (colour width, colour height, depth width, depth height).
        virtual void CalibrationLoaded(std::shared_ptr<CalibrationSettingsProperty> settings) = 0;
        virtual void CalibrationFailed(std::int32_t colorWidth, std::int32_t colorHeight,
                                       std::int32_t depthWidth, std::int32_t depthHeight) = 0;

    protected:
        ~Host() = default;
    };

    // The numbers of one calibration text, as stored.
    struct Text {
        InternalParameter color;
        InternalParameter depth;
        Matrix rotation;
        Vector translation;
        // The colour picture the colour values belong to.
        std::int32_t colorWidth = 0;
        std::int32_t colorHeight = 0;
    };
    // Reads a calibration text (any thread; it is outside input): at least 20 numbers, then
    // optionally the colour size, else `defaultColor`'s. Throws std::invalid_argument saying
    // which part is wrong for fewer than 20 parts, a part that is not a finite number in the
    // invariant form, or a colour size that is no picture size; parts after the 22nd are not
    // read.
    static Text ParseText(std::string_view text, std::int32_t defaultColorWidth,
                          std::int32_t defaultColorHeight);

    // The host must outlive the calibration.
    explicit TofCalibration(Host& host);

    // The current calibration; the first read loads the one of the current configuration.
    std::shared_ptr<CalibrationSettingsProperty> CalibrationSettings();
    // Hands a calibration over: it becomes current and is cached for its sizes as one of the
    // requested colour size (status and stream unchanged), unless it is the very one the cache
    // holds for those sizes, whose entry then stays as it was.
    void CalibrationSettings(std::shared_ptr<CalibrationSettingsProperty> value);
    StatusType CalibrationSettingsStatus() const { return calibrationSettingsStatus_; }

    // The calibration of the stream's current configuration (320 x 240, camera "0" when it
    // cannot be read), failures reported.
    std::shared_ptr<CalibrationSettingsProperty> LoadSettings();
    // The calibration of a depth camera and size with the default colour size and the colour
    // camera of the depth camera's configuration.
    std::shared_ptr<CalibrationSettingsProperty> LoadSettings(const std::string& depth_id, std::int32_t depth_h,
                                                              std::int32_t depth_w, bool reportFailure);
    // The calibration of a colour and a depth camera at their sizes: from the cache, else from
    // the resource texts, else the built-in text. With reportFailure, a failed load raises
    // CalibrationSettingsFailed, and so does the first reporting cache hit of a failure that a
    // quiet load filed; later hits do not.
    std::shared_ptr<CalibrationSettingsProperty> LoadSettings(const std::string& color_cameraId,
                                                              std::int32_t color_h, std::int32_t color_w,
                                                              const std::string& depth_cameraId,
                                                              std::int32_t depth_h, std::int32_t depth_w,
                                                              bool reportFailure);
    void ClearLoadedSettings() { loadedSettings_.clear(); }
    const std::map<std::string, PreparedSettings>& LoadedSettings() const { return loadedSettings_; }
    // "c<colour id>_<w>x<h>_c<depth id>_<w>x<h>".
    static std::string CalibrationKey(std::int32_t depthHeight, std::int32_t depthWidth,
                                      std::int32_t colorHeight, std::int32_t colorWidth,
                                      const std::string& colorId, const std::string& depthId);

    // The four transformation flags from the core manager's device attributes (component start).
    void ReadDeviceAttributes();
    // Prepares the calibration of every distinct configuration of the list, then puts the
    // current one back (component start).
    void LoadAllDepthSettings();

private:
    bool LoadSettingsFromResources(const std::string& key, bool reportFailure, std::int32_t depth_w,
                                   std::int32_t depth_h, std::int32_t color_w, std::int32_t color_h,
                                   const std::string& depthId, const std::string& colorId);
    bool ParseSettingsString(std::string_view inputText, std::int32_t depthWidth,
                             std::int32_t depthHeight, std::int32_t targetColorWidth,
                             std::int32_t targetColorHeight, const std::string& depthId);
    void CalculateIntrinsics(std::int32_t depthWidth, std::int32_t depthHeight, const std::string& depthId,
                             std::int32_t colorWidth, std::int32_t colorHeight, InternalParameter& c,
                             InternalParameter& d);
    void SetDeviceParameters(bool forceWrite);
    std::shared_ptr<CameraConfigurationsProperty> Configurations();

    Host& host_;
    bool useRotation_ = true;
    bool useTranslation_ = true;
    bool isDepthIntrinsicsFromColor_ = false;
    bool useAutoCalibIntrinsics_ = false;
    std::string fallbackSettings_{BuiltinCalibration};
    StatusType calibrationSettingsStatus_ = StatusType::BasicCalibration;
    std::shared_ptr<CalibrationSettingsProperty> calibrationSettings_;
    std::map<std::string, PreparedSettings> loadedSettings_;
    std::shared_ptr<CameraConfigurationsProperty> configurations_;
};

}  // namespace Vantrix::V0::Tof
