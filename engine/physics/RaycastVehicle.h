#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

namespace bullet {
class VehicleBackend;
}

// Turns the object's Rigidbody into the chassis of a vehicle that stands on ray-cast wheels. Each
// wheel casts a ray down from its connection point; a spring-damper holds the chassis up and the
// tyre pushes it along (motor), holds it back (brake) and keeps it from sliding sideways.
//
// Wheel inputs and tuning may be changed at any time; they are read at the next physics step.
// Wheel rays skip trigger volumes, the chassis itself and every layer outside `layerMask`.
//
// Holding: while the mean brake torque of the wheels reaches `holdBrakeTorque` and the chassis
// moves slower than `holdSpeed`, the chassis is pinned where it stands (no sliding, no spin), so a
// held vehicle does not creep down a slope or jitter on the spot.
class RaycastVehicle final : public ComponentBase<RaycastVehicle> {
public:
    struct Wheel {
        // Where the suspension is mounted, in the chassis' local space.
        glm::vec3 connectionPoint{0.0f};
        float radius = 0.4f;
        // Spring length at rest and how far it may travel either way, metres.
        float suspensionRestLength = 0.3f;
        float suspensionTravel = 0.2f;
        // Spring rate (N/m) and damper rate (N s/m) of this wheel's suspension.
        float suspensionStiffness = 40000.0f;
        float suspensionDamping = 4000.0f;
        // Tyre grip: the largest friction force is this times the wheel's load.
        float frictionSlip = 1.2f;
        // Share of the sideways tyre force that rolls the chassis (0 = none, 1 = all): small values
        // keep tall vehicles from tipping in turns.
        float rollInfluence = 0.1f;
        bool steerable = false;
        // Spun and steered to follow the wheel; should carry no colliders.
        Ref<Transform> visual;

        // Inputs: torque on the axle (N m, positive drives forward), brake torque (N m, >= 0) and
        // steering angle in degrees (positive turns right).
        float motorTorque = 0.0f;
        float brakeTorque = 0.0f;
        float steerAngle = 0.0f;
    };

    // What a wheel stands on after the last physics step.
    struct WheelHit {
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f, 1.0f, 0.0f};
        Collider* collider = nullptr;
        // Spring length now, metres.
        float suspensionLength = 0.0f;
        // Load on the tyre, newtons.
        float force = 0.0f;
        // 1 while the tyre grips, less while it slides.
        float grip = 1.0f;
    };

    std::vector<Wheel> wheels;
    int layerMask = -1;
    float holdBrakeTorque = 100000.0f;
    float holdSpeed = 0.3f;

    size_t wheelCount() const { return wheels.size(); }
    Wheel& wheel(size_t index) { return wheels.at(index); }
    const Wheel& wheel(size_t index) const { return wheels.at(index); }

    // Whether the wheel touched ground at the last physics step; `hit` is filled when it did.
    bool IsGrounded(size_t index) const;
    bool GetGroundHit(size_t index, WheelHit& hit) const;
    // The wheel's spin, revolutions per minute (positive rolling forward).
    float rpm(size_t index) const;
    // Whether the last physics step pinned the chassis.
    bool isHolding() const { return holding_; }

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    friend class bullet::VehicleBackend;

    // The Bullet vehicle; a copy starts without one, so a clone builds its own when enabled.
    struct Backend {
        Backend();
        Backend(const Backend&);
        Backend& operator=(const Backend&) { return *this; }
        ~Backend();
        std::unique_ptr<bullet::VehicleBackend> vehicle;
    };

    void Build();
    void Release();
    Rigidbody* body() const;

    Backend backend_;
    bool holding_ = false;
};

}  // namespace engine
