#pragma once

// Backend only: includes Bullet.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletDynamicsCommon.h>
#include <glm/glm.hpp>

#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BodyEntry.h"
#include "engine/physics/bullet/ColliderEntry.h"
#include "engine/physics/bullet/PairFilter.h"

namespace engine::bullet {

struct ObjectRole;

// The Bullet world and the backend objects of every enabled collider and Rigidbody. Components
// join and leave at once; their Bullet objects are (re)built lazily by Sync, so the order in which
// a body and its colliders are enabled does not matter.
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // Brings shapes, body settings and poses set by game code into Bullet.
    void Sync();
    // Only the shapes and body settings (queries between steps).
    void SyncStructure();
    bool changed() const { return changed_; }
    // Applies the bodies' pending forces, advances by exactly `step` and writes dynamic poses back.
    void Step(float step);
    // The touching pairs after a step, into the first entries of `touches`; returns how many.
    // Entries are reused (their point lists keep their room), so a step allocates nothing once
    // the lists have grown.
    size_t CollectTouches(std::vector<PhysicsWorld::Touch>& touches);

    glm::vec3 gravity() const { return gravity_; }
    void SetGravity(const glm::vec3& value);

    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 int layerMask, QueryTriggerInteraction triggers, RaycastHit& hit);
    std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);

    btDiscreteDynamicsWorld& world() { return *world_; }
    // The Bullet body of an enabled Rigidbody, or nullptr (a vehicle's chassis).
    static btRigidBody* BodyOf(const Rigidbody& rigidbody);
    // The collider a Bullet object stands for; `childIndex` picks a part of a compound.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex);

private:
    // A body's velocity as the step found it (a rigid body's, or its compound's).
    static glm::vec3 VelocityBeforeStep(const ObjectRole* role);
    // The list being collected: its first `used` entries, and the one a point went to last.
    struct TouchList {
        std::vector<PhysicsWorld::Touch>& touches;
        size_t used = 0;
        size_t last = 0;
        // The entry of the pair (a, b), in either order, or `used` when there is none.
        size_t Find(const Collider* a, const Collider* b) const;
        // The entry of the pair (a, b) or a new one; `fresh` says which.
        PhysicsWorld::Touch& Add(Collider* a, Collider* b, bool& fresh);
    };
    // Adds one contact point of a manifold to its pair's touch, starting the touch if it is new.
    static void AddTouchPoint(const btPersistentManifold& manifold, const btManifoldPoint& point,
                              const ObjectRole* role0, const ObjectRole* role1, TouchList& list);
    // A spare entry made fresh, or a new one; and an entry handed back to the spares.
    template <typename Entry>
    static std::unique_ptr<Entry> Reuse(std::vector<std::unique_ptr<Entry>>& spare);
    template <typename Entry>
    static void Retire(std::unique_ptr<Entry>& entry, std::vector<std::unique_ptr<Entry>>& spare);
    void Build(ColliderEntry& entry, Rigidbody* rigidbody, const ColliderEntry::Key& key);
    void Unbuild(ColliderEntry& entry, bool rebuildBody = true);
    void AddOwnObject(ColliderEntry& entry);
    void RebuildBody(BodyEntry& body);
    void SyncBodySettings(BodyEntry& body);
    // Makes the body kinematic or dynamic with `mass`, and puts it (back) in the world.
    void SetMassAndKind(BodyEntry& body, float mass, bool kinematic);
    static btVector3 InertiaOf(const BodyEntry& body, float mass);
    void SyncBodyPose(BodyEntry& body);
    void SyncOwnPose(ColliderEntry& entry);
    void ApplyForces(BodyEntry& body, float step);
    void WriteBack(BodyEntry& body);
    void SyncPoses();
    void AddToWorld(btRigidBody& object, bool participates);
    // Bullet does not wake a sleeping body when what it rests on goes away: wake those around.
    void WakeAround(const btCollisionObject& object);
    Rigidbody* AttachedBody(ColliderEntry& entry);

    PairFilter filter_;  // outlives the world that calls it
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    glm::vec3 gravity_{0.0f, -9.81f, 0.0f};

    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    // Entries of colliders and bodies that were disabled, kept for the next ones enabled: pooled
    // objects come and go all the time and should not allocate each time.
    std::vector<std::unique_ptr<ColliderEntry>> spareColliders_;
    std::vector<std::unique_ptr<BodyEntry>> spareBodies_;
    bool changed_ = false;        // something joined or left since the last Sync
    uint64_t bodiesVersion_ = 1;  // changes whenever a Rigidbody joins or leaves
};

}  // namespace engine::bullet
