#include "engine/physics/bullet/PhysicsScene.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/ColliderPose.h"
#include "engine/physics/bullet/FilteredRayCallback.h"
#include "engine/physics/bullet/OverlapCollector.h"
#include "engine/physics/bullet/ShapeBuilder.h"

namespace engine::bullet {

namespace {

// Bullet's damping removes this share of the speed per second.
btScalar Damping(float drag) {
    return static_cast<btScalar>(std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f));
}

void ClampSpin(btRigidBody& body, float maxAngularVelocity) {
    btVector3 spin = body.getAngularVelocity();
    btScalar limit = std::max(maxAngularVelocity, 0.0f);
    if (spin.length2() > limit * limit) {
        body.setAngularVelocity(spin.normalized() * limit);
    }
}

// Farther than this between two steps (100 m/s at 50 Hz) is a teleport, not a motion.
constexpr btScalar kJumpDistance = 2.0f;

bool IsJump(const btVector3& from, const btVector3& to) {
    return (to - from).length2() > kJumpDistance * kJumpDistance;
}

// 0 on each axis whose freeze bit is set in `constraints`, 1 on the others.
btVector3 AxisFactors(unsigned constraints, unsigned freezeX, unsigned freezeY, unsigned freezeZ) {
    return btVector3((constraints & freezeX) ? 0 : 1, (constraints & freezeY) ? 0 : 1,
                     (constraints & freezeZ) ? 0 : 1);
}

const ObjectRole* RoleOf(const btCollisionObject* object) {
    return object != nullptr ? static_cast<const ObjectRole*>(object->getUserPointer()) : nullptr;
}

}  // namespace

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), configuration_.get())) {
    world_->setGravity(ToBt(gravity_));
    world_->getPairCache()->setOverlapFilterCallback(&filter_);
    // Room for the spares of a street's worth of pooled traffic handed back at once, so that
    // handing them back mid-game allocates nothing.
    constexpr size_t kUsualSpares = 256;
    spareColliders_.reserve(kUsualSpares);
    spareBodies_.reserve(kUsualSpares);
}

PhysicsScene::~PhysicsScene() {
    // Bullet's world still points at every object it holds: take them out before it goes.
    for (auto& entry : colliders_) {
        if (entry->object) {
            world_->removeRigidBody(entry->object.get());
        }
        entry->collider->entry_.set(nullptr);
    }
    for (auto& body : bodies_) {
        if (body->inWorld) {
            world_->removeRigidBody(body->body.get());
        }
        body->rigidbody->entry_.set(nullptr);
    }
    colliders_.clear();
    bodies_.clear();
}

void PhysicsScene::SetGravity(const glm::vec3& value) {
    gravity_ = value;
    world_->setGravity(ToBt(value));
}

template <typename Entry>
std::unique_ptr<Entry> PhysicsScene::Reuse(std::vector<std::unique_ptr<Entry>>& spare) {
    if (spare.empty()) {
        return std::make_unique<Entry>();
    }
    std::unique_ptr<Entry> entry = std::move(spare.back());
    spare.pop_back();
    return entry;
}

template <typename Entry>
void PhysicsScene::Retire(std::unique_ptr<Entry>& entry,
                          std::vector<std::unique_ptr<Entry>>& spare) {
    entry->Reset();
    spare.push_back(std::move(entry));
}

void PhysicsScene::Add(Collider& collider) {
    if (collider.entry_) {
        return;
    }
    std::unique_ptr<ColliderEntry> entry = Reuse(spareColliders_);
    entry->collider = &collider;
    entry->slot = colliders_.size();
    collider.entry_.set(entry.get());
    colliders_.push_back(std::move(entry));
    changed_ = true;
}

void PhysicsScene::Remove(Collider& collider) {
    ColliderEntry* entry = collider.entry_.get();
    if (entry == nullptr) {
        return;
    }
    Unbuild(*entry);
    collider.entry_.set(nullptr);
    // Swap with the last one: a city's worth of colliders leaves at every scene change.
    size_t slot = entry->slot;
    std::swap(colliders_[slot], colliders_.back());
    colliders_[slot]->slot = slot;
    Retire(colliders_.back(), spareColliders_);
    colliders_.pop_back();
    changed_ = true;
}

void PhysicsScene::Add(Rigidbody& rigidbody) {
    if (rigidbody.entry_) {
        return;
    }
    std::unique_ptr<BodyEntry> entry = Reuse(spareBodies_);
    entry->rigidbody = &rigidbody;
    entry->placeholder = std::make_unique<btSphereShape>(0.05f);
    const Transform& t = rigidbody.transform();
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, entry->placeholder.get());
    info.m_startWorldTransform = ToBt(t.position(), t.rotation());
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setFlags(entry->body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    entry->role.body = entry.get();
    entry->role.rigidbody = &rigidbody;
    entry->role.dynamic = !rigidbody.isKinematic;
    entry->role.empty = true;
    entry->body->setUserPointer(&entry->role);
    entry->writtenPosition = t.position();
    entry->writtenRotation = t.rotation();
    entry->hasWrittenPose = true;
    rigidbody.velocityChanged_ = true;
    rigidbody.entry_.set(entry.get());
    bodies_.push_back(std::move(entry));
    changed_ = true;
    ++bodiesVersion_;
}

void PhysicsScene::Remove(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry_.get();
    if (entry == nullptr) {
        return;
    }
    // Its colliders become static (or join a body further up) at the next sync.
    for (auto& collider : colliders_) {
        if (collider->built && collider->key.rigidbody == &rigidbody) {
            Unbuild(*collider, false);
        }
    }
    if (entry->inWorld) {
        WakeAround(*entry->body);
        world_->removeRigidBody(entry->body.get());
    }
    rigidbody.entry_.set(nullptr);
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](const auto& b) { return b.get() == entry; });
    if (it != bodies_.end()) {
        Retire(*it, spareBodies_);
        bodies_.erase(it);
    }
    changed_ = true;
    ++bodiesVersion_;
}

void PhysicsScene::Build(ColliderEntry& entry, Rigidbody* rigidbody,
                         const ColliderEntry::Key& key) {
    entry.key = key;
    entry.built = true;
    entry.shape = ShapeBuilder::Make(entry);
    if (!entry.shape) {
        return;
    }
    const Collider& collider = *entry.collider;
    if (rigidbody != nullptr && !collider.isTrigger && collider.kind() != Collider::Kind::Mesh) {
        BodyEntry* body = rigidbody->entry_.get();
        entry.body = body;
        body->parts.push_back(&entry);
        body->shapeChanged = true;
        return;
    }
    AddOwnObject(entry);
}

void PhysicsScene::AddOwnObject(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    ColliderPose pose = ColliderPose::World(collider);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, entry.shape.get());
    info.m_startWorldTransform = ToBt(pose.position, pose.rotation);
    entry.object = std::make_unique<btRigidBody>(info);
    entry.role = ObjectRole{};
    entry.role.collider = &entry;
    entry.role.rigidbody = entry.key.rigidbody;
    entry.role.trigger = collider.isTrigger;
    entry.object->setUserPointer(&entry.role);
    int flags = entry.object->getCollisionFlags();
    if (collider.isTrigger) {
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    // A shape that follows a body is moved every step.
    entry.kinematic = entry.key.rigidbody != nullptr;
    if (entry.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    entry.object->setCollisionFlags(flags);
    AddToWorld(*entry.object, true);
    if (entry.kinematic || collider.isTrigger) {
        entry.object->setActivationState(DISABLE_DEACTIVATION);
    }
    entry.lastPosition = pose.position;
    entry.lastRotation = pose.rotation;
}

void PhysicsScene::Unbuild(ColliderEntry& entry, bool rebuildBody) {
    if (entry.body != nullptr) {
        BodyEntry* body = entry.body;
        std::erase(body->parts, &entry);
        entry.body = nullptr;
        entry.childIndex = -1;
        // The compound still points at this shape: rebuild it before the shape goes.
        if (rebuildBody) {
            RebuildBody(*body);
        }
    }
    if (entry.object) {
        WakeAround(*entry.object);
        world_->removeRigidBody(entry.object.get());
        entry.object.reset();
    }
    entry.shape.reset();
    entry.meshArrays.reset();
    entry.built = false;
}

void PhysicsScene::AddToWorld(btRigidBody& object, bool participates) {
    world_->addRigidBody(&object, btBroadphaseProxy::DefaultFilter,
                         participates ? btBroadphaseProxy::AllFilter : 0);
}

void PhysicsScene::WakeAround(const btCollisionObject& object) {
    struct Waker final : btBroadphaseAabbCallback {
        const btCollisionObject* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other != self && !other->isStaticOrKinematicObject()) {
                other->activate(true);
            }
            return true;
        }
    };
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    if (proxy == nullptr) {
        return;
    }
    Waker waker;
    waker.self = &object;
    btVector3 margin(0.1f, 0.1f, 0.1f);
    broadphase_->aabbTest(proxy->m_aabbMin - margin, proxy->m_aabbMax + margin, waker);
}

void PhysicsScene::RebuildBody(BodyEntry& body) {
    if (body.inWorld) {
        WakeAround(*body.body);
        world_->removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    auto compound = std::make_unique<btCompoundShape>();
    const Transform& bodyTransform = body.rigidbody->transform();
    for (size_t i = 0; i < body.parts.size(); ++i) {
        ColliderEntry* part = body.parts[i];
        ColliderPose pose = ColliderPose::In(*part->collider, bodyTransform);
        compound->addChildShape(ToBt(pose.position, pose.rotation), part->shape.get());
        part->childIndex = static_cast<int>(i);
    }
    body.role.empty = body.parts.empty();
    body.body->setCollisionShape(body.parts.empty()
                                     ? static_cast<btCollisionShape*>(body.placeholder.get())
                                     : compound.get());
    body.compound = std::move(compound);
    body.mass = -1.0f;  // settings and inertia are applied again, which puts it back in the world
    body.shapeChanged = false;
}

void PhysicsScene::SyncBodySettings(BodyEntry& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *body.body;
    float mass = std::max(rb.mass, 1e-4f);
    bool kinematic = rb.isKinematic;
    if (!body.inWorld || mass != body.mass || kinematic != body.kinematic) {
        SetMassAndKind(body, mass, kinematic);
    }
    b.setGravity(rb.useGravity && !kinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    b.setDamping(Damping(rb.drag), Damping(rb.angularDrag));
    b.setLinearFactor(AxisFactors(rb.constraints, Rigidbody::FreezePositionX,
                                  Rigidbody::FreezePositionY, Rigidbody::FreezePositionZ));
    b.setAngularFactor(AxisFactors(rb.constraints, Rigidbody::FreezeRotationX,
                                   Rigidbody::FreezeRotationY, Rigidbody::FreezeRotationZ));
}

void PhysicsScene::SetMassAndKind(BodyEntry& body, float mass, bool kinematic) {
    btRigidBody& b = *body.body;
    // Bullet files a body by its mass and flags when it is added, so it leaves the world while
    // they change.
    if (body.inWorld) {
        world_->removeRigidBody(&b);
    }
    int flags = b.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    btVector3 inertia(0, 0, 0);
    if (kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        b.setMassProps(0.0f, inertia);
    } else {
        inertia = InertiaOf(body, mass);
        b.setMassProps(mass, inertia);
    }
    b.setCollisionFlags(flags);
    b.updateInertiaTensor();
    body.mass = mass;
    body.kinematic = kinematic;
    body.inertia = inertia;
    body.role.dynamic = !kinematic;
    AddToWorld(b, !body.parts.empty());
    body.inWorld = true;
    if (kinematic) {
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.forceActivationState(ACTIVE_TAG);
        b.activate(true);
    }
}

btVector3 PhysicsScene::InertiaOf(const BodyEntry& body, float mass) {
    // A body with no shapes yet gets a plain inertia, so it still turns sensibly.
    if (body.parts.empty()) {
        return btVector3(1, 1, 1) * (mass * 0.1f);
    }
    btVector3 inertia(0, 0, 0);
    body.compound->calculateLocalInertia(mass, inertia);
    return inertia;
}

void PhysicsScene::SyncBodyPose(BodyEntry& body) {
    Rigidbody& rb = *body.rigidbody;
    Transform& t = rb.transform();
    if (rb.movePosition_) {
        t.SetPosition(*rb.movePosition_);
        rb.movePosition_.reset();
    }
    if (rb.moveRotation_) {
        t.SetRotation(*rb.moveRotation_);
        rb.moveRotation_.reset();
    }
    glm::vec3 position = t.position();
    glm::quat rotation = t.rotation();
    btRigidBody& b = *body.body;
    if (body.kinematic) {
        // Bullet works out the kinematic body's velocity from where it was at the last step, so
        // what it runs into is pushed; a jump (a respawn) carries no speed.
        btTransform pose = ToBt(position, rotation);
        b.setWorldTransform(pose);
        if (!rb.pushesWithItsMotion ||
            IsJump(b.getInterpolationWorldTransform().getOrigin(), pose.getOrigin())) {
            b.setInterpolationWorldTransform(pose);
        }
        world_->updateSingleAabb(&b);
    } else if (!body.hasWrittenPose || position != body.writtenPosition ||
               rotation != body.writtenRotation) {
        btTransform pose = ToBt(position, rotation);
        b.setWorldTransform(pose);
        b.setInterpolationWorldTransform(pose);
        b.activate(true);
        world_->updateSingleAabb(&b);
        body.writtenPosition = position;
        body.writtenRotation = rotation;
        body.hasWrittenPose = true;
    }
    if (body.parts.empty()) {
        return;
    }
    bool moved = false;
    for (size_t i = 0; i < body.parts.size(); ++i) {
        ColliderPose pose = ColliderPose::In(*body.parts[i]->collider, t);
        btTransform local = ToBt(pose.position, pose.rotation);
        if (!(local == body.compound->getChildTransform(static_cast<int>(i)))) {
            body.compound->updateChildTransform(static_cast<int>(i), local, false);
            moved = true;
        }
    }
    if (moved) {
        body.compound->recalculateLocalAabb();
        world_->updateSingleAabb(&b);
    }
}

void PhysicsScene::SyncOwnPose(ColliderEntry& entry) {
    const uint64_t stamp = entry.collider->transform().poseStamp();
    if (stamp == entry.poseStamp && entry.collider->center == entry.poseCenter) {
        return;
    }
    entry.poseStamp = stamp;
    entry.poseCenter = entry.collider->center;
    ColliderPose pose = ColliderPose::World(*entry.collider);
    if (pose.position == entry.lastPosition && pose.rotation == entry.lastRotation) {
        return;
    }
    btRigidBody& object = *entry.object;
    if (!entry.kinematic) {
        // A static shape that game code moves (a car driven by setting its transform) becomes
        // kinematic, so bodies it runs into are pushed and woken.
        world_->removeRigidBody(&object);
        object.setCollisionFlags(object.getCollisionFlags() |
                                 btCollisionObject::CF_KINEMATIC_OBJECT);
        AddToWorld(object, true);
        object.setActivationState(DISABLE_DEACTIVATION);
        entry.kinematic = true;
    }
    btTransform world = ToBt(pose.position, pose.rotation);
    object.setWorldTransform(world);
    if (IsJump(object.getInterpolationWorldTransform().getOrigin(), world.getOrigin())) {
        object.setInterpolationWorldTransform(world);
    }
    world_->updateSingleAabb(&object);
    entry.lastPosition = pose.position;
    entry.lastRotation = pose.rotation;
}

Rigidbody* PhysicsScene::AttachedBody(ColliderEntry& entry) {
    const Transform& own = entry.collider->transform();
    // Worked out, so that from now on any change above it, re-parenting included, shows in
    // the stamp.
    (void)own.lossyScale();
    if (entry.chainStamp != 0 && entry.chainStamp == own.poseStamp() &&
        entry.bodiesVersion == bodiesVersion_) {
        return entry.attached;
    }
    entry.chainStamp = own.poseStamp();
    bool same = entry.bodiesVersion == bodiesVersion_;
    size_t depth = 0;
    for (const Transform* t = &entry.collider->transform(); same && t != nullptr;
         t = t->parent(), ++depth) {
        same = depth < entry.chain.size() && entry.chain[depth] == t;
    }
    if (same && depth == entry.chain.size()) {
        return entry.attached;
    }
    entry.chain.clear();
    // Room for a usual depth at once: an object moved under a deeper parent later (a pooled
    // instance reused) then finds it.
    constexpr size_t kUsualDepth = 8;
    entry.chain.reserve(kUsualDepth);
    for (const Transform* t = &entry.collider->transform(); t != nullptr; t = t->parent()) {
        entry.chain.push_back(t);
    }
    entry.bodiesVersion = bodiesVersion_;
    Rigidbody* rigidbody = entry.collider->attachedRigidbody();
    entry.attached = rigidbody != nullptr && rigidbody->entry_ ? rigidbody : nullptr;
    return entry.attached;
}

void PhysicsScene::SyncStructure() {
    for (auto& entry : colliders_) {
        Rigidbody* rigidbody = AttachedBody(*entry);
        ColliderEntry::Key key = ShapeBuilder::KeyOf(*entry->collider, rigidbody);
        if (!entry->built || !(key == entry->key)) {
            Unbuild(*entry);
            Build(*entry, rigidbody, key);
        }
    }
    for (auto& body : bodies_) {
        if (body->shapeChanged) {
            RebuildBody(*body);
        }
        SyncBodySettings(*body);
    }
    changed_ = false;
}

void PhysicsScene::SyncPoses() {
    for (auto& body : bodies_) {
        SyncBodyPose(*body);
    }
    for (auto& entry : colliders_) {
        if (entry->object) {
            SyncOwnPose(*entry);
        }
    }
}

void PhysicsScene::Sync() {
    SyncStructure();
    SyncPoses();
}

void PhysicsScene::ApplyForces(BodyEntry& body, float step) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *body.body;
    if (body.kinematic) {
        rb.velocityChanged_ = false;
    } else {
        if (rb.velocityChanged_) {
            b.setLinearVelocity(ToBt(rb.velocity_));
            b.setAngularVelocity(ToBt(rb.angularVelocity_));
            rb.velocityChanged_ = false;
        }
        if (rb.angularAcceleration_ != glm::vec3(0.0f)) {
            b.setAngularVelocity(b.getAngularVelocity() + ToBt(rb.angularAcceleration_ * step));
        }
        if (rb.force_ != glm::vec3(0.0f)) {
            b.applyCentralForce(ToBt(rb.force_));
        }
        if (rb.torque_ != glm::vec3(0.0f)) {
            b.applyTorque(ToBt(rb.torque_));
        }
        if (rb.torqueImpulse_ != glm::vec3(0.0f)) {
            b.applyTorqueImpulse(ToBt(rb.torqueImpulse_));
        }
        if (rb.wakeRequested_) {
            b.activate(true);
        }
        ClampSpin(b, rb.maxAngularVelocity);
    }
    rb.force_ = rb.torque_ = rb.torqueImpulse_ = rb.angularAcceleration_ = glm::vec3(0.0f);
    rb.wakeRequested_ = false;
    body.velocityBeforeStep = ToGlm(b.getLinearVelocity());
}

void PhysicsScene::WriteBack(BodyEntry& body) {
    Rigidbody& rb = *body.rigidbody;
    btRigidBody& b = *body.body;
    if (!body.kinematic) {
        ClampSpin(b, rb.maxAngularVelocity);
        const btTransform& pose = b.getWorldTransform();
        Transform& t = rb.transform();
        t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
        // What the transform reports, so the next sync sees no change unless game code made one.
        body.writtenPosition = t.position();
        body.writtenRotation = t.rotation();
        body.hasWrittenPose = true;
    }
    rb.velocity_ = ToGlm(b.getLinearVelocity());
    rb.angularVelocity_ = ToGlm(b.getAngularVelocity());
    rb.sleeping_ = !body.kinematic && !b.isActive();
}

void PhysicsScene::Step(float step) {
    for (auto& body : bodies_) {
        ApplyForces(*body, step);
    }
    // One step of exactly `step`: the engine already runs one physics step per fixed step.
    world_->stepSimulation(step, 0, step);
    for (auto& body : bodies_) {
        WriteBack(*body);
    }
}

btRigidBody* PhysicsScene::BodyOf(const Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.entry_.get();
    return entry != nullptr ? entry->body.get() : nullptr;
}

Collider* PhysicsScene::ColliderOf(const btCollisionObject* object, int childIndex) {
    const ObjectRole* role = RoleOf(object);
    if (role == nullptr) {
        return nullptr;
    }
    if (role->collider != nullptr) {
        return role->collider->collider;
    }
    if (role->body != nullptr) {
        const auto& parts = role->body->parts;
        if (childIndex >= 0 && childIndex < static_cast<int>(parts.size())) {
            return parts[childIndex]->collider;
        }
        if (parts.size() == 1) {
            return parts.front()->collider;
        }
    }
    return nullptr;
}

glm::vec3 PhysicsScene::VelocityBeforeStep(const ObjectRole* role) {
    if (role->body != nullptr) {
        return role->body->velocityBeforeStep;
    }
    if (role->rigidbody != nullptr && role->rigidbody->entry_) {
        return role->rigidbody->entry_.get()->velocityBeforeStep;
    }
    return glm::vec3(0.0f);
}

size_t PhysicsScene::CollectTouches(std::vector<PhysicsWorld::Touch>& touches) {
    TouchList list{touches};
    int manifolds = dispatcher_->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        const ObjectRole* role0 = RoleOf(manifold->getBody0());
        const ObjectRole* role1 = RoleOf(manifold->getBody1());
        if (role0 == nullptr || role1 == nullptr) {
            continue;
        }
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            AddTouchPoint(*manifold, manifold->getContactPoint(p), role0, role1, list);
        }
    }
    return list.used;
}

size_t PhysicsScene::TouchList::Find(const Collider* a, const Collider* b) const {
    auto is = [&](size_t i) {
        const PhysicsWorld::Touch& t = touches[i];
        return (t.a == a && t.b == b) || (t.a == b && t.b == a);
    };
    // A manifold's points come one after another, so the last pair is the likely one.
    if (last < used && is(last)) {
        return last;
    }
    for (size_t i = 0; i < used; ++i) {
        if (is(i)) {
            return i;
        }
    }
    return used;
}

PhysicsWorld::Touch& PhysicsScene::TouchList::Add(Collider* a, Collider* b, bool& fresh) {
    last = Find(a, b);
    fresh = last == used;
    if (fresh) {
        if (used == touches.size()) {
            // Room for a few manifolds' points, so a pair that touches at more of them later
            // does not grow the list mid-game.
            constexpr size_t kUsualPoints = 16;
            touches.emplace_back().points.reserve(kUsualPoints);
        }
        PhysicsWorld::Touch& touch = touches[used++];
        touch.points.clear();
        touch.a = a;
        touch.b = b;
    }
    return touches[last];
}

void PhysicsScene::AddTouchPoint(const btPersistentManifold& manifold, const btManifoldPoint& point,
                                 const ObjectRole* role0, const ObjectRole* role1,
                                 TouchList& list) {
    Collider* c0 = ColliderOf(manifold.getBody0(), point.m_index0);
    Collider* c1 = ColliderOf(manifold.getBody1(), point.m_index1);
    if (c0 == nullptr || c1 == nullptr || c0 == c1) {
        return;
    }
    // A pair keeps the order it was first found in, whichever body Bullet names first later.
    bool fresh = false;
    PhysicsWorld::Touch& touch = list.Add(c0, c1, fresh);
    const bool swapped = touch.a != c0;
    Collider* a = touch.a;
    Collider* b = touch.b;
    if (fresh) {
        touch.trigger = role0->trigger || role1->trigger;
        touch.minDistance = point.getDistance();
        touch.velocityA = VelocityBeforeStep(swapped ? role1 : role0);
        touch.velocityB = VelocityBeforeStep(swapped ? role0 : role1);
    }
    touch.minDistance = std::min(touch.minDistance, point.getDistance());
    ContactPoint contact;
    // Bullet's normal points from body 1 towards body 0.
    glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
    contact.normal = swapped ? -normal : normal;
    contact.point = ToGlm(swapped ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
    contact.separation = point.getDistance();
    contact.thisCollider = a;
    contact.otherCollider = b;
    touch.points.push_back(contact);
}

bool PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           int layerMask, QueryTriggerInteraction triggers, RaycastHit& hit) {
    if (changed_) {
        SyncStructure();
    }
    float length = glm::length(direction);
    if (!(length > 1e-6f) || !(maxDistance > 0.0f)) {
        return false;
    }
    // Bullet loses precision on endless rays; nothing in a city is this far.
    float reach = std::min(maxDistance, 100000.0f);
    glm::vec3 to = origin + direction / length * reach;
    FilteredRayCallback callback(ToBt(origin), ToBt(to), layerMask,
                                 triggers == QueryTriggerInteraction::Collide);
    world_->rayTest(ToBt(origin), ToBt(to), callback);
    if (!callback.hasHit() || callback.hitCollider == nullptr) {
        return false;
    }
    hit.collider = callback.hitCollider;
    hit.point = ToGlm(callback.m_hitPointWorld);
    glm::vec3 normal = ToGlm(callback.m_hitNormalWorld);
    hit.normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : normal;
    hit.distance = callback.m_closestHitFraction * reach;
    return true;
}

std::vector<Collider*> PhysicsScene::OverlapSphere(const glm::vec3& center, float radius,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
    if (changed_) {
        SyncStructure();
    }
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    query.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapCollector collector(&query, layerMask, triggers == QueryTriggerInteraction::Collide);
    world_->contactTest(&query, collector);
    return collector.found;
}

}  // namespace engine::bullet
