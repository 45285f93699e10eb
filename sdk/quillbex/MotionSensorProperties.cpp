#include "sdk/quillbex/MotionSensorProperties.h"

namespace Quillbex {

std::string RotationData::ToString() const {
    return RecordText::Format("{0}(roll={1}, pitch={2}, yaw={3})", Type(), roll, pitch, yaw);
}

std::string AxisMisalignment::ToString() const {
    return RecordText::Format("AxisMisalignment({0}, {1})", MS, Offset);
}

std::string MagneticNorthCalibProperty::ToString() const {
    return RecordText::Format("{0}(declination={1}, inclination={2})", Key(), Declination,
                              Inclination);
}

std::string ImuDataUnitProperty::ToString() const {
    return RecordText::Format("{0}(accel={1}, angular={2}, magnetic={3}, orientation={4})", Key(),
                              Acceleration, AngularVelocity, MagneticField, Orientation);
}

}  // namespace Quillbex
