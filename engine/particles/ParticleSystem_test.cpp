/*
 * Checks particle emission, lifetime, playback control, motion, collision and drawing by running
 * small scenes on the test player's clock. The fixture's helper makes a system with round numbers
 * (speed 0, lifetime 1 s, 10 per second), so the expected counts follow by arithmetic. Tests that
 * need exact particles first stop and clear the system, then add their own with Emit or
 * SetParticles, which keeps the rate emission out of the result. The last test reads back rendered
 * pixels as well as the mesh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/render/Shader.h"
#include "engine/render/testing/RenderPlayerTest.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

class ParticleTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Gravity is set through a static call, so it is fixed for each test here; the gravity
        // test relies on 9.81.
        Physics::gravity({0, -9.81f, 0});
    }
    ParticleSystem* System(const std::string& name = "Fx") {
        auto* o = GameObject::Create(name);
        auto* s = o->AddComponent<ParticleSystem>();
        s->main().startSpeed = 0;
        s->main().startLifetime = 1;
        s->rateOverTime(10);
        return s;
    }
};

// On the 30 fps clock, 10 per second is one particle every third frame (frames 3, 6, 9, ...),
// and with a 1 s lifetime a particle emitted in frame f dies in frame f + 30: the count climbs
// by one every third frame and holds at 10.
TEST_F(ParticleTest, CountsFollowRateAndLifetimeOnTheClock) {
    auto* s = System();
    struct Step {
        int frames;
        int count;
    };
    // Frames are counted from the start, not from the previous step. At frame 59 the particles of
    // frames 30, 33, ..., 57 live; at frame 60 the one from frame 30 dies as a new one appears, so
    // the count stays 10.
    const Step steps[] = {{2, 0}, {3, 1}, {27, 9}, {30, 10}, {59, 10}, {60, 10}};
    int ran = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.frames);
        player.RunFrames(step.frames - ran);
        ran = step.frames;
        EXPECT_EQ(s->particleCount(), step.count);
    }
    // Larger than the live count, so the returned number has to come from the system and not from
    // the buffer's size.
    std::vector<Particle> live(20);
    const int n = s->GetParticles(live);
    ASSERT_EQ(n, 10);
    // Its age is 60 - 33 = 27 frames, or 0.9 s of its 1 s.
    EXPECT_NEAR(live[0].remainingLifetime, 0.1f, 1e-4);  // the oldest, emitted in frame 33
    EXPECT_NEAR(live[9].remainingLifetime, 1.0f, 1e-4);  // emitted in this frame, 60
}

TEST_F(ParticleTest, ANonLoopingSystemStopsEmittingAfterItsDurationAndThenStops) {
    auto* s = System();
    s->main().loop = false;
    s->main().duration = 1;
    player.RunSeconds(1.0);
    EXPECT_EQ(s->particleCount(), 10);
    EXPECT_FALSE(s->isEmitting());
    // Playing outlasts emitting: the system counts as playing until its last particle has died.
    // That one came in frame 30 and is gone by frame 60.
    EXPECT_TRUE(s->isPlaying());
    player.RunSeconds(1.0);
    EXPECT_EQ(s->particleCount(), 0);
    EXPECT_TRUE(s->isStopped());
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(ParticleTest, PlayStopPauseAndClearActOnTheChildrenToo) {
    auto* parent = System("Parent");
    auto* child = System("Child");
    child->transform().SetParent(&parent->transform());
    player.RunSeconds(0.5);
    // 15 frames at one particle every third frame.
    ASSERT_EQ(child->particleCount(), 5);

    parent->Pause();
    EXPECT_TRUE(child->isPaused());
    // Long enough for five more particles if the pause did not reach the child.
    player.RunSeconds(0.5);
    EXPECT_EQ(child->particleCount(), 5);  // frozen

    parent->Play();
    EXPECT_TRUE(child->isPlaying() && child->isEmitting());
    parent->Stop();  // stops emitting; the particles live on
    EXPECT_FALSE(child->isEmitting());
    EXPECT_TRUE(child->isPlaying());
    // Three frames would bring one more particle if the child still emitted. The oldest is only 15
    // frames old by then, so no death can hide it.
    player.RunFrames(3);
    EXPECT_EQ(child->particleCount(), 5);

    // False limits the call to the parent. With emission already stopped, losing its particles
    // also ends its playing state, while the child keeps its five.
    parent->Clear(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_TRUE(parent->isStopped());
    EXPECT_EQ(child->particleCount(), 5);
    parent->Clear();
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_TRUE(child->isStopped());

    parent->Play();
    parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(parent->isStopped() && child->isStopped());
}

TEST_F(ParticleTest, EmitRespectsMaxParticlesAndLiveParticlesCanBeRewritten) {
    auto* s = System();
    s->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    s->main().maxParticles = 4;
    // Far longer than the test runs, so no particle dies between writing and reading back.
    s->main().startLifetime = 1000;
    s->Emit(6);
    EXPECT_EQ(s->particleCount(), 4);
    EXPECT_TRUE(s->isPlaying());
    // Emit brings a stopped system back to playing so that the particles move, without restarting
    // the rate emission.
    EXPECT_FALSE(s->isEmitting());

    std::vector<Particle> buffer(4);
    ASSERT_EQ(s->GetParticles(buffer), 4);
    for (int k = 0; k < 4; ++k) {
        buffer[k].position = {static_cast<float>(k), 2, 0};
        buffer[k].rotation3D = {10, 20, 30};
        buffer[k].angularVelocity3D = {0, 0, 90};
    }
    // The count wins over the buffer's size: the fourth particle is dropped.
    s->SetParticles(buffer, 3);
    EXPECT_EQ(s->particleCount(), 3);
    player.RunSeconds(1.0);
    std::vector<Particle> back(4);
    ASSERT_EQ(s->GetParticles(back), 3);
    EXPECT_TRUE(back[2].position == Vector3(2, 2, 0));  // start speed 0, no gravity modifier
    // 30 degrees at the start plus 90 degrees per second for 1 s. The x angle has no angular
    // velocity and keeps its 10.
    EXPECT_NEAR(back[2].rotation3D.z, 120, 1e-3);
    EXPECT_NEAR(back[2].rotation3D.x, 10, 1e-5);
}

TEST_F(ParticleTest, StartValuesAndGravityShapeNewParticles) {
    auto* s = System();
    s->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    s->main().startSpeed = 2;
    s->main().startSize = 0.25f;
    s->main().startRotation3D = true;
    // Start rotation is given in radians, while the particle's rotation3D is in degrees: -PI/2
    // arrives as -90, and 0.5 as about 28.65.
    s->main().startRotation = {-Mathf::PI / 2, 0.5f, 0};
    s->main().gravityModifier = 1;
    s->main().simulationSpace = ParticleSystemSimulationSpace::World;
    s->shape().shapeType = ParticleSystemShapeType::Box;
    // A box without extent leaves a single emission point, so the particle starts exactly at the
    // object's position.
    s->shape().boxSize = Vector3::zero();
    s->transform().position({0, 5, 0});
    s->transform().rotation(Quaternion::Euler(-90, 0, 0));  // +z of the emitter points up
    s->Emit(1);
    const Particle p = s->particles().at(0);
    EXPECT_TRUE(p.position == Vector3(0, 5, 0));
    EXPECT_TRUE(p.velocity == Vector3(0, 2, 0));
    EXPECT_NEAR(p.rotation3D.x, -90, 1e-4);
    EXPECT_NEAR(p.rotation3D.y, 0.5f * Mathf::Rad2Deg, 1e-4);
    EXPECT_FLOAT_EQ(p.startSize, 0.25f);
    s->Simulate(0.1f);
    // Semi-implicit: v = 2 - 0.981, y = 5 + 0.1 v.
    EXPECT_NEAR(s->particles()[0].velocity.y, 2 - 0.981f, 1e-5);
    // The new velocity moves the particle: 5 + 0.1 * 1.019 = 5.1019. Using the old one would give
    // 5.2.
    EXPECT_NEAR(s->particles()[0].position.y, 5 + 0.1f * (2 - 0.981f), 1e-5);
}

TEST_F(ParticleTest, MeshShapesEmitFromTheTrianglesAlongTheirNormals) {
    auto mesh = std::make_shared<Mesh>();
    // The two triangles have the same shape and lie at y = 0 and y = 5, so the height tells which
    // one a particle came from. The vertex at y = 9 would show up as a third height if vertices
    // were sampled instead of triangles.
    const Vector3 v[] = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}, {6, 5, 5}, {5, 5, 6}, {9, 9, 9}};
    const int t[] = {0, 2, 1, 3, 5, 4};  // two triangles facing up; the last vertex is unused
    mesh->SetVertices(v);
    mesh->SetTriangles(t);
    auto* s = System();
    s->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    s->main().startSpeed = 1;
    // Room for the whole burst; a lower cap would cut it short.
    s->main().maxParticles = 200;
    s->shape().shapeType = ParticleSystemShapeType::Mesh;
    s->shape().mesh = mesh;
    s->Emit(200);
    int onFirst = 0;
    for (const Particle& p : s->particles()) {
        SCOPED_TRACE(p.position.x);
        const bool first = p.position.y == 0;
        EXPECT_TRUE(first || p.position.y == 5);
        const Vector3 local = first ? p.position : p.position - Vector3(5, 5, 5);
        EXPECT_GE(local.x, 0);
        EXPECT_GE(local.z, 0);
        // Inside the right triangle x + z is at most 1; the small excess allows for rounding.
        EXPECT_LE(local.x + local.z, 1.0001f);
        EXPECT_TRUE(p.velocity == Vector3(0, 1, 0));
        onFirst += first;
    }
    // With even odds the mean is 100 and the standard deviation about 7, so these limits lie more
    // than five deviations out.
    EXPECT_GT(onFirst, 60);  // equal areas: about half each
    EXPECT_LT(onFirst, 140);
}

TEST_F(ParticleTest, ARunIsTheSameForTheSameSeed) {
    auto run = [&](std::uint32_t seed) {
        auto* s = System();
        s->randomSeed = seed;
        s->main().startSpeed = 3;
        s->shape().shapeType = ParticleSystemShapeType::Sphere;
        // Stopped and played again after the seed is set, so that the run starts from it.
        s->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        s->Play();
        player.RunSeconds(0.5);
        std::vector<Vector3> out;
        for (const auto& p : s->particles()) out.push_back(p.position);
        // Removed at once, so that the next run has no earlier system beside it.
        Object::DestroyImmediate(&s->gameObject());
        return out;
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    // Compared exactly, not within a tolerance: the same seed has to repeat the same arithmetic.
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].x == b[i].x && a[i].y == b[i].y);
    EXPECT_FALSE(a[0].x == c[0].x);
}

// Records the name of the other object for each particle collision, in the order reported. It sits
// on both the emitter and the box, so both ends of the report can be checked.
class HitLog : public Component, public PhysicsListener {
public:
    std::vector<std::string> hits;

protected:
    void OnParticleCollision(GameObject& other) override { hits.push_back(other.name()); }
};

TEST_F(ParticleTest, ParticlesBounceOffCollidersAndReportTheCollision) {
    auto* box = GameObject::Create("Box");
    box->AddComponent<BoxCollider>()->size({4, 1, 4});  // top at y = 0.5
    auto* boxLog = box->AddComponent<HitLog>();
    auto* s = System();
    s->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    auto* fxLog = s->gameObject().AddComponent<HitLog>();
    s->main().simulationSpace = ParticleSystemSimulationSpace::World;
    s->main().startLifetime = 10;
    s->collision().enabled = true;
    s->collision().bounce = 0.5f;
    s->transform().position({0, 2, 0});
    Particle p;
    p.position = {0, 2, 0};
    // Covers the 1.5 m to the box's top in 0.25 s. Without a collision it would be at y = -1 after
    // the half second, below the limit checked.
    p.velocity = {0, -6, 0};
    p.startLifetime = p.remainingLifetime = 10;
    s->SetParticles(std::vector<Particle>{p});
    player.RunSeconds(0.5);
    ASSERT_EQ(s->particleCount(), 1);
    EXPECT_GE(s->particles()[0].position.y, 0.5f);
    ASSERT_FALSE(fxLog->hits.empty());
    EXPECT_EQ(fxLog->hits[0], "Box");
    ASSERT_FALSE(boxLog->hits.empty());
    EXPECT_EQ(boxLog->hits[0], "Fx");
}

class ParticleRenderTest : public Testing::RenderPlayerTest {};

TEST_F(ParticleRenderTest, TheRendererDrawsOneCameraFacingQuadPerParticle) {
    Camera* camera = MakeCamera("Camera", {0, 0, -5});
    (void)camera;
    auto* o = GameObject::Create("Fx");
    auto* s = o->AddComponent<ParticleSystem>();
    s->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    s->main().startSize = 1;
    s->main().startColor = Color::green();
    s->main().startSpeed = 0;
    s->shape().shapeType = ParticleSystemShapeType::Box;
    s->shape().boxSize = Vector3::zero();
    auto material = std::make_shared<Material>(Shader::Find("Unlit/VertexColor"));
    auto* renderer = o->AddComponent<ParticleSystemRenderer>();
    // Needed for the draw: without a first material the renderer returns before it fills its mesh.
    renderer->sharedMaterial(material);
    s->Emit(2);
    player.Step();
    EXPECT_EQ(renderer->mesh().vertexCount(), 2);  // unturned: one square per particle
    EXPECT_EQ(Pixel(16, 32), Color32(0, 255, 0, 255));  // the centre is green
    EXPECT_EQ(Pixel(1, 1), Color32(0, 0, 0, 255));      // a corner is not
    // 1 m at 5 m under a 60° field of view on a 64-pixel-high screen is 64 / (2 · 5 · tan 30°)
    // = 11.09 pixels, x 10.46 to 21.54 around the centre: the 12 pixel centres 10.5 .. 21.5.
    int across = 0;
    for (int x = 0; x < 32; ++x) across += Pixel(x, 32) == Color32(0, 255, 0, 255);
    EXPECT_EQ(across, 12);

    // Turned by 45°, the same particles are two triangles each, a diamond.
    std::vector<Particle> turned(s->particles());
    // One turned particle would be enough to switch the batch to quads; here both are turned,
    // giving 2 * 4 vertices and 2 * 6 indices.
    for (auto& p : turned) p.rotation3D = {0, 0, 45};
    s->SetParticles(turned);
    player.Step();
    EXPECT_EQ(renderer->mesh().vertexCount(), 8);
    EXPECT_EQ(renderer->mesh().GetIndices(0).size(), 12u);
    EXPECT_EQ(Pixel(16, 32), Color32(0, 255, 0, 255));
    // The pixel's centre lies 4.5 pixels left of and 4.5 above or below the middle. That is within
    // the square's half side of 5.54, but 4.5 + 4.5 = 9 exceeds the diamond's half diagonal of
    // 7.84.
    EXPECT_EQ(Pixel(11, 27), Color32(0, 0, 0, 255));  // inside the square, outside the diamond
}

}  // namespace
}  // namespace Engine
