// One fixed step of 500 boxes falling in heaps onto a floor: through the engine's physics
// world (scene objects, colliders, bodies, transforms written back, contact messages) against
// the same scene built and stepped by Bullet directly. Each benchmark builds its scene anew and
// steps it the same number of times, so both see the same motion.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "bench/RatioReporter.h"
#include "engine/core/Console.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kBodies = 500;
constexpr float kStep = 0.02f;
// 150 steps of 0.02 cover 3 seconds of simulated falling.
constexpr int kSteps = 150;

// Gives the starting centre of box i, shared by both benchmarks so their scenes match. Box 237 has
// x = 7, z = 3, y = 2 and starts at (2.8, 3.0, -1.7). The lowest layer is centred at 0.6, which
// leaves unit boxes 0.1 above the floor, and each higher layer is shifted by 0.05 along x.
Engine::Vector3 Start(int i) {
    // 10 x 10 columns of 5, a little apart so that they tumble.
    const int x = i % 10, z = (i / 10) % 10, y = i / 100;
    return {1.1f * static_cast<float>(x) - 5.0f + 0.05f * static_cast<float>(y),
            0.6f + 1.2f * static_cast<float>(y), 1.1f * static_cast<float>(z) - 5.0f};
}

void EngineStep(benchmark::State& state) {
    Engine::ConsoleCapture quiet;
    Engine::Player player;
    player.Boot();
    Engine::Physics::gravity({0, -9.81f, 0});
    auto* ground = Engine::GameObject::Create("Ground");
    ground->transform().position({0, -0.5f, 0});
    // One unit high and centred at -0.5, so the floor's top is at y = 0.
    ground->AddComponent<Engine::BoxCollider>()->size({40, 1, 40});
    for (int i = 0; i < kBodies; ++i) {
        auto* box = Engine::GameObject::Create("Box");
        box->transform().position(Start(i));
        box->AddComponent<Engine::BoxCollider>();
        box->AddComponent<Engine::Rigidbody>();
    }
    for (auto _ : state) Engine::Physics::Simulate(kStep);
    player.Quit();
}
// The count is fixed because the cost of a step changes as the heaps form; a count chosen by the
// library could differ between the two benchmarks and time different stages of the fall.
BENCHMARK(EngineStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BulletDirectStep(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setGravity(btVector3(0, -9.81f, 0));
    // Bullet takes half extents, so this is the same 40 x 1 x 40 floor.
    btBoxShape groundShape(btVector3(20, 0.5f, 20));
    btCollisionObject ground;
    ground.setCollisionShape(&groundShape);
    ground.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    world.addCollisionObject(&ground);
    // Bullet keeps raw pointers to these objects. Holding each through a unique_ptr keeps its
    // address fixed while the vectors grow.
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> motions;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < kBodies; ++i) {
        const Engine::Vector3 p = Start(i);
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f)));
        btVector3 inertia;
        // Fills in the inertia for mass 1, which the construction info needs for the box to
        // rotate.
        shapes.back()->calculateLocalInertia(1, inertia);
        motions.push_back(std::make_unique<btDefaultMotionState>(
            btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
        btRigidBody::btRigidBodyConstructionInfo info(1, motions.back().get(), shapes.back().get(),
                                                      inertia);
        // Set explicitly because Bullet's own default is no angular damping.
        info.m_angularDamping = 0.05f;
        bodies.push_back(std::make_unique<btRigidBody>(info));
        world.addRigidBody(bodies.back().get());
    }
    // With zero substeps allowed, Bullet advances by exactly the given time in one step, without
    // accumulating or interpolating, so one iteration is one step.
    for (auto _ : state) world.stepSimulation(kStep, 0, kStep);
    // The bodies are destroyed before the world, being declared after it, so they must leave it
    // first.
    for (auto& b : bodies) world.removeRigidBody(b.get());
    world.removeCollisionObject(&ground);
}
BENCHMARK(BulletDirectStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Bench::RatioReporter reporter;
    Bench::RunInterleaved(argc, argv, reporter);
    reporter.PrintRatio("physics_step_vs_bullet_direct", "EngineStep", "BulletDirectStep", 1.2);
    benchmark::Shutdown();
    return 0;
}
