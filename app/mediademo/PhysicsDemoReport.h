#pragma once

#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldList.h"
#include "engine/scene/Ref.h"

namespace KvApp {

// Sits on the box the demo's fountain plays onto and tells on the console, every
// `reportEverySeconds`, how many of the falling `bodies` have come to rest on the floor
// (slower than 5 cm/s) and how the `fountain` is doing: its live particles and the particle
// hits on this box since the start - the proof in a headless run that the physics is at work.
class PhysicsDemoReport : public Engine::Component, public Engine::PhysicsListener {
public:
    float reportEverySeconds = 1.0f;
    std::vector<Engine::Ref<Engine::Rigidbody>> bodies;
    Engine::Ref<Engine::ParticleSystem> fountain;
    static void DeclareFields(Engine::FieldList<PhysicsDemoReport>& f) {
        f.Field("reportEverySeconds", &PhysicsDemoReport::reportEverySeconds)
            .Field("bodies", &PhysicsDemoReport::bodies)
            .Field("fountain", &PhysicsDemoReport::fountain);
    }

    int particleHits() const { return hits_; }

protected:
    void Update() override;
    void OnParticleCollision(Engine::GameObject& other) override;

private:
    int hits_ = 0;
    float since_ = 0;
};

}  // namespace KvApp
