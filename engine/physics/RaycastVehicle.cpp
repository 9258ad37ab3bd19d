#include "engine/physics/RaycastVehicle.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletMath.h"
#include "engine/physics/bullet/PhysicsScene.h"
#include "engine/physics/bullet/VehicleBackend.h"

namespace engine {

RaycastVehicle::Backend::Backend() = default;
RaycastVehicle::Backend::Backend(const Backend&) {}
RaycastVehicle::Backend::~Backend() = default;

Rigidbody* RaycastVehicle::body() const {
    return GetComponent<Rigidbody>();
}

void RaycastVehicle::Build() {
    Release();
    Rigidbody* rigidbody = body();
    if (rigidbody == nullptr || !rigidbody->enabled()) {
        return;
    }
    btRigidBody* chassis = bullet::PhysicsScene::BodyOf(*rigidbody);
    if (chassis == nullptr) {
        return;
    }
    backend_.vehicle = std::make_unique<bullet::VehicleBackend>(
        PhysicsWorld::Instance().scene().world(), *chassis, *this);
}

void RaycastVehicle::Release() {
    if (!backend_.vehicle) {
        return;
    }
    // The world may already be gone (engine shut down): then there is nothing to leave.
    backend_.vehicle->Detach(PhysicsWorld::Exists() && &PhysicsWorld::Instance().scene().world() ==
                                                           backend_.vehicle->world());
    backend_.vehicle.reset();
    holding_ = false;
}

void RaycastVehicle::OnEnable() {
    Build();
}

void RaycastVehicle::OnDisable() {
    Release();
}

void RaycastVehicle::FixedUpdate() {
    Rigidbody* rigidbody = body();
    btRigidBody* chassis =
        rigidbody != nullptr ? bullet::PhysicsScene::BodyOf(*rigidbody) : nullptr;
    const bullet::VehicleBackend* vehicle = backend_.vehicle.get();
    if (vehicle == nullptr || vehicle->chassis() != chassis ||
        vehicle->wheelCount() != static_cast<int>(wheels.size())) {
        Build();
        vehicle = backend_.vehicle.get();
    }
    holding_ = false;
    if (vehicle == nullptr || rigidbody->isKinematic || wheels.empty()) {
        return;
    }

    // Pinning: gravity along the ground is cancelled and the chassis' sliding and spin are taken
    // away before the step. Bullet applies the wheels' friction only after a step has moved the
    // chassis, so brakes alone let a vehicle creep down a slope a little every step.
    float brakes = 0.0f;
    bool driving = false;
    for (const Wheel& w : wheels) {
        brakes += w.brakeTorque;
        driving = driving || w.motorTorque != 0.0f;
    }
    brakes /= static_cast<float>(wheels.size());
    if (driving || brakes < holdBrakeTorque || glm::length(rigidbody->velocity()) >= holdSpeed) {
        return;
    }
    glm::vec3 normal(0.0f);
    for (int i = 0; i < vehicle->wheelCount(); ++i) {
        const btWheelInfo& info = vehicle->wheelInfo(i);
        if (info.m_raycastInfo.m_isInContact) {
            normal += bullet::ToGlm(info.m_raycastInfo.m_contactNormalWS);
        }
    }
    if (glm::length(normal) < 1e-3f) {
        return;
    }
    normal = glm::normalize(normal);
    holding_ = true;
    glm::vec3 velocity = rigidbody->velocity();
    rigidbody->SetVelocity(glm::dot(velocity, normal) * normal);
    rigidbody->SetAngularVelocity(glm::vec3(0.0f));
    if (rigidbody->useGravity) {
        glm::vec3 g = PhysicsWorld::Instance().gravity();
        glm::vec3 along = g - glm::dot(g, normal) * normal;
        rigidbody->AddForce(-along * rigidbody->mass);
    }
}

void RaycastVehicle::LateUpdate() {
    bullet::VehicleBackend* vehicle = backend_.vehicle.get();
    Rigidbody* rigidbody = body();
    if (vehicle == nullptr || rigidbody == nullptr ||
        vehicle->chassis() != bullet::PhysicsScene::BodyOf(*rigidbody)) {
        return;
    }
    glm::quat chassis = rigidbody->transform().rotation();
    int count = std::min(vehicle->wheelCount(), static_cast<int>(wheels.size()));
    for (int i = 0; i < count; ++i) {
        Transform* visual = wheels[static_cast<size_t>(i)].visual.Get();
        if (visual == nullptr) {
            continue;
        }
        const btWheelInfo& info = vehicle->wheelInfo(i);
        glm::quat steer = glm::angleAxis(info.m_steering, glm::vec3(0, 1, 0));
        glm::quat spin = glm::angleAxis(info.m_rotation, glm::vec3(1, 0, 0));
        visual->SetPositionAndRotation(bullet::ToGlm(vehicle->WheelCentre(i)),
                                       chassis * steer * spin);
    }
}

bool RaycastVehicle::IsGrounded(size_t index) const {
    const bullet::VehicleBackend* vehicle = backend_.vehicle.get();
    return vehicle != nullptr && static_cast<int>(index) < vehicle->wheelCount() &&
           vehicle->wheelInfo(static_cast<int>(index)).m_raycastInfo.m_isInContact;
}

bool RaycastVehicle::GetGroundHit(size_t index, WheelHit& hit) const {
    if (!IsGrounded(index)) {
        return false;
    }
    const btWheelInfo& info = backend_.vehicle->wheelInfo(static_cast<int>(index));
    hit.point = bullet::ToGlm(info.m_raycastInfo.m_contactPointWS);
    hit.normal = bullet::ToGlm(info.m_raycastInfo.m_contactNormalWS);
    hit.collider = backend_.vehicle->GroundOf(static_cast<int>(index));
    hit.suspensionLength = info.m_raycastInfo.m_suspensionLength;
    hit.force = info.m_wheelsSuspensionForce;
    hit.grip = info.m_skidInfo;
    return true;
}

float RaycastVehicle::rpm(size_t index) const {
    const bullet::VehicleBackend* vehicle = backend_.vehicle.get();
    if (vehicle == nullptr || static_cast<int>(index) >= vehicle->wheelCount()) {
        return 0.0f;
    }
    const btWheelInfo& info = vehicle->wheelInfo(static_cast<int>(index));
    constexpr float kTwoPi = 6.2831853f;
    return info.m_deltaRotation / vehicle->lastStep() * 60.0f / kTwoPi;
}

}  // namespace engine
