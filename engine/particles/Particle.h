#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

// One live particle as ParticleSystem::GetParticles hands it out and SetParticles takes it
// back. Positions and velocities are in the system's simulation space (world, or the
// system's local space); rotations in degrees, angular velocities in degrees per second, z
// being the roll of the billboard. A particle whose remainingLifetime reaches zero dies.
struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 rotation3D;
    Vector3 angularVelocity3D;
    float startSize = 1;
    Color startColor = Color::white();
    float remainingLifetime = 0;
    float startLifetime = 0;
    std::uint32_t randomSeed = 0;
};

}  // namespace Engine
