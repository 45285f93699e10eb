#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"

namespace KvApp::SDK::HandEvent {

enum class PalmFacing : std::int32_t { Up = 0, Down = 1, UnKnow = 2, NoHand = 3 };

// The palm of the current hand: its normal in world space (not normalised), a coarse facing,
// and the angle in degrees (0 to 180) between the normal and the AR camera's up direction.
struct HandState {
    Engine::Vector3 normal = Engine::Vector3::zero();
    PalmFacing facing = PalmFacing::UnKnow;
    float angle = 0.0f;
};

}  // namespace KvApp::SDK::HandEvent
