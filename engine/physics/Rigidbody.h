#pragma once

#include <optional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"
#include "engine/physics/PhysicsHandle.h"

namespace engine {

namespace bullet {
struct BodyEntry;
class PhysicsScene;
}  // namespace bullet

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// A simulated body made of the colliders on its object and on its children (those with no nearer
// Rigidbody). A dynamic body moves by itself and writes its pose to the transform after each
// physics step; a kinematic body follows its transform (or MovePosition/MoveRotation) and pushes
// dynamic bodies without being pushed (a move of more than 2 m in one step is a teleport and
// pushes nothing). The body's centre of mass is its object's origin.
//
// Authored fields may be changed at any time; they take effect at the next physics step.
class Rigidbody final : public ComponentBase<Rigidbody> {
public:
    // Axes along or about which the body may not move (bit flags).
    enum Constraints : unsigned {
        None = 0,
        FreezePositionX = 2,
        FreezePositionY = 4,
        FreezePositionZ = 8,
        FreezeRotationX = 16,
        FreezeRotationY = 32,
        FreezeRotationZ = 64,
        FreezePosition = 14,
        FreezeRotation = 112,
        FreezeAll = 126,
    };

    float mass = 1.0f;
    // Linear and angular damping per second (0 = none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    // A kinematic body moved by its transform hands its motion's speed to what it runs into, as
    // a moving wall would. Off, it only stands in the way: what it overlaps is eased out of it,
    // never flung (a car that bumps the bus and stops).
    bool pushesWithItsMotion = true;
    // Cap on the angular speed, radians per second.
    float maxAngularVelocity = 7.0f;
    unsigned constraints = None;

    // World-space linear velocity, metres per second.
    glm::vec3 velocity() const { return velocity_; }
    void SetVelocity(const glm::vec3& value);
    // World-space angular velocity, radians per second.
    glm::vec3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const glm::vec3& value);
    // Velocity of the body at a world point (linear plus the spin's share).
    glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

    // Forces act during the next physics step; impulses and velocity changes at once.
    void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    // A kinematic body moves there during the next step (dynamic bodies are teleported).
    void MovePosition(const glm::vec3& position);
    void MoveRotation(const glm::quat& rotation);

    bool IsSleeping() const { return sleeping_; }
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class bullet::PhysicsScene;

    PhysicsHandle<bullet::BodyEntry> entry_;
    glm::vec3 velocity_{0.0f};
    glm::vec3 angularVelocity_{0.0f};
    bool velocityChanged_ = false;
    glm::vec3 force_{0.0f};
    glm::vec3 torque_{0.0f};
    glm::vec3 torqueImpulse_{0.0f};
    glm::vec3 angularAcceleration_{0.0f};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
    bool sleeping_ = false;
    bool wakeRequested_ = false;
};

}  // namespace engine
