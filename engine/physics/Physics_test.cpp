/*
 * Steps small scenes through the physics engine and compares poses, velocities, bounds, ray hits
 * and logged messages with values worked out by hand. The fixture builds objects from a collider,
 * an optional Rigidbody and a ContactLog, then the tests let the player run frames, which carry
 * out the fixed steps. Each ContactLog writes its object's trigger and collision messages to one
 * journal shared by the whole process, and tests count exact lines in it. Gravity and that journal
 * are global state, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/testing/SceneTestKit.h"

namespace Engine {
namespace {

// Journals the physics messages of its object: "<object>.<message>(<other object>)".
class ContactLog : public Component, public PhysicsListener {
public:
    // A function-local static gives one journal to all logs. It outlives the objects that wrote to
    // it, so SetUp has to empty it or counts would carry over from earlier tests.
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    // Counts whole-line matches; each comparison adds 0 or 1. The object name is part of the line,
    // so both sides of one contact are counted separately.
    static int Count(const std::string& line) {
        int n = 0;
        for (const auto& l : Lines()) n += l == line;
        return n;
    }
    // Contacts of the latest OnCollisionEnter only; a further enter replaces them, and an exit
    // leaves them as they are.
    std::vector<ContactPoint> lastContacts;
    int fixedUpdates = 0;
    // Force in newtons applied again at each fixed step, because a ForceMode.Force push acts over
    // one step only.
    Vector3 forcePerStep;

protected:
    void FixedUpdate() override {
        ++fixedUpdates;
        // The length check comes first because Ground carries a ContactLog but no Rigidbody; with
        // a zero force the missing component is not touched.
        if (forcePerStep.sqrMagnitude() > 0) GetComponent<Rigidbody>()->AddForce(forcePerStep);
    }
    void OnTriggerEnter(Collider& other) override { Note("OnTriggerEnter", other.gameObject()); }
    void OnTriggerExit(Collider& other) override { Note("OnTriggerExit", other.gameObject()); }
    void OnCollisionEnter(const Collision& c) override {
        lastContacts = c.contacts;
        Note("OnCollisionEnter", *c.gameObject);
    }
    void OnCollisionExit(const Collision& c) override { Note("OnCollisionExit", *c.gameObject); }

private:
    // Builds the journal line, such as "Box.OnCollisionEnter(Ground)". Tests compare this text
    // exactly, so a change of format here breaks every Count call.
    void Note(const char* what, GameObject& other) {
        Lines().push_back(gameObject().name() + "." + what + "(" + other.name() + ")");
    }
};

class PhysicsTest : public Testing::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Set after the base SetUp and before a test makes any body, so tests start from the
        // gravity that their expected numbers use.
        Physics::gravity({0, -9.81f, 0});
        ContactLog::Lines().clear();
    }
    void TearDown() override {
        PlayerTest::TearDown();
        // Gravity outlives the test, and one test sets it to zero; restoring it keeps that from
        // reaching tests of other fixtures.
        Physics::gravity({0, -9.81f, 0});
    }

    // A static box whose top face is at y = 0.
    GameObject* Ground(float width = 20) {
        auto* g = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so it spans y = -1 to 0. It has no Rigidbody,
        // which makes it static.
        g->transform().position({0, -0.5f, 0});
        g->AddComponent<BoxCollider>()->size({width, 1, width});
        g->AddComponent<ContactLog>();
        return g;
    }
    // Makes a dynamic body with a default collider of type C. The default box and sphere both
    // reach 0.5 below their centre, so on the ground they rest at y = 0.5.
    template <class C = BoxCollider>
    GameObject* Body(const std::string& name, const Vector3& position, float mass = 1) {
        auto* o = GameObject::Create(name);
        o->transform().position(position);
        o->AddComponent<C>();
        o->AddComponent<Rigidbody>()->mass(mass);
        o->AddComponent<ContactLog>();
        return o;
    }
};

// Bullet integrates semi-implicitly: after n fixed steps of dt from rest the body has fallen
// g dt² n (n + 1) / 2 and moves at g dt n. One second at 0.02 s: 50 steps, 5.00310 m, 9.81 m/s.
TEST_F(PhysicsTest, FreeFallOverOneSecondMatchesTheFixedStepWithinAMillimetre) {
    auto* ball = Body<SphereCollider>("Ball", {0, 10, 0});
    player.RunSeconds(1.0);  // 30 frames, 50 fixed steps
    EXPECT_EQ(ball->GetComponent<ContactLog>()->fixedUpdates, 50);
    const float dt = 0.02f, g = 9.81f, n = 50;
    // With these numbers the drop is 9.81 * 0.0004 * 50 * 51 / 2 = 5.0031, so y should be 4.9969.
    // The continuous formula g t² / 2 gives 4.905 and would miss the tolerance by far.
    EXPECT_NEAR(ball->transform().position().y, 10 - g * dt * dt * n * (n + 1) / 2, 0.001);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -g * dt * n, 0.001);
    EXPECT_NEAR(ball->transform().position().x, 0, 1e-6);
}

TEST_F(PhysicsTest, FixedStepsDoNotDependOnTheFrameRate) {
    // A frame now lasts 1/60 s, shorter than the 0.02 s step, so some frames run no step at all;
    // the total over one second must still be 50.
    Time::targetFrameRate(60);
    auto* ball = Body<SphereCollider>("Ball", {0, 10, 0});
    player.RunSeconds(1.0);  // 60 frames, still 50 fixed steps
    EXPECT_EQ(ball->GetComponent<ContactLog>()->fixedUpdates, 50);
    EXPECT_NEAR(ball->transform().position().y, 10 - 5.00310f, 0.001);
}

TEST_F(PhysicsTest, ABoxRestingOnTheGroundStaysAndReportsOneCollision) {
    Ground();
    // Starts exactly at its resting height, so any drift, bounce or turn over the three seconds
    // comes from the contact itself.
    auto* box = Body("Box", {0, 0.5f, 0});
    player.RunSeconds(3.0);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.005);
    EXPECT_NEAR(box->transform().position().x, 0, 1e-4);
    EXPECT_TRUE(box->transform().rotation() == Quaternion::identity());
    EXPECT_LT(box->GetComponent<Rigidbody>()->velocity().magnitude(), 1e-3);
    EXPECT_EQ(ContactLog::Count("Box.OnCollisionEnter(Ground)"), 1);
    EXPECT_EQ(ContactLog::Count("Ground.OnCollisionEnter(Box)"), 1);
    // Contact flicker while resting would show up here as an exit, and above as a second enter.
    EXPECT_EQ(ContactLog::Count("Box.OnCollisionExit(Ground)"), 0);
}

TEST_F(PhysicsTest, ALandingBoxGetsContactsOnTheGroundWithTheNormalPointingUp) {
    Ground();
    auto* box = Body("Box", {0, 2, 0});
    // The box bottom starts 1.5 m above the ground and needs about 0.55 s to land, which leaves
    // nearly a second to settle.
    player.RunSeconds(1.5);
    EXPECT_EQ(ContactLog::Count("Box.OnCollisionEnter(Ground)"), 1);
    const auto& contacts = box->GetComponent<ContactLog>()->lastContacts;
    // An empty list would let the loop below pass without checking anything, so this stops the
    // test instead.
    ASSERT_FALSE(contacts.empty());
    for (const auto& c : contacts) {
        // The normal is the one given to the box: it points from the ground towards the box, hence
        // +1 on y.
        EXPECT_NEAR(c.normal.y, 1, 1e-3);
        // At 6.3 m/s the box moves 0.13 m per step, so it may be that deep at first contact.
        EXPECT_NEAR(c.point.y, 0, 0.13);
    }
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.005);
}

TEST_F(PhysicsTest, ATriggerFiresOnceOnEntryAndOnceOnExitAndStopsNothing) {
    auto* gate = GameObject::Create("Gate");
    gate->transform().position({0, 3, 0});
    auto* box = gate->AddComponent<BoxCollider>();
    // The slab covers y = 2.9 to 3.1. The ball of radius 0.5 touches it with its centre at 3.6 and
    // leaves it at 2.4, an overlap of 1.2 m that lasts several steps even at falling speed.
    box->size({4, 0.2f, 4});
    box->isTrigger(true);
    gate->AddComponent<ContactLog>();
    Ground();
    auto* ball = Body<SphereCollider>("Ball", {0, 5, 0});
    // The ball falls 4.5 m to the ground in about 0.96 s, so two seconds cover entry, exit,
    // landing and settling.
    player.RunSeconds(2.0);
    EXPECT_EQ(ContactLog::Count("Gate.OnTriggerEnter(Ball)"), 1);
    EXPECT_EQ(ContactLog::Count("Ball.OnTriggerEnter(Gate)"), 1);
    EXPECT_EQ(ContactLog::Count("Gate.OnTriggerExit(Ball)"), 1);
    EXPECT_EQ(ContactLog::Count("Ball.OnCollisionEnter(Ground)"), 1);
    // The trigger did not hold the ball: it rests on the ground.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01);
}

TEST_F(PhysicsTest, ZeroGlobalGravityLeavesBodiesWhereTheyAreAndForcesAccelerateThem) {
    Physics::gravity(Vector3::zero());
    auto* still = Body("Still", {0, 3, 0});
    // Mass 2 makes the result depend on the division by mass: if it were left out, the speed would
    // come out as 2 m/s instead of 1.
    auto* pushed = Body("Pushed", {5, 3, 0}, 2);
    pushed->GetComponent<ContactLog>()->forcePerStep = {2, 0, 0};  // 1 m/s² on 2 kg
    player.RunSeconds(1.0);
    EXPECT_NEAR(still->transform().position().y, 3, 1e-6);
    // 50 steps of 0.02 s at 1 m/s²: v = 1 m/s, x = dt² a n (n + 1) / 2 = 0.51 m.
    EXPECT_NEAR(pushed->GetComponent<Rigidbody>()->velocity().x, 1.0, 1e-4);
    EXPECT_NEAR(pushed->transform().position().x, 5.51, 0.001);
    EXPECT_NEAR(pushed->transform().position().y, 3, 1e-6);
}

TEST_F(PhysicsTest, GravitySwitchesPerBodyAndKinematicBodiesFollowTheirTransform) {
    auto* floating = Body("Floating", {0, 3, 0});
    // Only this body's own switch changes; the global gravity stays on, so the test tells the two
    // apart.
    floating->GetComponent<Rigidbody>()->useGravity(false);
    auto* kinematic = Body("Kinematic", {4, 3, 0});
    kinematic->GetComponent<Rigidbody>()->isKinematic(true);
    player.RunSeconds(0.5);
    EXPECT_NEAR(floating->transform().position().y, 3, 1e-6);
    EXPECT_NEAR(kinematic->transform().position().y, 3, 1e-6);
    kinematic->transform().position({4, 1, 0});
    // One frame at the default rate of 30 per second is longer than a 0.02 s step, so at least one
    // step runs and carries the new transform over to the body.
    player.RunFrames(1);
    // Reads the pose from the Rigidbody, not the transform, since the transform already holds 1
    // from the assignment above.
    EXPECT_NEAR(kinematic->GetComponent<Rigidbody>()->position().y, 1, 1e-5);
    floating->GetComponent<Rigidbody>()->useGravity(true);
    player.RunSeconds(0.5);
    // About 25 steps drop the body 9.81 * 0.0004 * 25 * 26 / 2 = 1.275 m, from 3 to roughly 1.73.
    // Gravity must therefore act again from the moment it is switched on.
    EXPECT_LT(floating->transform().position().y, 2);
}

TEST_F(PhysicsTest, ADisabledColliderLeavesTheWorldAndTheBodyFallsThrough) {
    auto* ground = Ground();
    auto* box = Body("Box", {0, 0.5f, 0});
    player.RunSeconds(0.5);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.005);
    ground->GetComponent<BoxCollider>()->enabled(false);
    // Checked before any further frame, so disabling has to remove the collider at once and not at
    // the next step.
    EXPECT_FALSE(ground->GetComponent<BoxCollider>()->inWorld());
    player.RunSeconds(0.5);
    // Half a second of free fall takes the centre from 0.5 to about -0.78, below what any contact
    // with the ground's top would allow.
    EXPECT_LT(box->transform().position().y, -0.5f);
}

TEST_F(PhysicsTest, ColliderBoundsAreInWorldSpaceWithTheObjectsScale) {
    auto* o = GameObject::Create("Scaled");
    o->transform().position({1, 2, 3});
    o->transform().localScale({2, 2, 2});
    auto* box = o->AddComponent<BoxCollider>();
    box->size({1, 2, 3});
    // No frame has run yet: bounds must be right as soon as the size is set. Scale 2 turns (1, 2,
    // 3) into (2, 4, 6) around the object's position.
    const Bounds b = box->bounds();
    EXPECT_TRUE(b.center == Vector3(1, 2, 3));
    EXPECT_TRUE(b.size() == Vector3(2, 4, 6)) << b.size().x << " " << b.size().y << " " << b.size().z;
    o->transform().position({0, 0, 0});
    // The move is visible without a step as well, so bounds may not lag behind the transform.
    EXPECT_TRUE(box->bounds().center == Vector3::zero());

    auto* c = GameObject::Create("Capsule");
    auto* capsule = c->AddComponent<CapsuleCollider>();
    EXPECT_TRUE(capsule->bounds().size() == Vector3(1, 2, 1));
}

std::shared_ptr<Mesh> FloorMesh() {
    // Two triangles in the y = 0 plane, facing up.
    auto m = std::make_shared<Mesh>();
    m->name("Floor");
    const Vector3 v[] = {{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}, {5, 0, 5}};
    // The winding decides which way the floor faces: for 0, 2, 1 the cross product of the edges
    // (0, 0, 10) and (10, 0, 0) is (0, 100, 0), straight up. The triangles share the edge between
    // vertices 1 and 2.
    const int t[] = {0, 2, 1, 1, 2, 3};
    m->SetVertices(v);
    m->SetTriangles(t);
    return m;
}

TEST_F(PhysicsTest, MeshCollidersShareAMeshAndConvexOnesMove) {
    auto mesh = FloorMesh();
    // Two objects use the same mesh at different places; the ball tests the first floor and the
    // tile the second, which spans x = 15 to 25.
    for (float x : {0.0f, 20.0f}) {
        auto* floor = GameObject::Create("MeshFloor");
        floor->transform().position({x, 0, 0});
        floor->AddComponent<MeshCollider>()->sharedMesh(mesh);
    }
    auto* ball = Body<SphereCollider>("Ball", {0, 2, 0});
    auto* tile = GameObject::Create("Tile");
    tile->transform().position({20, 1, 0});
    tile->transform().localScale({1, 0.2f, 1});
    auto* hull = tile->AddComponent<MeshCollider>();
    // Has to be convex before the Rigidbody arrives, because a triangle mesh on a non-kinematic
    // body is refused, as the MovingTriangles case below shows.
    hull->convex(true);
    hull->sharedMesh(Mesh::CreateQuad());  // flat: a hull of thickness 0 scaled
    tile->AddComponent<Rigidbody>();
    player.RunSeconds(2.0);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01);
    EXPECT_TRUE(hull->inWorld());
    // The tile starts at y = 1, so this bound proves that it fell, and the next one that the floor
    // stopped it. The range is wide because the thin tile may end upright or lying flat.
    EXPECT_LT(tile->transform().position().y, 0.6f);
    EXPECT_GT(tile->transform().position().y, -0.1f);
}

TEST_F(PhysicsTest, ImpossibleCollidersLogOneLineAndStayOutOfTheWorld) {
    auto empty = std::make_shared<Mesh>();
    empty->name("Empty");
    // One way to build an unusable collider: `make` adds it to the given object and returns it,
    // and `message` is the text expected after the object's name.
    struct Case {
        const char* name;
        std::function<Collider*(GameObject&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"NegativeBox",
         [](GameObject& o) {
             auto* b = o.AddComponent<BoxCollider>();
             // The vector is printed with %g, so whole numbers appear without decimals in the
             // expected message.
             b->size({1, -2, 1});
             return b;
         },
         "size (1, -2, 1) has a negative part"},
        {"NegativeSphere",
         [](GameObject& o) {
             auto* s = o.AddComponent<SphereCollider>();
             // The radius is printed by std::to_string, which writes six decimals, hence -0.500000
             // in the expected message.
             s->radius(-0.5f);
             return s;
         },
         "radius is -0.500000; it must not be negative"},
        {"BadCapsuleAxis",
         [](GameObject& o) {
             auto* c = o.AddComponent<CapsuleCollider>();
             c->direction(3);
             return c;
         },
         "direction is 3"},
        {"EmptyMesh",
         [&](GameObject& o) {
             auto* m = o.AddComponent<MeshCollider>();
             m->sharedMesh(empty);
             return m;
         },
         "sharedMesh 'Empty' has no triangles"},
        {"NoMesh", [](GameObject& o) { return o.AddComponent<MeshCollider>(); },
         "sharedMesh is none"},
        {"MovingTriangles",
         [](GameObject& o) {
             auto* m = o.AddComponent<MeshCollider>();
             m->sharedMesh(FloorMesh());
             // The mesh collider is valid until this line; it is the added Rigidbody that makes it
             // unusable.
             o.AddComponent<Rigidbody>();
             return m;
         },
         "a non-convex mesh cannot move with a non-kinematic Rigidbody"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so a message left by an earlier one cannot satisfy the check.
        console.Clear();
        auto* o = GameObject::Create(c.name);
        Collider* collider = c.make(*o);
        player.RunFrames(2);
        EXPECT_FALSE(collider->inWorld());
        EXPECT_TRUE(console.ContainsError(std::string("on \"") + c.name + "\": " + c.message))
            << console.Text();
        // A collider that is not in the world reports bounds of zero size.
        EXPECT_TRUE(collider->bounds().size() == Vector3::zero());
    }
    // A valid size brings the collider in.
    auto* box = GameObject::Find("NegativeBox")->GetComponent<BoxCollider>();
    // The setter alone must bring the collider back, as no frame runs before the check.
    box->size({1, 2, 1});
    EXPECT_TRUE(box->inWorld());
}

TEST_F(PhysicsTest, RaycastFindsTheNearestSolidCollider) {
    Ground();
    auto* gate = GameObject::Create("Gate");
    gate->transform().position({0, 2, 0});
    gate->AddComponent<BoxCollider>()->isTrigger(true);
    RaycastHit hit;
    // The direction has length 2 on purpose: the distance must still come out as 5 metres, not 2.5
    // multiples of the vector. Ignoring triggers lets the ray pass through the gate.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -2, 0}, hit, 100,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    EXPECT_NEAR(hit.distance, 5, 1e-4);
    EXPECT_TRUE(hit.normal == Vector3::up());
    // Without the last argument triggers count as hits, so the gate, whose top is at y = 2.5, is
    // nearer than the ground.
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Gate");
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, 1, 0}, hit));
    // A ray of 1 m from y = 5 ends at y = 4, well above the gate.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 1.0f));
}

// The same scene stepped twice gives the same poses, bit for bit.
TEST_F(PhysicsTest, ATumblingStackIsDeterministic) {
    // Builds the scene, steps it, returns the final poses and removes everything, so that the
    // second call starts from the same empty scene.
    auto run = [&] {
        Ground();
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 6; ++i) {
            // Each box is shifted sideways and turned a little more than the one below, so the
            // stack topples and makes many contacts, where a difference in solving order would
            // show.
            auto* b = Body("Box" + std::to_string(i), {0.13f * i, 0.6f + 1.05f * i, 0.07f * i});
            b->transform().rotation(Quaternion::Euler(10.0f * i, 20.0f * i, 0));
            boxes.push_back(b);
        }
        player.RunSeconds(2.0);
        std::vector<float> poses;
        for (auto* b : boxes) {
            const Vector3 p = b->transform().position();
            const Quaternion q = b->transform().rotation();
            // Seven floats per box, 42 for the six.
            poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            // Destroyed at once rather than later, or the first run's boxes could still collide
            // with those of the second.
            Object::DestroyImmediate(b);
        }
        Object::DestroyImmediate(GameObject::Find("Ground"));
        return poses;
    };
    const auto first = run();
    const auto second = run();
    ASSERT_EQ(first.size(), second.size());
    // Compares exactly, with no tolerance; a failure prints the index, where i / 7 is the box and
    // i % 7 the component.
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace Engine
