#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/device/CameraModel.h"
#include "platform/device/HandRecord.h"
#include "platform/device/SimulatedDevice.h"

namespace kvar::device {

// What the recogniser is told by the framework's configuration.
struct HandRecognizerSettings {
    // 0: the hand centre only; 1: the hand points without the arm centre; 2: all 19 points.
    int processLevel = 0;
    // The picture's turn as the screen shows it: 0 portrait, 1 upside down, 2 landscape right,
    // 3 landscape left (the record's a and b axes turn with it).
    int cameraOrientation = 0;
};

// The phone's hand recogniser as the simulated world drives it: for the ToF camera's view at a
// moment it finds the scenario's hands (the nearest of each side), reports their 19 points
// in the record's axes (HandRecord) with the sensor's noise, marks the points it cannot see
// (outside the picture, out of the camera's range, or hidden behind something other than the
// hand itself) as not seen, and derives the 15 pose levels from the hand's finger
// configuration: how far each finger is stretched and whether thumb and index touch.
// A hand whose centre is not seen, or of which fewer than 10 points are seen, is not found.
//
// Immutable; Recognize may run on any thread. The device must outlive the recogniser.
class HandRecognizer {
public:
    HandRecognizer(const SimulatedDevice& device, std::string tofCameraId, CameraModel camera,
                   double range);

    // The recogniser's camera for the ToF configuration `uid` of the phone model, or false.
    static bool ForConfiguration(const SimulatedDevice& device, int32_t uid, std::string& cameraId,
                                 CameraModel& camera, double& range);

    // The same for the depth of the phone's AR platform fed in from outside at width x height:
    // its depth configuration of that size, or false.
    static bool ForOutsideDepth(const SimulatedDevice& device, int width, int height, std::string& cameraId,
                                CameraModel& camera, double& range);

    HandRecord Recognize(int64_t tNs, const HandRecognizerSettings& settings) const;

    // The 15 pose levels (0..1, pose index order Fist .. Heart) of a hand's points, any frame.
    static std::array<float, HandRecord::kPoseCount> PoseLevels(const HandPoints& points);
    // How far each finger (thumb, index, middle, ring, pinky) is stretched: 0 as in a fist, 1 as
    // in an open palm.
    static std::array<double, 5> FingerStretch(const HandPoints& points);

private:
    const SimulatedDevice& device_;
    std::string cameraId_;
    CameraModel camera_;
    double range_;
};

}  // namespace kvar::device
