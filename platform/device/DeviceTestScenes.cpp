#include "platform/device/DeviceTestScenes.h"

namespace kvar::device::testing {

Scenario WallScenario(double distance, uint64_t seed) {
    Scenario s;
    s.file = "wall-scenario";
    s.seed = seed;
    // Wide and high enough that the whole view of every configuration ends on the wall.
    const double half = distance + 1.5;
    s.room.min = {-half, 1.3 - half, -distance - 1};
    s.room.max = {half, 1.3 + half, 2};
    for (Surface& f : s.room.faces) f = Surface{{180, 180, 180}, TextureKind::None, 1, 0.6};
    PhoneKeyframe k;
    k.position = {0, 1.3, -1};
    k.rotation = Mat3::FromColumns({1, 0, 0}, {0, -1, 0}, {0, 0, -1});
    s.phone.push_back(k);
    return s;
}

PhoneKeyframe Looking(double t, const Vec3& from, const Vec3& at) {
    // The phone frame: x right, y down, z the viewing direction.
    const Vec3 forward = Normalized(at - from);
    const Vec3 right = Normalized(Cross(forward, Vec3{0, 1, 0}));
    PhoneKeyframe k;
    k.t = t;
    k.position = from;
    k.rotation = Mat3::FromColumns(right, Cross(forward, right), forward);
    return k;
}

std::string SourcePath(const std::string& relative) {
    return std::string(KVAR_SOURCE_DIR) + "/" + relative;
}

}  // namespace kvar::device::testing
