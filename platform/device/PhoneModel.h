#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/device/PhoneModelTypes.h"

namespace kvar::device {

// A simulated phone: its ToF configurations and colour cameras, where each camera sits, and the
// sensor's noise. The built-in models come from platform/device/models/phone_models.json, the
// one source of the device profiles and calibration texts that the SDK reads. Immutable value.
class PhoneModel {
public:
    // Parses a model file (format in platform/device/README.md); `defaultName` receives its
    // "default_model". Throws JsonFieldError.
    static std::vector<PhoneModel> ParseList(const nlohmann::json& document,
                                             std::string* defaultName = nullptr);
    // The built-in models, parsed once on first use (thread-safe).
    static const std::vector<PhoneModel>& Builtin();
    // A built-in model by its name, or nullptr.
    static const PhoneModel* FindBuiltin(const std::string& name);
    // The built-in model named by the file's "default_model".
    static const PhoneModel& BuiltinDefault();

    const std::string& Name() const { return name_; }    // the phone's model name
    const std::string& Group() const { return group_; }  // the model group of the profiles
    const std::string& ProfileVersion() const { return profileVersion_; }
    const nlohmann::json& ProfileAttributes() const { return profileAttributes_; }

    const std::vector<CameraMount>& TofCameras() const { return tofCameras_; }
    const std::vector<TofConfiguration>& TofConfigurations() const { return tofConfigurations_; }
    const std::vector<ColorCamera>& ColorCameras() const { return colorCameras_; }
    int32_t DefaultConfigurationUid() const { return defaultUid_; }
    const TofNoiseParameters& TofNoise() const { return tofNoise_; }
    const ColorNoiseParameters& ColorNoise() const { return colorNoise_; }
    // The builds of the hand recogniser the phone runs ("TFLite", "SNPE"); TFLite by default.
    const std::vector<std::string>& HandLibraries() const { return handLibraries_; }
    bool HasHandLibrary(const std::string& name) const {
        for (const auto& l : handLibraries_)
            if (l == name) return true;
        return false;
    }

    // The AR platform of the phone; none on a phone without it.
    const std::optional<DaDoriraSupport>& DaDorira() const { return daDorira_; }

    // A configuration of the framework's ToF stream (a phone may have none: its depth then
    // comes from the AR platform only).
    const TofConfiguration* FindConfiguration(int32_t uid) const;
    const CameraMount* FindTofCamera(const std::string& id) const;
    const ColorCamera* FindColorCamera(const std::string& id) const;

    // Intrinsics of a colour camera at one of its resolutions, derived from its reference
    // intrinsics: fx, fy and cy scale with the height ratio, cx with the width ratio (the picture
    // is cropped to another aspect ratio, never stretched). False for an unknown camera or size.
    bool ColorIntrinsics(const std::string& cameraId, int width, int height, Intrinsics& out) const;
    // Pose of a camera in the phone frame (ToF or colour), or false for an unknown id.
    bool MountOf(const std::string& cameraId, bool color, RigidPose& out) const;
    // Depth-to-colour extrinsics: p_colour = R * p_depth + T (metres, camera axes).
    RigidPose DepthToColor(const CameraMount& depth, const CameraMount& color) const;

private:
    friend struct PhoneModelParser;

    std::string name_, group_, profileVersion_;
    nlohmann::json profileAttributes_ = nlohmann::json::object();
    std::vector<CameraMount> tofCameras_;
    std::vector<TofConfiguration> tofConfigurations_;
    std::vector<ColorCamera> colorCameras_;
    int32_t defaultUid_ = 0;
    std::optional<DaDoriraSupport> daDorira_;
    TofNoiseParameters tofNoise_;
    std::vector<std::string> handLibraries_{"TFLite"};
    ColorNoiseParameters colorNoise_;
};

}  // namespace kvar::device
