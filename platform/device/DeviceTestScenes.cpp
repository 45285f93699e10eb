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

std::string SourcePath(const std::string& relative) {
    return std::string(KVAR_SOURCE_DIR) + "/" + relative;
}

}  // namespace kvar::device::testing
