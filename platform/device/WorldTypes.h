#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/device/BodyRig.h"
#include "platform/device/HandSkeleton.h"

// Records the world hands out: what a pixel or ray hit, and the state of people and hands at a
// moment. World coordinates unless said otherwise.
namespace kvar::device {

enum class SurfaceKind : uint8_t { Sky = 0, Floor, Ceiling, Wall, Furniture, Person, Hand };

// What a pixel or a ray hit: a kind and the index of the thing within its kind (the room face,
// the box, the person or the hand of the scenario's lists; 0 for the sky).
struct SurfaceLabel {
    SurfaceKind kind = SurfaceKind::Sky;
    int index = 0;
    bool operator==(const SurfaceLabel&) const = default;
};

struct HandState {
    int index = 0;  // in the scenario's hands list
    std::string name;
    HandSide side = HandSide::Right;
    HandPoints points{};                          // world, metres, in HandPoint order
    std::array<double, kHandShapeCount> shape{};  // blend weights of the named shapes
};

struct BodyState {
    int index = 0;  // in the scenario's people list
    std::string name;
    BodyJoints joints{};  // world, metres, in BodyJoint order
};

enum class PlaneKind { Floor, Ceiling, Wall, TableTop };

// A flat surface of the world: a rectangle with centre, unit normal (pointing into the free
// space) and two unit in-plane axes with half extents.
struct PlaneInfo {
    int id = 0;
    PlaneKind kind = PlaneKind::Floor;
    SurfaceLabel label;
    Vec3 center, normal, axisU, axisV;
    double halfU = 0, halfV = 0;
};

struct WorldHit {
    double distance = 0;  // along the normalised ray direction
    Vec3 point, normal;
    SurfaceLabel label;
};

// A capsule of a person or a hand, with its material.
struct WorldCapsule {
    CapsuleShape shape;
    uint16_t material = 0;
    SurfaceLabel label;
};

// Everything that moves, evaluated at one moment.
struct WorldState {
    double t = 0;     // seconds
    RigidPose phone;  // phone frame to world
    std::vector<BodyState> bodies;
    std::vector<HandState> hands;
    std::vector<WorldCapsule> capsules;
};

}  // namespace kvar::device
