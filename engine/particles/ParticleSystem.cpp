/*
 * Runs the particle effect: a small state machine decides whether the system advances, and
 * Simulate does one frame's work. Each step first moves, collides and ages the living particles,
 * then emits new ones, then checks whether the system has run dry. state_ and emitting_ are
 * separate because a system goes on playing after emission ends until its last particle dies.
 * Collision messages are sent once the particle list is consistent again, since listeners may call
 * back into the system.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/particles/ParticleJson.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"

namespace Engine {
namespace {

// Frames of 1/30 s add up to a little less than a whole second in floats; the emission count
// and the deaths allow for that.
constexpr double kEmitSlack = 1e-4;
constexpr float kDeathSlack = 1e-5f;
// A bounced particle is put back this far above the surface: a ray that starts closer to a
// surface (or just inside it) can miss it, and the particle would fall through.
constexpr float kSkin = 5e-3f;

}  // namespace

void ParticleSystem::DeclareFields(FieldList<ParticleSystem>& f) {
    f.Field("main", &ParticleSystem::main_)
        .Field("shape", &ParticleSystem::shape_)
        .Field("collision", &ParticleSystem::collision_)
        .Field("rateOverTime", &ParticleSystem::rateOverTime_)
        .Field("randomSeed", &ParticleSystem::randomSeed);
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (auto* s : Family(withChildren)) s->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (auto* s : Family(withChildren)) s->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
    // Stopped systems are passed over, so a later Play starts them afresh instead of resuming
    // them.
    for (auto* s : Family(withChildren))
        if (s->state_ == State::Playing) s->state_ = State::Paused;
}

void ParticleSystem::Clear(bool withChildren) {
    for (auto* s : Family(withChildren)) {
        s->particles_.clear();
        // With no particles left and no emission there is nothing more to play, so the system
        // stops now rather than at its next step. One that still emits keeps playing.
        if (s->state_ == State::Playing && !s->emitting_) s->state_ = State::Stopped;
    }
}

void ParticleSystem::PlaySelf() {
    // Resuming touches only the state, so the cycle time, the fractional emission and the emitting
    // flag carry on where they were.
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing && emitting_) return;
    // Only a start from stopped reseeds, which makes each such run repeat the same sequence.
    // Restarting while old particles are still alive begins a new cycle but continues the
    // sequence.
    if (state_ == State::Stopped) random_.Seed(randomSeed);
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) particles_.clear();
    // Remaining particles keep the system playing so that they can live out their time; Simulate
    // stops it after the last one.
    state_ = particles_.empty() ? State::Stopped : State::Playing;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Seeds as PlaySelf does, but leaves emitting_ false so that rateOverTime adds nothing to the
    // burst.
    if (state_ == State::Stopped) {
        random_.Seed(randomSeed);
        state_ = State::Playing;
        emitting_ = false;
    }
    EmitSelf(count);
}

void ParticleSystem::EmitSelf(int count) {
    // With maxParticles 1000 and 990 alive, a request for 25 yields 10 and the other 15 are
    // dropped. The max covers a limit lowered below the current count.
    const int room = std::max(0, main_.maxParticles - particleCount());
    count = std::min(count, room);
    if (count <= 0) return;
    const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform& t = transform();
    const Vector3 startRotation =
        main_.startRotation3D ? main_.startRotation * Mathf::Rad2Deg
                              : Vector3(0, 0, main_.startRotation.z * Mathf::Rad2Deg);
    particles_.reserve(particles_.size() + static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vector3 position, direction;
        shape_.Sample(random_, position, direction);
        Particle p;
        // In world space the emitter's transform is applied once, at birth, so moving the emitter
        // later does not drag its particles along.
        p.position = world ? t.TransformPoint(position) : position;
        p.velocity = (world ? t.TransformDirection(direction) : direction) * main_.startSpeed;
        p.rotation3D = startRotation;
        p.startSize = main_.startSize;
        p.startColor = main_.startColor;
        p.startLifetime = main_.startLifetime;
        p.remainingLifetime = main_.startLifetime;
        // Drawn after the shape's own draws; adding or reordering draws in this loop changes every
        // later particle for a given seed.
        p.randomSeed = random_.Next();
        particles_.push_back(p);
    }
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int size) {
    const auto n = static_cast<std::size_t>(
        std::clamp(size, 0, std::min(static_cast<int>(in.size()), std::max(0, main_.maxParticles))));
    // The span must not point into particles_ itself, because vector::assign does not allow a
    // source range inside the vector.
    particles_.assign(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(n));
    if (state_ == State::Stopped && n > 0) {
        state_ = State::Playing;
        emitting_ = false;
    }
}

void ParticleSystem::Awake() {
    if (main_.playOnAwake) PlaySelf();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

void ParticleSystem::Simulate(float seconds) {
    // Written as a negated comparison so that NaN is refused along with negative times; zero
    // passes.
    if (state_ != State::Playing || !(seconds >= 0)) return;
    if (particleCount() > std::max(0, main_.maxParticles))
        particles_.resize(static_cast<std::size_t>(std::max(0, main_.maxParticles)));
    // Moving comes before emitting, so new particles stay at their start point for this step and
    // take their first move in the next.
    Move(seconds);
    if (emitting_) {
        time_ += seconds;
        emitDebt_ += static_cast<double>(rateOverTime_) * seconds;
        // Whole particles are emitted and the fraction is carried over: rate 10 over 0.25 s gives
        // 2.5, so 2 now and 0.5 kept, and the next such step reaches 3. The slack can leave the
        // remainder slightly negative, which evens out later.
        const double whole = std::floor(emitDebt_ + kEmitSlack);
        emitDebt_ -= whole;
        EmitSelf(static_cast<int>(whole));
        if (time_ + kEmitSlack >= main_.duration) {
            // Subtracting the duration keeps the overrun, so 5.02 s of a 5 s cycle continues at
            // 0.02. The max is needed because the slack can end a cycle just before its full
            // length.
            if (main_.loop && main_.duration > 0)
                time_ = std::max(0.0, time_ - main_.duration);
            else
                emitting_ = false;
        }
    }
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

void ParticleSystem::Move(float dt) {
    const bool world = main_.simulationSpace == ParticleSystemSimulationSpace::World;
    const Transform& t = transform();
    Vector3 gravity = Physics::gravity() * main_.gravityModifier;
    // Local particles keep their velocities in the system's own frame, so gravity is turned into
    // that frame first.
    if (!world) gravity = t.InverseTransformDirection(gravity);
    std::vector<Ref<GameObject>> hitObjects;
    if (collision_.enabled) Physics::SyncTransforms();
    // Survivors are packed towards the front in order. The write position never passes the read
    // position, and p is a copy, so nothing unread is overwritten.
    std::size_t alive = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= kDeathSlack) continue;
        // Velocity changes first and the step uses the new value: from rest with gravity -10 and
        // dt 0.1, velocity becomes -1 and the step -0.1.
        p.velocity = p.velocity + gravity * dt;
        const Vector3 step = p.velocity * dt;
        bool bounced = false;
        // A zero step has no direction to cast a ray along.
        if (collision_.enabled && step.sqrMagnitude() > 0) {
            const Vector3 from = world ? p.position : t.TransformPoint(p.position);
            const Vector3 move = world ? step : t.TransformVector(step);
            RaycastHit hit;
            if (Physics::Raycast(from, move, hit, move.magnitude(), QueryTriggerInteraction::Ignore)) {
                const Vector3 n = hit.normal;
                Vector3 v = world ? p.velocity : t.TransformVector(p.velocity);
                const Vector3 vn = n * Vector3::Dot(v, n);
                // Splits off the part along the normal and returns it reversed, scaled by bounce.
                // With normal (0, 1, 0), bounce 0.5 and dampen 0, velocity (3, -4, 0) becomes (3,
                // 2, 0); dampen 0.1 then makes it (2.7, 1.8, 0).
                v = (v - vn - vn * collision_.bounce) * (1.0f - collision_.dampen);
                const Vector3 at = hit.point + n * kSkin;
                p.position = world ? at : t.InverseTransformPoint(at);
                p.velocity = world ? v : t.InverseTransformVector(v);
                // Taken from the start lifetime, not from what is left: a loss of 0.25 with a
                // start lifetime of 4 costs 1 second per hit.
                p.remainingLifetime -= collision_.lifetimeLoss * p.startLifetime;
                bounced = true;
                GameObject* other = &hit.collider->gameObject();
                // Each object is listed once per step, however many particles hit it.
                if (std::none_of(hitObjects.begin(), hitObjects.end(),
                                 [&](const Ref<GameObject>& r) { return r.get() == other; }))
                    hitObjects.emplace_back(other);
                // The hit is already listed, so a particle that dies on impact still causes a
                // message.
                if (p.remainingLifetime <= kDeathSlack) continue;
            }
        }
        // A bounced particle has been placed at the surface; the rest of its step is dropped, and
        // the new velocity takes effect next time.
        if (!bounced) p.position = p.position + step;
        p.rotation3D = p.rotation3D + p.angularVelocity3D * dt;
        particles_[alive++] = p;
    }
    particles_.resize(alive);
    if (!collision_.sendCollisionMessages) return;
    // A handler may destroy this system's object, so self is tested before gameObject() is used
    // again.
    Ref<GameObject> self(&gameObject());
    for (const auto& ref : hitObjects) {
        GameObject* other = ref.get();
        if (!other || !self) break;
        PhysicsListener::Send(gameObject(), "OnParticleCollision",
                              [&](PhysicsListener& l) { l.OnParticleCollision(*other); });
        if (!ref || !self) break;
        PhysicsListener::Send(*other, "OnParticleCollision",
                              [&](PhysicsListener& l) { l.OnParticleCollision(gameObject()); });
    }
}

}  // namespace Engine
