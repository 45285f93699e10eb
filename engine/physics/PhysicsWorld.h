#pragma once

#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collision.h"
#include "engine/render/Bounds.h"
#include "engine/scene/Ref.h"

class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btDefaultCollisionConfiguration;
class btDefaultMotionState;
class btDiscreteDynamicsWorld;
class btPersistentManifold;
class btRigidBody;
class btSequentialImpulseConstraintSolver;

namespace Engine {

class Collider;
class GameObject;
class Rigidbody;

namespace detail {

// The one physics world of the process, over Bullet: one Bullet object per scene object with
// colliders (a rigid body of all its colliders when it has a simulated Rigidbody, else one
// static object per collider), rebuilt whenever one of its colliders or its body enters or
// leaves the world. Created on first use; it installs its step as the player's fixed-step
// hook. Each step: transforms moved by hand are pushed into Bullet, Bullet steps once by the
// fixed step, moving bodies write their pose back, then contact changes are sent as
// enter / exit messages in a fixed order (by the colliders' instance ids), so a run is
// deterministic for a fixed step. Main thread only.
class PhysicsWorld {
public:
    static PhysicsWorld& Get();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Makes the object's Bullet objects match its simulated colliders and body now.
    void Rebuild(GameObject& object);
    // One step of `seconds`.
    void Step(float seconds);
    // Pushes transforms changed by hand into Bullet (also done before each step and query).
    void SyncTransforms();

    Vector3 gravity() const { return gravity_; }
    void gravity(const Vector3& g);
    void ApplyGravity(const Rigidbody& body);

    btRigidBody* BodyOf(const Rigidbody& body) const;
    bool BoundsOf(const Collider& collider, Bounds& out);
    bool Contains(const Collider& collider) const;
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                 bool hitTriggers, RaycastHit& hit);

    // Objects in the Bullet world (bodies and static colliders).
    int objectCount() const;
    btDiscreteDynamicsWorld& bullet() { return *world_; }

private:
    struct Part {
        Ref<Collider> collider;
        std::unique_ptr<btCollisionShape> shape;
        Vector3 center;
    };
    struct Entry {
        Ref<GameObject> object;
        Ref<Rigidbody> body;
        std::vector<Part> parts;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> rigid;
        std::vector<std::unique_ptr<btCollisionObject>> statics;  // one per part
        Vector3 scale;
        Vector3 position;  // the pose last pushed to or read from Bullet
        Quaternion rotation;
    };
    struct PairKey {
        int a, b;  // collider instance ids, a < b
        auto operator<=>(const PairKey&) const = default;
    };
    struct PairState {
        PairKey key;
        Ref<Collider> a, b;
        bool trigger = false;
    };
    struct Touching {
        PairKey key;
        Collider* a;
        Collider* b;
        btPersistentManifold* manifold;
        int point;
        bool flip;  // body 0 of the manifold is b
    };

    PhysicsWorld();
    void MakeBulletWorld();
    void RemoveEntry(Entry& entry);
    void BuildEntry(Entry& entry, GameObject& object);
    void SyncEntry(Entry& entry);
    void WriteBack();
    void DispatchContacts();
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
    std::map<int, Entry> entries_;  // by scene object instance id: a stable order
    std::unordered_map<const Collider*, std::pair<Entry*, int>> colliders_;
    std::vector<PairState> touching_;  // sorted by key
    std::vector<Touching> current_;
};

}  // namespace detail
}  // namespace Engine
