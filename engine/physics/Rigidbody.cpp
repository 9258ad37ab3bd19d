#include "engine/physics/Rigidbody.h"

#include "engine/object/Transform.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::SetVelocity(const glm::vec3& value) {
    velocity_ = value;
    velocityChanged_ = true;
    wakeRequested_ = true;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& value) {
    angularVelocity_ = value;
    velocityChanged_ = true;
    wakeRequested_ = true;
}

glm::vec3 Rigidbody::GetPointVelocity(const glm::vec3& worldPoint) const {
    return velocity_ + glm::cross(angularVelocity_, worldPoint - transform().position());
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += force;
            break;
        case ForceMode::Acceleration:
            force_ += force * mass;
            break;
        case ForceMode::Impulse:
            if (mass > 0.0f) {
                SetVelocity(velocity_ + force / mass);
            }
            break;
        case ForceMode::VelocityChange:
            SetVelocity(velocity_ + force);
            break;
    }
    wakeRequested_ = true;
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            torque_ += torque;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += torque;
            break;
        case ForceMode::Impulse:
            torqueImpulse_ += torque;
            break;
        case ForceMode::VelocityChange:
            SetAngularVelocity(angularVelocity_ + torque);
            break;
    }
    wakeRequested_ = true;
}

void Rigidbody::AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                                   ForceMode mode) {
    AddForce(force, mode);
    AddTorque(glm::cross(worldPoint - transform().position(), force), mode);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
    movePosition_ = position;
    wakeRequested_ = true;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
    moveRotation_ = rotation;
    wakeRequested_ = true;
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Instance().Add(*this);
}

void Rigidbody::OnDisable() {
    if (entry_) {
        PhysicsWorld::Instance().Remove(*this);
    }
}

}  // namespace engine
