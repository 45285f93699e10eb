/*
 * Mirrors scene objects into Bullet and back. Rebuild turns an object's colliders and body into an
 * Entry that owns the Bullet shapes and objects, while user pointers and colliders_ lead back to
 * that entry. Step syncs, simulates, writes poses back and dispatches contacts, in that order; the
 * pose kept in each entry tells a move by hand from one made by Bullet. Queries sync first, and a
 * sync can rebuild entries, so an entry looked up before it must not be used after it. Contact
 * messages come from comparing this step's sorted pairs with the previous ones in touching_.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Console.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Player.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeName.h"

namespace Engine::detail {
namespace {

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return Quaternion(q.x(), q.y(), q.z(), q.w()); }

// Exact on purpose of the sync: SyncEntry stores the new pose every time, so with a tolerance a
// slow move by hand, each step below the limit, would never reach Bullet.
bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// Gives the pair key of a PairKey itself or of a struct that has a `key` member, so one comparator
// can serve a binary search whose value and elements differ in type.
template <class T>
auto KeyOf(const T& x) {
    if constexpr (requires { x.key; })
        return x.key;
    else
        return x;
}

btTransform Offset(const Vector3& center) { return btTransform(btQuaternion::getIdentity(), Bt(center)); }

// Points closer than this count as touching (Bullet keeps points a little apart as well).
constexpr float kTouching = 0.001f;
// Longest ray that is cast. An infinite maxDistance has to be cut to a finite length, since
// infinity times a zero direction component would make the end point NaN.
constexpr float kFarRay = 1.0e5f;

}  // namespace

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may leave the world while the process exits.
    static PhysicsWorld* world = [] {
        auto* w = new PhysicsWorld();
        Player::SetFixedStepHook([](float seconds) { PhysicsWorld::Get().Step(seconds); });
        return w;
    }();
    return *world;
}

PhysicsWorld::PhysicsWorld() { MakeBulletWorld(); }

void PhysicsWorld::MakeBulletWorld() {
    // Users go before what they use: the world holds raw pointers to the other parts, and the
    // dispatcher to the configuration, whose old instance is freed by the assignment below. Call
    // this only with no entries left, because their Bullet objects would still belong to the old
    // world.
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    // gravity_ outlives the Bullet world, so a gravity set earlier carries over to the new one.
    world_->setGravity(Bt(gravity_));
    // Pairs of the old world are forgotten without exit messages.
    touching_.clear();
}

PhysicsWorld::~PhysicsWorld() {
    // Members are destroyed in reverse order, so entries_ would free its Bullet objects before
    // world_, whose destructor still visits the objects it holds. They are taken out first.
    for (auto& [id, entry] : entries_) RemoveEntry(entry);
}

void PhysicsWorld::gravity(const Vector3& g) {
    gravity_ = g;
    world_->setGravity(Bt(g));
    for (auto& [id, entry] : entries_)
        if (entry.rigid) entry.rigid->activate(true);
}

// Sets one body's gravity from its useGravity. The flag keeps later changes of the world's gravity
// away from the body, but Bullet also stores a gravity per body, so that has to be zeroed as well
// or the last value would go on pulling. The body is woken because a sleeping one would not react.
void PhysicsWorld::ApplyGravity(const Rigidbody& body) {
    btRigidBody* b = BodyOf(body);
    if (!b) return;
    int flags = b->getFlags();
    if (body.useGravity()) {
        b->setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(Bt(gravity_));
    } else {
        b->setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        b->setGravity(btVector3(0, 0, 0));
    }
    b->activate(true);
}

btRigidBody* PhysicsWorld::BodyOf(const Rigidbody& body) const {
    if (!body.simulated()) return nullptr;
    auto it = entries_.find(body.gameObject().GetInstanceID());
    // An object may carry several Rigidbody components but has one Bullet body, made from the
    // first simulated one; for the others the answer is null.
    if (it == entries_.end() || it->second.body.get() != &body) return nullptr;
    return it->second.rigid.get();
}

bool PhysicsWorld::Contains(const Collider& collider) const {
    return colliders_.count(&collider) != 0;
}

int PhysicsWorld::objectCount() const { return world_->getNumCollisionObjects(); }

void PhysicsWorld::RemoveEntry(Entry& entry) {
    for (auto& part : entry.parts) colliders_.erase(part.collider.get());
    // The parts' colliders may be gone already: forget every key that points at this entry.
    for (auto it = colliders_.begin(); it != colliders_.end();)
        it = it->second.first == &entry ? colliders_.erase(it) : std::next(it);
    // Objects leave the world before they are freed, and the shapes and motion state go after the
    // objects that point to them. The parts, which own the shapes, are therefore cleared last.
    if (entry.rigid) world_->removeRigidBody(entry.rigid.get());
    for (auto& object : entry.statics) world_->removeCollisionObject(object.get());
    entry.statics.clear();
    entry.rigid.reset();
    entry.motion.reset();
    entry.compound.reset();
    entry.parts.clear();
}

// Throws the object's entry away and builds a new one, carrying over the velocity of an existing
// body so that adding a collider in flight does not stop it. touching_ is keyed by collider ids
// and not by Bullet objects, so a pair that still touches after a rebuild gets no second enter,
// unless the world was emptied.
void PhysicsWorld::Rebuild(GameObject& object) {
    const int id = object.GetInstanceID();
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    bool keepMotion = false;
    if (auto it = entries_.find(id); it != entries_.end()) {
        if (it->second.rigid) {
            linear = it->second.rigid->getLinearVelocity();
            angular = it->second.rigid->getAngularVelocity();
            keepMotion = true;
        }
        RemoveEntry(it->second);
        entries_.erase(it);
        // An empty world starts afresh, so that a scene built again steps exactly as before
        // (Bullet's broadphase and pair caches keep traces of what was removed).
        if (entries_.empty()) MakeBulletWorld();
    }
    bool any = false;
    for (auto* c : object.GetComponents<Collider>()) any = any || c->simulated();
    if (!any) return;
    // A std::map does not move its elements, so the entry's address can be kept in user pointers
    // and in colliders_ until the entry is erased.
    Entry& entry = entries_[id];
    BuildEntry(entry, object);
    // Every collider may have been refused in BuildEntry; an entry without parts has no Bullet
    // object and is not kept.
    if (entry.parts.empty()) {
        entries_.erase(id);
        return;
    }
    if (entry.rigid && keepMotion && !(entry.rigid->getCollisionFlags() &
                                       btCollisionObject::CF_KINEMATIC_OBJECT)) {
        entry.rigid->setLinearVelocity(linear);
        entry.rigid->setAngularVelocity(angular);
    }
}

// Fills an empty entry that is already in entries_, creates its Bullet objects and adds them to
// the world. A collider that cannot be used is logged and skipped, so indices into `parts` can
// differ from the order of the components.
void PhysicsWorld::BuildEntry(Entry& entry, GameObject& object) {
    Transform& t = object.transform();
    entry.object = Ref<GameObject>(&object);
    Rigidbody* body = nullptr;
    for (auto* r : object.GetComponents<Rigidbody>())
        if (r->simulated()) {
            body = r;
            break;
        }
    entry.body = Ref<Rigidbody>(body);
    // The shapes are built for this scale. SyncTransforms compares against it and rebuilds the
    // object when it changes, as a pose update cannot resize them.
    entry.scale = t.lossyScale();
    entry.position = t.position();
    entry.rotation = t.rotation();
    const bool moving = body && !body->isKinematic();
    bool allTriggers = true;
    for (auto* c : object.GetComponents<Collider>()) {
        if (!c->simulated()) continue;
        const std::string where = TypeName(typeid(*c)) + " on \"" + object.name() + "\": ";
        auto* mesh = dynamic_cast<MeshCollider*>(c);
        if (moving && mesh && mesh->staticOnly()) {
            Console::LogError(where +
                              "a non-convex mesh cannot move with a non-kinematic Rigidbody; "
                              "set convex or isKinematic. The collider is left out of the "
                              "physics world.");
            continue;
        }
        std::string error;
        auto shape = c->CreateShape(entry.scale, error);
        if (!shape) {
            Console::LogError(where + error + "; the collider is left out of the physics world.");
            continue;
        }
        // Scaled here because the poses given to Bullet carry only rotation and position.
        const Vector3 center = Vector3::Scale(c->shapeCenter(), entry.scale);
        allTriggers = allTriggers && c->isTrigger();
        entry.parts.push_back(Part{Ref<Collider>(c), std::move(shape), center});
    }
    if (entry.parts.empty()) return;
    const btTransform pose(Bt(entry.rotation), Bt(entry.position));
    if (body) {
        btCollisionShape* shape = entry.parts[0].shape.get();
        // A single centred shape sits on the body directly; otherwise a compound carries the
        // offsets. Children are added in the order of `parts`, so a compound's child index is also
        // the part index, which ColliderOf relies on. The centre of mass stays at the object's
        // origin, which Bullet takes for it.
        if (entry.parts.size() > 1 || !Same(entry.parts[0].center, Vector3::zero())) {
            entry.compound = std::make_unique<btCompoundShape>();
            for (auto& part : entry.parts)
                entry.compound->addChildShape(Offset(part.center), part.shape.get());
            shape = entry.compound.get();
        }
        // Bullet treats mass 0 as immovable, which a kinematic body has to be for the solver.
        const float mass = body->isKinematic() ? 0.0f : body->mass();
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        entry.motion = std::make_unique<btDefaultMotionState>(pose);
        btRigidBody::btRigidBodyConstructionInfo info(mass, entry.motion.get(), shape, inertia);
        info.m_linearDamping = body->drag();
        info.m_angularDamping = body->angularDrag();
        entry.rigid = std::make_unique<btRigidBody>(info);
        // Read back and extended, since the constructor has already set flags that follow from the
        // mass.
        int flags = entry.rigid->getCollisionFlags();
        if (body->isKinematic()) {
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // Bullet stops reading the motion state of a sleeping body, so a kinematic one must
            // stay awake to follow its transform.
            entry.rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        // The flag covers the whole body, so it is set only when every part kept is a trigger.
        if (allTriggers) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        entry.rigid->setCollisionFlags(flags);
        entry.rigid->setUserPointer(&entry);
        // -1 marks a body whose part must be found from the child index; static objects store
        // their part index instead.
        entry.rigid->setUserIndex(-1);
        world_->addRigidBody(entry.rigid.get());
        // Has to follow addRigidBody, which gives a moving body the world's gravity, and needs
        // entry.body and entry.rigid set, because BodyOf finds the body through them.
        ApplyGravity(*body);
    } else {
        for (std::size_t i = 0; i < entry.parts.size(); ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(entry.parts[i].shape.get());
            object->setWorldTransform(pose * Offset(entry.parts[i].center));
            if (entry.parts[i].collider->isTrigger())
                object->setCollisionFlags(object->getCollisionFlags() |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
            object->setUserPointer(&entry);
            object->setUserIndex(static_cast<int>(i));
            world_->addCollisionObject(object.get());
            entry.statics.push_back(std::move(object));
        }
    }
    // Only parts that made it into the world are listed, so Contains is false for a collider that
    // was refused.
    for (std::size_t i = 0; i < entry.parts.size(); ++i)
        colliders_[entry.parts[i].collider.get()] = {&entry, static_cast<int>(i)};
}

void PhysicsWorld::SyncEntry(Entry& entry) {
    GameObject* object = entry.object.get();
    if (!object) return;
    Transform& t = object->transform();
    const Vector3 p = t.position();
    const Quaternion q = t.rotation();
    const bool moved = !Same(p, entry.position) || !Same(q, entry.rotation);
    const btTransform pose(Bt(q), Bt(p));
    if (entry.rigid) {
        const bool kinematic =
            entry.rigid->getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT;
        if (kinematic) {
            // Bullet reads a kinematic body's pose from its motion state in the step.
            entry.motion->setWorldTransform(pose);
        } else if (moved) {
            // All of the body's poses are set together, so Bullet sees a jump and not a motion
            // from the old place. The velocity stays as it was, and the box in the broadphase is
            // refreshed so that queries before the next step find the body.
            entry.motion->setWorldTransform(pose);
            entry.rigid->setWorldTransform(pose);
            entry.rigid->setInterpolationWorldTransform(pose);
            entry.rigid->activate(true);
            world_->updateSingleAabb(entry.rigid.get());
        }
    } else if (moved) {
        for (std::size_t i = 0; i < entry.statics.size(); ++i) {
            entry.statics[i]->setWorldTransform(pose * Offset(entry.parts[i].center));
            world_->updateSingleAabb(entry.statics[i].get());
        }
    }
    entry.position = p;
    entry.rotation = q;
}

void PhysicsWorld::SyncTransforms() {
    // Rebuild erases from and inserts into entries_, which would break the loop over it, so the
    // rescaled objects are gathered first.
    std::vector<Ref<GameObject>> rescaled;
    for (auto& [id, entry] : entries_) {
        GameObject* object = entry.object.get();
        if (!object) continue;
        if (!Same(object->transform().lossyScale(), entry.scale)) {
            rescaled.emplace_back(object);
            continue;
        }
        SyncEntry(entry);
    }
    for (const auto& ref : rescaled)
        if (GameObject* object = ref.get()) Rebuild(*object);
}

void PhysicsWorld::WriteBack() {
    for (auto& [id, entry] : entries_) {
        // Sleeping bodies have not moved, and static or kinematic ones are led by their transform.
        if (!entry.rigid || entry.rigid->isStaticOrKinematicObject() || !entry.rigid->isActive())
            continue;
        GameObject* object = entry.object.get();
        if (!object) continue;
        const btTransform& pose = entry.rigid->getWorldTransform();
        Transform& t = object->transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // What the transform holds after composing with its parents, so that the next sync
        // does not take this write for a move by hand.
        entry.position = t.position();
        entry.rotation = t.rotation();
    }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    auto* entry = static_cast<Entry*>(object->getUserPointer());
    if (!entry) return nullptr;
    int index = object->getUserIndex();
    // A body without a compound has one part, so the child index, which may be a triangle number
    // for a mesh, is ignored and part 0 is used.
    if (index < 0) index = entry->compound && childIndex >= 0 ? childIndex : 0;
    if (index >= static_cast<int>(entry->parts.size())) return nullptr;
    return entry->parts[static_cast<std::size_t>(index)].collider.get();
}

void PhysicsWorld::DispatchContacts() {
    // The pairs touching now, one row per contact point, sorted by pair: a flat list the
    // steps reuse, since a heap of resting bodies has a thousand pairs every step.
    current_.clear();
    const int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // The distance is negative when the shapes overlap: -0.01 and 0.0005 count as
            // touching, 0.005 does not.
            if (pt.getDistance() > kTouching) continue;
            Collider* c0 = ColliderOf(m->getBody0(), pt.m_index0);
            Collider* c1 = ColliderOf(m->getBody1(), pt.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            // The lower id becomes `a`, whichever way Bullet ordered the bodies. With id 12 as
            // body 0 and id 7 as body 1, flip is true and the key is {7, 12}, so a pair has the
            // same key in every step.
            const bool flip = c0->GetInstanceID() > c1->GetInstanceID();
            Collider* a = flip ? c1 : c0;
            Collider* b = flip ? c0 : c1;
            current_.push_back(Touching{PairKey{a->GetInstanceID(), b->GetInstanceID()}, a, b, m, j,
                                        flip});
        }
    }
    // Sorting puts all points of a pair side by side, even from several manifolds, as the grouping
    // and the searches below need; being stable, it keeps the points in manifold order.
    std::stable_sort(current_.begin(), current_.end(),
                     [](const Touching& x, const Touching& y) { return x.key < y.key; });

    struct Message {
        Ref<Collider> a, b;
        bool trigger, enter;
        std::vector<ContactPoint> contacts;  // seen from a: normals point from b to a
        Vector3 impulse;
    };
    std::vector<Message> messages;
    // New pairs enter, with their contact points.
    for (std::size_t i = 0; i < current_.size();) {
        std::size_t end = i;
        while (end < current_.size() && current_[end].key == current_[i].key) ++end;
        const Touching& t = current_[i];
        // touching_ still holds the pairs of the previous dispatch here, so a pair not found in it
        // is new.
        if (!std::binary_search(touching_.begin(), touching_.end(), t.key,
                                [](const auto& x, const auto& y) { return KeyOf(x) < KeyOf(y); })) {
            Message msg{Ref<Collider>(t.a), Ref<Collider>(t.b),
                        t.a->isTrigger() || t.b->isTrigger(), true, {}, Vector3::zero()};
            for (std::size_t k = i; k < end; ++k) {
                const btManifoldPoint& pt = current_[k].manifold->getContactPoint(current_[k].point);
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 n = FromBt(pt.m_normalWorldOnB) * (current_[k].flip ? -1.0f : 1.0f);
                msg.contacts.push_back(ContactPoint{FromBt(pt.getPositionWorldOnB()), n,
                                                    pt.getDistance(), t.a, t.b});
                // Sums the impulse over the points as a vector: normals (0, 1, 0) with impulses 2
                // and 3 give (0, 5, 0).
                msg.impulse = msg.impulse + n * pt.getAppliedImpulse();
            }
            messages.push_back(std::move(msg));
        }
        i = end;
    }
    // Pairs no longer touching exit; a collider that left the world sends none.
    std::vector<PairState> now;
    now.reserve(current_.size());
    // current_ is sorted, so comparing with the last state pushed is enough to drop repeats: keys
    // {1,2}, {1,2}, {3,5} leave two states. The result is sorted too, which the searches in
    // touching_ depend on.
    for (const Touching& t : current_)
        if (now.empty() || !(now.back().key == t.key))
            now.push_back(PairState{t.key, Ref<Collider>(t.a), Ref<Collider>(t.b),
                                    t.a->isTrigger() || t.b->isTrigger()});
    for (const PairState& state : touching_) {
        if (std::binary_search(now.begin(), now.end(), state,
                               [](const PairState& x, const PairState& y) { return x.key < y.key; }))
            continue;
        Collider* a = state.a.get();
        Collider* b = state.b.get();
        if (a && b && Contains(*a) && Contains(*b))
            messages.push_back({state.a, state.b, state.trigger, false, {}, Vector3::zero()});
    }
    // The state is complete before any message goes out. Listeners may destroy colliders, which
    // can rebuild entries or even the Bullet world, and the raw pointers in current_ would then
    // dangle; from here on only the messages' references are used.
    touching_ = std::move(now);
    current_.clear();

    for (Message& msg : messages) {
        for (int side = 0; side < 2; ++side) {
            Collider* self = (side == 0 ? msg.a : msg.b).get();
            Collider* other = (side == 0 ? msg.b : msg.a).get();
            // Resolved anew for each side, since listeners on the first side may have destroyed
            // either collider; with one gone there is nothing left to report.
            if (!self || !other) break;
            GameObject& object = self->gameObject();
            if (msg.trigger) {
                const char* what = msg.enter ? "OnTriggerEnter" : "OnTriggerExit";
                PhysicsListener::Send(object, what, [&](PhysicsListener& l) {
                    // Looked up again for each listener, because the one before may have destroyed
                    // the other collider.
                    if (Collider* o = (side == 0 ? msg.b : msg.a).get())
                        msg.enter ? l.OnTriggerEnter(*o) : l.OnTriggerExit(*o);
                });
                continue;
            }
            Collision collision;
            collision.collider = other;
            collision.gameObject = &other->gameObject();
            collision.rigidbody = other->attachedRigidbody();
            Rigidbody* mine = self->attachedRigidbody();
            const Vector3 vo = collision.rigidbody ? collision.rigidbody->velocity() : Vector3::zero();
            const Vector3 vs = mine ? mine->velocity() : Vector3::zero();
            // The other's velocity as seen from this side: if the other rests and this one moves
            // at (0, -3, 0), the result is (0, 3, 0).
            collision.relativeVelocity = vo - vs;
            // Impulse and normals are stored as seen from `a`, so side `b` gets them reversed.
            // Exit messages carry no contacts and a zero impulse.
            const float sign = side == 0 ? 1.0f : -1.0f;
            collision.impulse = msg.impulse * sign;
            for (const ContactPoint& c : msg.contacts)
                collision.contacts.push_back(
                    ContactPoint{c.point, c.normal * sign, c.separation, self, other});
            const char* what = msg.enter ? "OnCollisionEnter" : "OnCollisionExit";
            PhysicsListener::Send(object, what, [&](PhysicsListener& l) {
                msg.enter ? l.OnCollisionEnter(collision) : l.OnCollisionExit(collision);
            });
        }
    }
}

void PhysicsWorld::Step(float seconds) {
    if (entries_.empty() && touching_.empty()) return;
    SyncTransforms();
    // One Bullet step of exactly the fixed step: the player already counts fixed steps.
    world_->stepSimulation(seconds, 0, seconds);
    WriteBack();
    DispatchContacts();
}

bool PhysicsWorld::BoundsOf(const Collider& collider, Bounds& out) {
    // Must come before the lookup, as a changed scale rebuilds the entry and frees the old one.
    SyncTransforms();
    auto it = colliders_.find(&collider);
    if (it == colliders_.end()) return false;
    Entry& entry = *it->second.first;
    const auto index = static_cast<std::size_t>(it->second.second);
    // A body has one pose for all its parts, so the part's offset is added here; a static object's
    // pose already includes it.
    btTransform pose = entry.rigid ? entry.rigid->getWorldTransform() * Offset(entry.parts[index].center)
                                   : entry.statics[index]->getWorldTransform();
    btVector3 lo, hi;
    entry.parts[index].shape->getAabb(pose, lo, hi);
    out.SetMinMax(FromBt(lo), FromBt(hi));
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           bool hitTriggers, RaycastHit& hit) {
    const float length = direction.magnitude();
    // Refuses a zero direction, which would divide by zero below, and NaN in either value.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    SyncTransforms();
    const float reach = std::min(maxDistance, kFarRay);
    const btVector3 from = Bt(origin);
    // `to` lies `reach` away whatever the length of the direction: (0, 0, 2) with reach 10 is
    // scaled by 5 to (0, 0, 10). A hit at fraction 0.25 is then at distance 2.5.
    const btVector3 to = Bt(origin + direction * (reach / length));

    // Keeps the closest hit as its base does, and adds the trigger filter and the child index,
    // which the base does not store.
    struct Closest : btCollisionWorld::ClosestRayResultCallback {
        Closest(const btVector3& f, const btVector3& t, bool triggers)
            : ClosestRayResultCallback(f, t), hitTriggers(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
            // Triggers are recognised by the missing contact response that BuildEntry gave them.
            auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            return hitTriggers || object->hasContactResponse();
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                                 bool normalInWorldSpace) override {
            // For a convex child of a compound Bullet reports the child's index in this field.
            // Results arrive only when they are closer than the last, so the final value belongs
            // to the closest hit.
            child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
        }
        bool hitTriggers;
        int child = -1;
    } callback(from, to, hitTriggers);
    // The exact convex cast: the default one can miss a surface the ray starts next to.
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_->rayTest(from, to, callback);
    if (!callback.hasHit()) return false;
    hit.point = FromBt(callback.m_hitPointWorld);
    hit.normal = FromBt(callback.m_hitNormalWorld).normalized();
    hit.distance = callback.m_closestHitFraction * reach;
    hit.collider = ColliderOf(callback.m_collisionObject, callback.child);
    return hit.collider != nullptr;
}

}  // namespace Engine::detail
