#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace Engine {

enum class ParticleSystemShapeType { Sphere = 0, Hemisphere = 1, Cone = 2, Box = 3, Mesh = 4 };

// A small deterministic generator (xorshift32): a particle system draws every random value
// from its own, seeded from the system's randomSeed when it starts playing.
class ParticleRandom {
public:
    explicit ParticleRandom(std::uint32_t seed = 0) { Seed(seed); }
    void Seed(std::uint32_t seed) { state_ = (seed * 2654435761u + 0x9e3779b9u) | 1u; }
    std::uint32_t Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

private:
    std::uint32_t state_ = 1;
};

// Where new particles start and which way they fly, in the emitter's local space: a sphere or
// hemisphere (+z half) of `radius` (outwards), a cone along +z with half angle `angle` degrees
// and base `radius`, a box of `boxSize` (along +z), or the triangles of `mesh` (a point on a
// triangle picked by area, along its face normal). A mesh without triangles emits from the
// origin along +z.
struct ParticleEmitterShape {
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float radius = 1.0f;
    float angle = 25.0f;
    Vector3 boxSize = Vector3::one();
    std::shared_ptr<Mesh> mesh;

    // One start point and unit direction.
    void Sample(ParticleRandom& random, Vector3& position, Vector3& direction) const;

private:
    void SampleMesh(ParticleRandom& random, Vector3& position, Vector3& direction) const;
    // Cumulative triangle areas of the mesh, rebuilt when the mesh changes.
    mutable std::vector<float> areas_;
    mutable const Mesh* areasOf_ = nullptr;
    mutable std::size_t areasVertexCount_ = 0;
    mutable std::size_t areasIndexCount_ = 0;
};

}  // namespace Engine
