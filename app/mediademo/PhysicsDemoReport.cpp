#include "app/mediademo/PhysicsDemoReport.h"

#include <cstdio>

#include "engine/core/Console.h"
#include "engine/runtime/Time.h"

namespace KvApp {

void PhysicsDemoReport::OnParticleCollision(Engine::GameObject& other) {
    (void)other;
    ++hits_;
}

void PhysicsDemoReport::Update() {
    since_ += Engine::Time::deltaTime();
    if (since_ + 1e-4f < reportEverySeconds) return;
    since_ = 0;
    int total = 0, resting = 0;
    for (const auto& ref : bodies) {
        Engine::Rigidbody* body = ref.get();
        if (!body) continue;
        ++total;
        resting += body->velocity().magnitude() < 0.05f;
    }
    const int particles = fountain ? fountain->particleCount() : 0;
    char line[160];
    std::snprintf(line, sizeof line,
                  "physics: %d of %d bodies at rest on the floor; fountain: %d particles, %d hits "
                  "on the box",
                  resting, total, particles, hits_);
    Engine::Console::Log(line);
}

}  // namespace KvApp
