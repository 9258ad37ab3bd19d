#include "engine/physics/bullet/VehicleBackend.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsScene.h"

namespace engine::bullet {

namespace {

// The suspension never gives way: the spring rate alone limits it.
constexpr btScalar kUnlimitedForce = 1e12f;

// Every attached vehicle, in the order they joined (a world has room for one step callback).
std::vector<VehicleBackend*>& Attached() {
    static std::vector<VehicleBackend*> attached;
    return attached;
}

}  // namespace

VehicleBackend::VehicleBackend(btDiscreteDynamicsWorld& world, btRigidBody& chassis,
                               RaycastVehicle& owner)
    : world_(&world),
      chassis_(&chassis),
      owner_(owner),
      raycaster_(std::make_unique<FilteredVehicleRaycaster>(world, &chassis, owner.layerMask)),
      recorder_(std::make_unique<Recorder>(*raycaster_)),
      vehicle_(std::make_unique<btRaycastVehicle>(tuning_, &chassis, recorder_.get())) {
    // +X right, +Y up, +Z forward, as the engine's transforms.
    vehicle_->setCoordinateSystem(0, 1, 2);
    for (const RaycastVehicle::Wheel& wheel : owner.wheels) {
        btWheelInfo& added = vehicle_->addWheel(ToBt(wheel.connectionPoint), btVector3(0, -1, 0),
                                                btVector3(-1, 0, 0), wheel.suspensionRestLength,
                                                wheel.radius, tuning_, wheel.steerable);
        // Bullet leaves the length unset until the first ray; a wheel that has not been cast
        // yet (a kinematic chassis is never cast) hangs at its rest length.
        added.m_raycastInfo.m_suspensionLength = wheel.suspensionRestLength;
    }
    CopyInputs();
    Attached().push_back(this);
    attached_ = true;
    world.setInternalTickCallback(&VehicleBackend::PreTick, nullptr, true);
}

void VehicleBackend::Detach(bool worldAlive) {
    if (!attached_) {
        return;
    }
    attached_ = false;
    auto& attached = Attached();
    std::erase(attached, this);
    bool last = std::none_of(attached.begin(), attached.end(),
                             [&](const VehicleBackend* v) { return v->world_ == world_; });
    if (worldAlive && last) {
        world_->setInternalTickCallback(nullptr, nullptr, true);
    }
}

VehicleBackend::~VehicleBackend() {
    Detach(false);
}

void VehicleBackend::PreTick(btDynamicsWorld* world, btScalar step) {
    // Copied: a vehicle never leaves during a step, but keep the walk safe anyway. The copy is
    // kept between steps so that it allocates nothing.
    static std::vector<VehicleBackend*> vehicles;
    vehicles.assign(Attached().begin(), Attached().end());
    for (VehicleBackend* vehicle : vehicles) {
        if (vehicle->world_ == world) {
            vehicle->Update(step);
        }
    }
}

void VehicleBackend::CopyInputs() {
    btScalar invMass = chassis_->getInvMass();
    btScalar mass = invMass > 0.0f ? 1.0f / invMass : 1.0f;
    raycaster_->SetLayerMask(owner_.layerMask);
    int count = std::min(vehicle_->getNumWheels(), static_cast<int>(owner_.wheels.size()));
    for (int i = 0; i < count; ++i) {
        const RaycastVehicle::Wheel& wheel = owner_.wheels[static_cast<size_t>(i)];
        btWheelInfo& info = vehicle_->getWheelInfo(i);
        float radius = std::max(wheel.radius, 0.01f);
        info.m_chassisConnectionPointCS = ToBt(wheel.connectionPoint);
        info.m_wheelsRadius = radius;
        info.m_suspensionRestLength1 = std::max(wheel.suspensionRestLength, 0.0f);
        info.m_maxSuspensionTravelCm = std::max(wheel.suspensionTravel, 0.0f) * 100.0f;
        // Bullet's spring and damper rates are per kilogram of chassis.
        info.m_suspensionStiffness = std::max(wheel.suspensionStiffness, 0.0f) / mass;
        info.m_wheelsDampingCompression = std::max(wheel.suspensionDamping, 0.0f) / mass;
        info.m_wheelsDampingRelaxation = info.m_wheelsDampingCompression;
        info.m_frictionSlip = std::max(wheel.frictionSlip, 0.0f);
        info.m_rollInfluence = wheel.rollInfluence;
        info.m_maxSuspensionForce = kUnlimitedForce;
        info.m_bIsFrontWheel = wheel.steerable;
        info.m_steering = wheel.steerable ? glm::radians(wheel.steerAngle) : 0.0f;

        // Bullet takes a drive force, or else a brake impulse per step; a brake held against
        // the motor takes its share off the drive force.
        float drive = wheel.motorTorque / radius;
        float brake = std::max(wheel.brakeTorque, 0.0f) / radius;
        if (drive != 0.0f && brake > 0.0f) {
            float left = std::abs(drive) - brake;
            drive = left > 0.0f ? std::copysign(left, drive) : 0.0f;
            brake = left > 0.0f ? 0.0f : -left;
        }
        info.m_engineForce = drive;
        info.m_brake = brake * lastStep_;
    }
}

void VehicleBackend::Update(btScalar step) {
    // The chassis' Rigidbody may have left or been rebuilt: never touch a body that is gone.
    Rigidbody* body = owner_.body();
    if (body == nullptr || PhysicsScene::BodyOf(*body) != chassis_ || chassis_->getInvMass() <= 0) {
        return;
    }
    if (vehicle_->getNumWheels() == 0) {
        return;
    }
    // A sleeping chassis would still take the suspension's impulses without moving and wake up
    // with all of them at once.
    if (chassis_->getActivationState() != DISABLE_DEACTIVATION) {
        chassis_->forceActivationState(DISABLE_DEACTIVATION);
    }
    lastStep_ = step;
    CopyInputs();
    recorder_->hits.assign(static_cast<size_t>(vehicle_->getNumWheels()), Ref<Collider>());
    recorder_->next = 0;
    vehicle_->updateVehicle(step);
}

void* VehicleBackend::Recorder::castRay(const btVector3& from, const btVector3& to,
                                        btVehicleRaycasterResult& result) {
    void* hit = inner_.castRay(from, to, result);
    if (next < hits.size()) {
        hits[next] = hit != nullptr
                         ? PhysicsScene::ColliderOf(static_cast<const btCollisionObject*>(hit), -1)
                         : nullptr;
    }
    ++next;
    return hit;
}

Collider* VehicleBackend::GroundOf(int index) const {
    size_t i = static_cast<size_t>(index);
    return i < recorder_->hits.size() ? recorder_->hits[i].Get() : nullptr;
}

btVector3 VehicleBackend::WheelCentre(int index) {
    vehicle_->updateWheelTransform(index, false);
    return vehicle_->getWheelInfo(index).m_worldTransform.getOrigin();
}

}  // namespace engine::bullet
