#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <memory_resource>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/Engine.h"
#include "engine/object/ObjectId.h"
#include "engine/physics/ContactPoint.h"

namespace engine {

class Collider;
class Rigidbody;
namespace bullet {
class PhysicsScene;
}

// The physics world: made on first use, registered with the engine, and freed by
// Engine::Shutdown. Gravity is -9.81 m/s^2 on Y.
//
// Each fixed step: bodies and shapes moved by game code are brought in (kinematic bodies and
// static colliders move to their transforms, dynamic bodies whose transform was set are
// teleported), the world advances by exactly the step, dynamic bodies write their poses to their
// transforms, then the messages of the step are sent.
//
// Messages. A pair is two colliders (several colliders on one object are each their own member):
//  - Trigger pairs: at least one side is a trigger and at least one side belongs to a Rigidbody
//    (kinematic counts). OnTriggerEnter(other) is sent to both sides once when they begin to
//    overlap, OnTriggerExit(other) once when they stop. Disabling, deactivating or destroying a
//    collider that overlaps sends OnTriggerExit at once: to the other side, and to its own side
//    unless its object is being destroyed.
//  - Collision pairs: neither side is a trigger and at least one side is a dynamic body.
//    OnCollisionEnter(collision) is sent to both sides once when they begin touching.
//  - Static pairs (no Rigidbody on either side) and colliders of one body never send anything.
// A side's message goes to every component of the collider's object and, when different, of the
// object of its Rigidbody (as it was when the pair began); disabled components get it too, so a
// message can switch one on. A side hears an exit only if it heard the enter (a handler may end a
// pair before the other side's turn). Several solid colliders of one body touching one trigger
// make several pairs: count objects, not messages, where that matters.
class PhysicsWorld final : public EngineSystem {
public:
    static PhysicsWorld& Instance();
    static bool Exists() { return instance_ != nullptr; }

    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float step) override;

    glm::vec3 gravity() const;
    void SetGravity(const glm::vec3& value);

    // The backend, for queries and for backend code such as a vehicle raycaster.
    bullet::PhysicsScene& scene() { return *scene_; }

    // Colliders and bodies join while enabled.
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);

    // What the backend found touching after a step, one entry per collider pair, seen from `a`.
    struct Touch {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        float minDistance = 0.0f;
        glm::vec3 velocityA{0.0f};
        glm::vec3 velocityB{0.0f};
        std::vector<ContactPoint> points;
    };

private:
    PhysicsWorld();

    using PairKey = std::pair<uint64_t, uint64_t>;
    struct Pair {
        ObjectId a, b;          // colliders
        ObjectId bodyA, bodyB;  // objects of their Rigidbodies when the pair began, if any
        bool trigger = false;
        // Whether each side has been told the pair began; only a side that heard the enter hears
        // the exit (a handler may end the pair before the other side's turn).
        bool toldA = false, toldB = false;
    };
    static PairKey KeyOf(ObjectId a, ObjectId b);
    static ObjectId BodyObjectOf(const Collider& collider);

    // The pairs that hold after a step, each with the touch that holds it, in key order.
    using HeldPairs = std::vector<std::pair<PairKey, const Touch*>>;

    void UpdatePairs(size_t touchCount);
    // Into held_.
    void PairsHeld(size_t touchCount);
    bool IsHeld(const PairKey& key) const;
    // Forgets the pairs no longer held; the trigger pairs among them go into exits_.
    void EndPairsNotHeld();
    // Records the pairs held for the first time, into enters_ in key order.
    void BeginNewPairs();
    // Forgets every pair `collider` is in and appends them to endedPairs_.
    void TakePairsOf(ObjectId collider);
    // OnTriggerExit to one side of an ended trigger pair, if that side heard the enter.
    static void SendExit(const Pair& pair, bool toA);
    void SendEnter(const PairKey& key, const Touch& touch);
    void SendTriggerEnters(const PairKey& key, Pair& pair);
    void SendCollisionEnters(const PairKey& key, Pair pair, const Touch& touch);
    static void SendTrigger(ObjectId self, ObjectId selfBody, ObjectId other, bool enter);
    static void SendCollision(const Touch& touch, bool fromA);

    std::unique_ptr<bullet::PhysicsScene> scene_;
    // Pairs begin and end all the time (cars through junctions): their nodes come from a pool
    // that keeps the ones handed back, so a step allocates nothing once it has grown.
    std::pmr::unsynchronized_pool_resource pairNodes_;
    std::pmr::map<PairKey, Pair> pairs_{&pairNodes_};
    // The pairs ended by the removals under way. One list for the removal and those its exit
    // handlers cause, each on top of the one that caused it, so removing a collider (a pooled
    // object's every return) allocates nothing once the list has grown.
    std::vector<Pair> endedPairs_;
    // One step's work lists, kept so that a step allocates nothing once they have grown.
    std::vector<Touch> touches_;
    HeldPairs held_;
    std::vector<Pair> exits_;
    HeldPairs enters_;

    static inline std::unique_ptr<PhysicsWorld> instance_;
};

}  // namespace engine
