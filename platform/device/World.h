#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/device/MaterialBank.h"
#include "platform/device/ScenarioTypes.h"
#include "platform/device/WorldTypes.h"

namespace kvar::device {

// The simulated world of one scenario: static room, furniture and sky, and the people, hands
// and phone moving along their tracks. Immutable after construction: every query is a pure
// function of its arguments and may run on any thread at the same time.
class World {
public:
    explicit World(Scenario scenario);

    const Scenario& GetScenario() const { return scenario_; }
    const MaterialBank& Materials() const { return materials_; }
    uint16_t RoomMaterial(RoomFace face) const { return roomMaterials_[static_cast<int>(face)]; }
    uint16_t BoxMaterial(size_t box) const { return boxMaterials_[box]; }

    // The phone frame's pose (phone frame to world) at scenario time tNs (nanoseconds).
    RigidPose PhonePose(int64_t tNs) const;
    // People present at tNs, with their joints.
    std::vector<BodyState> Bodies(int64_t tNs) const;
    // Hands present at tNs, with their 19 points.
    std::vector<HandState> Hands(int64_t tNs) const;
    // Everything that moves at tNs, with the capsules that render it.
    WorldState State(int64_t tNs) const;
    // The static flat surfaces: floor, ceiling, walls (ids 0..5 in RoomFace order) and the top
    // of every box (ids 6 + box index).
    std::vector<PlaneInfo> Planes() const;

    // Nearest surface along a ray at tNs; nothing when the ray leaves through a window or the
    // room (the sky). `direction` need not be normalised.
    std::optional<WorldHit> HitTest(const Vec3& origin, const Vec3& direction, int64_t tNs) const;
    std::optional<WorldHit> HitTest(const Vec3& origin, const Vec3& direction,
                                    const WorldState& state) const;

    // Room face normal (pointing into the room) and which windows cut a face.
    static Vec3 RoomNormal(RoomFace face);
    bool InWindow(RoomFace face, const Vec3& point) const;

private:
    Scenario scenario_;
    MaterialBank materials_;
    std::array<uint16_t, kRoomFaceCount> roomMaterials_{};
    std::vector<uint16_t> boxMaterials_;
    std::vector<std::array<uint16_t, 5>> personMaterials_;  // by BodyPart
    std::vector<uint16_t> handMaterials_;
};

// Scenario seconds of a time in nanoseconds.
inline double Seconds(int64_t tNs) { return static_cast<double>(tNs) * 1e-9; }

}  // namespace kvar::device
