#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleEmitterShape.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"

namespace Engine {

enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };

// The start values of new particles and the system's clock.
struct ParticleMainModule {
    float duration = 5.0f;  // seconds of emission per cycle
    bool loop = true;
    bool playOnAwake = true;
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // metres per second along the shape's direction
    float startSize = 1.0f;      // metres (the billboard's edge)
    // With startRotation3D the start rotation is (x, y, z) in radians, else only z counts.
    bool startRotation3D = false;
    Vector3 startRotation = Vector3::zero();
    Color startColor = Color::white();
    float gravityModifier = 0.0f;  // times Physics::gravity
    int maxParticles = 1000;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
};

// Particles bouncing off the physics world's solid colliders (a ray along each particle's
// step). `bounce` keeps that part of the velocity along the normal, `dampen` takes that part of
// the whole velocity away, `lifetimeLoss` that part of the start lifetime.
struct ParticleCollisionModule {
    bool enabled = false;
    float bounce = 0.5f;
    float dampen = 0.0f;
    float lifetimeLoss = 0.0f;
    bool sendCollisionMessages = true;
};

// A particle effect: emits particles over time (rateOverTime per second) or on Emit, moves
// them under gravity and their own velocity, turns them, ages them and lets them die; the
// ParticleSystemRenderer on the same object draws them as billboards. Runs on the engine
// clock (Time::deltaTime in Update, scaled time), deterministic for a given randomSeed.
//
// States: playing (emitting, or no longer emitting while particles live on), paused (frozen)
// and stopped (no particle left). Play, Stop, Pause and Clear act on the systems of the
// children too unless told not to. Main thread only.
class ParticleSystem : public Component {
public:
    static void DeclareFields(FieldList<ParticleSystem>& f);

    ParticleMainModule& main() { return main_; }
    const ParticleMainModule& main() const { return main_; }
    ParticleEmitterShape& shape() { return shape_; }
    ParticleCollisionModule& collision() { return collision_; }
    // Particles per second while emitting.
    float rateOverTime() const { return rateOverTime_; }
    void rateOverTime(float perSecond) { rateOverTime_ = perSecond < 0 ? 0 : perSecond; }
    std::uint32_t randomSeed = 0;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits `count` particles now (fewer when maxParticles is reached); a stopped system then
    // plays without emitting, so the particles move.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return static_cast<float>(time_); }

    // Copies up to out.size() live particles into `out`; returns how many.
    int GetParticles(std::span<Particle> out) const;
    // Replaces the live particles with the first `size` of `in` (at most maxParticles).
    void SetParticles(std::span<const Particle> in, int size);
    void SetParticles(std::span<const Particle> in) {
        SetParticles(in, static_cast<int>(in.size()));
    }
    // The live particles, in simulation space.
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the system by `seconds` as one frame would (what Update does with deltaTime).
    void Simulate(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    enum class State { Stopped, Playing, Paused };
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void EmitSelf(int count);
    void Move(float seconds);
    std::vector<ParticleSystem*> Family(bool withChildren);

    ParticleMainModule main_;
    ParticleEmitterShape shape_;
    ParticleCollisionModule collision_;
    float rateOverTime_ = 10.0f;

    State state_ = State::Stopped;
    bool emitting_ = false;
    double time_ = 0;
    double emitDebt_ = 0;
    ParticleRandom random_;
    std::vector<Particle> particles_;
};

}  // namespace Engine
