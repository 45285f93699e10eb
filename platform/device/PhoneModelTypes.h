#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/CameraModel.h"
#include "platform/device/DeviceMath.h"

// The plain records that describe a simulated phone model (see PhoneModel).
namespace kvar::device {

// Values of the framework's lens-facing field.
enum class LensFacing : int32_t { Front = 0, Back = 1, External = 2 };

// A physical camera on the phone: its pose in the phone frame (p_phone = mount * p_camera,
// metres; the phone frame has the camera axes of the main back camera: x right, y down, z out
// of the back of the phone).
struct CameraMount {
    std::string id;
    LensFacing facing = LensFacing::Back;
    RigidPose mount;
};

// One configuration of the ToF stream.
struct TofConfiguration {
    int32_t uid = 0;
    std::string name;
    std::string cameraId;
    std::string colorCameraId;
    int width = 0, height = 0;
    double frameRate = 30;
    double unambiguousRange = 5;  // metres; farther surfaces give no depth
    LensFacing lensFacing = LensFacing::Back;
    Intrinsics intrinsics;
    bool isCalibrated = true;
    bool isDepthPrivate = false;
};

// A colour camera: intrinsics at a reference resolution, the resolutions it offers.
struct ColorCamera {
    CameraMount camera;
    double frameRate = 30;
    int referenceWidth = 0, referenceHeight = 0;
    Intrinsics reference;
    std::vector<std::pair<int, int>> resolutions;
};

// How the ToF sensor's return signal and noise depend on the scene. The amplitude of a return is
// amplitudeAt1m * reflectivity * cos(incidence) / distance², in confidence units; its depth noise
// is Gaussian-like with sigma = max(sigmaMinMm, sigmaMmAtReference * sqrt(referenceAmplitude /
// amplitude)). Returns weaker than amplitudeMin, nearer than minRange or beyond the
// configuration's unambiguous range give no depth.
struct TofNoiseParameters {
    double amplitudeAt1m = 3000;
    double amplitudeMax = 4095;
    double amplitudeMin = 24;
    double referenceAmplitude = 1500;
    double sigmaMmAtReference = 4;
    double sigmaMinMm = 1;
    double deadPixelRate = 0.001;
    double minRange = 0.1;
};

// What the AR platform offers on a phone that has it: the depth sensor's configurations (the
// depth images of its sessions, in the format of a ToF configuration; `uid` numbers them), the
// colour camera and size of its camera images, and the session features it supports (names as
// its configurations ask for them: "world", "body", "body_mask", "plane_horizontal",
// "plane_vertical", "scene_mesh", "depth").
struct DaDoriraSupport {
    std::vector<TofConfiguration> depthConfigurations;
    std::string cameraId;
    int imageWidth = 0, imageHeight = 0;
    std::vector<std::string> features;
};

struct ColorNoiseParameters {
    double sigma = 1.5;  // grey levels
};

}  // namespace kvar::device
