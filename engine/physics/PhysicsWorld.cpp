#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstddef>

#include "engine/object/ComponentWalk.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/PhysicsScene.h"

namespace engine {

namespace {

// A pair begins when the shapes really overlap and lasts until they are this far apart, so a
// resting contact does not flicker in and out.
constexpr float kTriggerEnter = 0.0f;
constexpr float kTriggerStay = 0.005f;
constexpr float kCollisionEnter = 0.01f;
constexpr float kCollisionStay = 0.03f;

uint64_t Pack(ObjectId id) {
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

// Every component of `objectId` that was there when the walk began, each still alive when its
// turn comes; `call` returns false to end the walk.
template <class Call>
void ForEachComponent(ObjectId objectId, Call call) {
    auto* object = dynamic_cast<GameObject*>(Object::Resolve(objectId));
    if (object == nullptr) {
        return;
    }
    ComponentWalk::Run(*object, ComponentWalk::Added::Skipped,
                       [&call](const GameObject& owner, Component& component) {
                           if (owner.IsDestroyed()) {
                               return false;
                           }
                           return component.IsDestroyed() || call(component);
                       });
}

}  // namespace

PhysicsWorld& PhysicsWorld::Instance() {
    if (!instance_) {
        instance_.reset(new PhysicsWorld());
        Engine::AddSystem(instance_.get());
        Engine::AtShutdown([] {
            if (instance_) {
                Engine::RemoveSystem(instance_.get());
                instance_.reset();
            }
        });
    }
    return *instance_;
}

PhysicsWorld::PhysicsWorld() : scene_(std::make_unique<bullet::PhysicsScene>()) {}

PhysicsWorld::~PhysicsWorld() = default;

glm::vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::SetGravity(const glm::vec3& value) {
    scene_->SetGravity(value);
}

void PhysicsWorld::Add(Collider& collider) {
    scene_->Add(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    scene_->Add(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    scene_->Remove(body);
}

void PhysicsWorld::Remove(Collider& collider) {
    scene_->Remove(collider);
    ObjectId self = collider.Id();
    // Every pair ends before any exit is sent: the exit handlers may disable more colliders.
    const size_t begin = endedPairs_.size();
    TakePairsOf(self);
    const size_t end = endedPairs_.size();
    // Leaves the list as it found it, whichever way the exits end.
    struct Pop {
        std::vector<Pair>& pairs;
        size_t size;
        ~Pop() { pairs.erase(pairs.begin() + static_cast<std::ptrdiff_t>(size), pairs.end()); }
    } pop{endedPairs_, begin};
    // By index and by copy: a nested removal may grow the list and move it.
    for (size_t i = begin; i < end; ++i) {
        const Pair pair = endedPairs_[i];
        if (pair.trigger) {
            // The other side hears first; its own side last, as it is leaving.
            bool selfIsA = pair.a == self;
            SendExit(pair, !selfIsA);
            SendExit(pair, selfIsA);
        }
    }
}

void PhysicsWorld::TakePairsOf(ObjectId collider) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (it->second.a == collider || it->second.b == collider) {
            endedPairs_.push_back(it->second);
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::FixedStep(float step) {
    scene_->Sync();
    scene_->Step(step);
    UpdatePairs(scene_->CollectTouches(touches_));
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(ObjectId a, ObjectId b) {
    uint64_t x = Pack(a);
    uint64_t y = Pack(b);
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

ObjectId PhysicsWorld::BodyObjectOf(const Collider& collider) {
    Rigidbody* body = collider.attachedRigidbody();
    if (body == nullptr || &body->gameObject() == &collider.gameObject()) {
        return {};
    }
    return body->gameObject().Id();
}

void PhysicsWorld::UpdatePairs(size_t touchCount) {
    PairsHeld(touchCount);
    EndPairsNotHeld();
    BeginNewPairs();
    // Handlers may disable or destroy colliders: every message checks that its pair still holds.
    // They never run a step, so the lists stay as they are while they run.
    for (const Pair& pair : exits_) {
        SendExit(pair, true);
        SendExit(pair, false);
    }
    for (const auto& [key, touch] : enters_) {
        SendEnter(key, *touch);
    }
}

void PhysicsWorld::PairsHeld(size_t touchCount) {
    held_.clear();
    for (size_t i = 0; i < touchCount; ++i) {
        const Touch& touch = touches_[i];
        PairKey key = KeyOf(touch.a->Id(), touch.b->Id());
        bool known = pairs_.count(key) != 0;
        float limit = touch.trigger ? (known ? kTriggerStay : kTriggerEnter)
                                    : (known ? kCollisionStay : kCollisionEnter);
        if (touch.minDistance < limit) {
            held_.emplace_back(key, &touch);
        }
    }
    // In key order, the first touch of a key holding it (touches are in the order they were
    // found, so their addresses break ties; a stable sort would take a buffer every step).
    std::sort(held_.begin(), held_.end(), [](const auto& x, const auto& y) {
        return x.first != y.first ? x.first < y.first : x.second < y.second;
    });
    held_.erase(std::unique(held_.begin(), held_.end(),
                            [](const auto& x, const auto& y) { return x.first == y.first; }),
                held_.end());
}

bool PhysicsWorld::IsHeld(const PairKey& key) const {
    auto it = std::lower_bound(held_.begin(), held_.end(), key,
                               [](const auto& entry, const PairKey& k) { return entry.first < k; });
    return it != held_.end() && it->first == key;
}

void PhysicsWorld::EndPairsNotHeld() {
    // Only trigger pairs have an exit message.
    exits_.clear();
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (!IsHeld(it->first)) {
            if (it->second.trigger) {
                exits_.push_back(it->second);
            }
            it = pairs_.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::BeginNewPairs() {
    enters_.clear();
    for (const auto& [key, touch] : held_) {
        if (pairs_.count(key) == 0) {
            Pair pair;
            pair.a = touch->a->Id();
            pair.b = touch->b->Id();
            pair.bodyA = BodyObjectOf(*touch->a);
            pair.bodyB = BodyObjectOf(*touch->b);
            pair.trigger = touch->trigger;
            pairs_.emplace(key, pair);
            enters_.emplace_back(key, touch);
        }
    }
}

void PhysicsWorld::SendExit(const Pair& pair, bool toA) {
    if (toA ? pair.toldA : pair.toldB) {
        SendTrigger(toA ? pair.a : pair.b, toA ? pair.bodyA : pair.bodyB, toA ? pair.b : pair.a,
                    false);
    }
}

void PhysicsWorld::SendEnter(const PairKey& key, const Touch& touch) {
    auto it = pairs_.find(key);
    if (it == pairs_.end()) {
        return;  // an earlier handler ended it
    }
    if (it->second.trigger) {
        SendTriggerEnters(key, it->second);
    } else {
        SendCollisionEnters(key, it->second, touch);
    }
}

void PhysicsWorld::SendTriggerEnters(const PairKey& key, Pair& pair) {
    // A copy: the first side's handlers may end the pair and free `pair`.
    const Pair sides = pair;
    pair.toldA = true;
    SendTrigger(sides.a, sides.bodyA, sides.b, true);
    auto it = pairs_.find(key);
    if (it != pairs_.end()) {
        it->second.toldB = true;
        SendTrigger(sides.b, sides.bodyB, sides.a, true);
    }
}

void PhysicsWorld::SendCollisionEnters(const PairKey& key, Pair pair, const Touch& touch) {
    // The touch's collider pointers are checked against the pair before each use.
    auto bothAlive = [&pair] { return Object::IsAlive(pair.a) && Object::IsAlive(pair.b); };
    if (!bothAlive()) {
        return;
    }
    SendCollision(touch, true);
    if (pairs_.count(key) != 0 && bothAlive()) {
        SendCollision(touch, false);
    }
}

void PhysicsWorld::SendTrigger(ObjectId self, ObjectId selfBody, ObjectId other, bool enter) {
    auto* selfCollider = dynamic_cast<Collider*>(Object::Resolve(self));
    if (selfCollider == nullptr || !Object::IsAlive(other)) {
        return;
    }
    auto send = [&](Component& component) {
        auto* otherCollider = dynamic_cast<Collider*>(Object::Resolve(other));
        if (otherCollider == nullptr) {
            return false;
        }
        if (enter) {
            component.OnTriggerEnter(*otherCollider);
        } else {
            component.OnTriggerExit(*otherCollider);
        }
        return true;
    };
    ForEachComponent(selfCollider->gameObject().Id(), send);
    if (selfBody) {
        ForEachComponent(selfBody, send);
    }
}

void PhysicsWorld::SendCollision(const Touch& touch, bool fromA) {
    Collider* self = fromA ? touch.a : touch.b;
    Collider* other = fromA ? touch.b : touch.a;
    ObjectId selfId = self->Id();
    ObjectId otherId = other->Id();
    Collision collision;
    collision.collider = other;
    collision.rigidbody = other->attachedRigidbody();
    collision.relativeVelocity =
        fromA ? touch.velocityB - touch.velocityA : touch.velocityA - touch.velocityB;
    collision.contacts = touch.points;
    for (ContactPoint& point : collision.contacts) {
        if (!fromA) {
            point.normal = -point.normal;
            std::swap(point.thisCollider, point.otherCollider);
        }
    }
    ObjectId selfObject = self->gameObject().Id();
    ObjectId selfBody = BodyObjectOf(*self);
    auto send = [&](Component& component) {
        if (!Object::IsAlive(selfId) || !Object::IsAlive(otherId)) {
            return false;
        }
        component.OnCollisionEnter(collision);
        return true;
    };
    ForEachComponent(selfObject, send);
    if (selfBody) {
        ForEachComponent(selfBody, send);
    }
}

}  // namespace engine
