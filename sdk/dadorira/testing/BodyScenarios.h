#pragma once

#include <vector>

#include "platform/device/DeviceTestScenes.h"
#include "platform/device/ScenarioTypes.h"

namespace Vantrix::ThirdParty::DaDoriraConnector::Testing {

// A person standing `distance` metres in front of the phone of the wall scenario (at (0, 1.3,
// -1), looking north), `x` metres to the side, turned `heading` degrees (180 faces the phone).
inline kvar::device::PersonKeyframe Stand(double t, double x, double distance, double heading) {
    kvar::device::PersonKeyframe k;
    k.t = t;
    k.position = kvar::device::Vec2{x, -1 - distance};
    k.heading = heading;
    return k;
}

// A deep room with people along the given tracks (each leaving the world at its `disappear`
// time, < 0: never).
inline kvar::device::Scenario PeopleScenario(const std::vector<std::vector<kvar::device::PersonKeyframe>>& tracks,
                                             const std::vector<double>& disappear = {}) {
    kvar::device::Scenario s = kvar::device::testing::WallScenario(8.0);
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        kvar::device::Person p;
        p.name = "person " + std::to_string(i);
        p.height = 1.75;
        p.disappear = i < disappear.size() ? disappear[i] : -1;
        p.track = tracks[i];
        s.people.push_back(p);
    }
    return s;
}

}  // namespace Vantrix::ThirdParty::DaDoriraConnector::Testing
