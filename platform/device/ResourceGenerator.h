#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/device/PhoneModel.h"

namespace kvar::device {

// Generates the SDK's resource texts for phone models, so that what the SDK reads about a
// device (device profile, model-group table, depth-to-colour calibrations) is the simulation's
// own model. Paths are relative to the resource folder "DeviceProfiles":
// - "modelgroup.txt": one "group,model name" line per model;
// - "<group>_v<version>.json": the device profile;
// - "Calibrations/<group>/c<colour id>_<w>x<h>_c<depth id>_<w>x<h>.txt": one calibration text
//   per ToF configuration size and colour resolution of its colour camera.
class ResourceGenerator {
public:
    // All files for the given models; throws std::runtime_error when two configurations would
    // need different texts under one calibration key.
    static std::map<std::string, std::string> Generate(const std::vector<PhoneModel>& models);

    // Calibration key of a colour and a depth camera at their sizes.
    static std::string CalibrationKey(const std::string& colorId, int colorWidth, int colorHeight,
                                      const std::string& depthId, int depthWidth, int depthHeight);
    // The 22-value calibration text (no line break) of a configuration and colour resolution.
    static std::string CalibrationText(const PhoneModel& model, const TofConfiguration& config,
                                       int colorWidth, int colorHeight);
    static std::string ProfileText(const PhoneModel& model);
};

}  // namespace kvar::device
