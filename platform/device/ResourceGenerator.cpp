/*
 * Turns phone models into a map from relative path to file text; nothing here touches the disk.
 * Generate walks the models, takes a profile from ProfileText for each, and pairs every depth
 * configuration with every resolution of its colour camera to get the calibration texts from
 * CalibrationText. Inconsistent input is reported by throwing std::runtime_error, in which case no
 * map is returned.
 */
#include "platform/device/ResourceGenerator.h"

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace kvar::device {

namespace {

// Nine significant digits without trailing zeros: 0.5 gives "0.5" and 1234.56789012 gives
// "1234.56789". Calibrations are compared as text, so this rounding also decides which values
// count as equal.
std::string Num(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.9g", v);
    return buf;
}

}  // namespace

// Colour camera "0" at 1440x1080 with depth camera "1" at 240x180 gives c0_1440x1080_c1_240x180.
std::string ResourceGenerator::CalibrationKey(const std::string& colorId, int colorWidth,
                                              int colorHeight, const std::string& depthId,
                                              int depthWidth, int depthHeight) {
    return "c" + colorId + "_" + std::to_string(colorWidth) + "x" + std::to_string(colorHeight) +
           "_c" + depthId + "_" + std::to_string(depthWidth) + "x" + std::to_string(depthHeight);
}

// The result is one line of 22 comma-separated values: four colour intrinsics, four depth
// intrinsics, nine rotation elements row by row, three translation components, then colour width
// and height. Readers go by position, so the order must not change.
std::string ResourceGenerator::CalibrationText(const PhoneModel& model,
                                               const TofConfiguration& config, int colorWidth,
                                               int colorHeight) {
    Intrinsics c;
    if (!model.ColorIntrinsics(config.colorCameraId, colorWidth, colorHeight, c)) {
        throw std::runtime_error("no colour resolution " + std::to_string(colorWidth) + "x" +
                                 std::to_string(colorHeight) + " on camera " +
                                 config.colorCameraId);
    }
    const Intrinsics& d = config.intrinsics;
    // The configuration has to belong to this model, because both camera lookups are dereferenced
    // directly.
    const RigidPose e = model.DepthToColor(*model.FindTofCamera(config.cameraId),
                                           model.FindColorCamera(config.colorCameraId)->camera);
    std::vector<double> values = {c.fx, c.fy, c.cx, c.cy, d.fx, d.fy, d.cx, d.cy};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) values.push_back(e.rotation.m[i][j]);
    // Only the translation is scaled: 0.012 is written as 12, while the rotation has no unit.
    values.push_back(e.translation.x * 1000);
    values.push_back(e.translation.y * 1000);
    values.push_back(e.translation.z * 1000);
    std::string t;
    for (double v : values) t.append(Num(v)).append(",");
    t.append(std::to_string(colorWidth)).append(",").append(std::to_string(colorHeight));
    return t;
}

std::string ResourceGenerator::ProfileText(const PhoneModel& model) {
    // A phone whose depth comes from the AR platform only announces the platform's first size.
    const TofConfiguration* found = model.FindConfiguration(model.DefaultConfigurationUid());
    if (!found && model.DaDorira()) found = &model.DaDorira()->depthConfigurations.front();
    if (!found) throw std::runtime_error(model.Name() + ": no depth configuration");
    const TofConfiguration& def = *found;
    // The ordered type keeps keys in the order of assignment. An attribute named like a key set
    // earlier replaces its value, and the default sizes and parameters set afterwards win over
    // attributes of the same name.
    nlohmann::ordered_json p;
    p["version"] = model.Group() + "_v" + model.ProfileVersion();
    p["name"] = model.Name();
    for (const auto& item : model.ProfileAttributes().items()) p[item.key()] = item.value();
    p["defaultResolutionWidth"] = std::to_string(def.width);
    p["defaultResolutionHeight"] = std::to_string(def.height);
    p["fixedInternalParameters"] = {{"fx", Num(def.intrinsics.fx)},
                                    {"fy", Num(def.intrinsics.fy)},
                                    {"cx", Num(def.intrinsics.cx)},
                                    {"cy", Num(def.intrinsics.cy)}};
    return p.dump(2) + "\n";
}

std::map<std::string, std::string> ResourceGenerator::Generate(
    const std::vector<PhoneModel>& models) {
    std::map<std::string, std::string> files;
    std::string groups;
    for (const PhoneModel& m : models) {
        groups += m.Group() + "," + m.Name() + "\n";
        files[m.Group() + "_v" + m.ProfileVersion() + ".json"] = ProfileText(m);
        std::vector<TofConfiguration> depth = m.TofConfigurations();
        if (m.DaDorira())
            depth.insert(depth.end(), m.DaDorira()->depthConfigurations.begin(),
                         m.DaDorira()->depthConfigurations.end());
        for (const TofConfiguration& c : depth) {
            for (const auto& [w, h] : m.FindColorCamera(c.colorCameraId)->resolutions) {
                const std::string path =
                    "Calibrations/" + m.Group() + "/" +
                    CalibrationKey(c.colorCameraId, w, h, c.cameraId, c.width, c.height) + ".txt";
                const std::string text = CalibrationText(m, c, w, h);
                // Configurations that share cameras and sizes map to one path. emplace keeps the
                // first text; an identical second one is harmless, but a different one would make
                // the file depend on the order of the configurations, so it throws.
                auto [it, fresh] = files.emplace(path, text);
                if (!fresh && it->second != text) {
                    throw std::runtime_error(path + ": configurations of one size disagree");
                }
            }
        }
    }
    // One "group,name" line per model, in the order the models were given.
    files["modelgroup.txt"] = groups;
    return files;
}

}  // namespace kvar::device
