#pragma once

// Backend only: includes Bullet.

#include <memory>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/bullet/FilteredVehicleRaycaster.h"

namespace engine::bullet {

// The Bullet side of one enabled RaycastVehicle: a btRaycastVehicle on the chassis body. It runs
// at the start of every physics step, after the bodies' velocities and forces are in and before
// Bullet integrates them, so the springs' push and the tyres' grip act in the same step as
// gravity (run after it, as Bullet's actions are, a standing vehicle would report the spring's
// push as upward speed).
class VehicleBackend final {
public:
    // Joins the world's steps at once.
    VehicleBackend(btDiscreteDynamicsWorld& world, btRigidBody& chassis, RaycastVehicle& owner);
    // Leaves them; `worldAlive` false when the world is already gone.
    void Detach(bool worldAlive);
    ~VehicleBackend();
    VehicleBackend(const VehicleBackend&) = delete;
    VehicleBackend& operator=(const VehicleBackend&) = delete;

    void Update(btScalar step);

    btDiscreteDynamicsWorld* world() const { return world_; }
    btRigidBody* chassis() const { return chassis_; }
    int wheelCount() const { return vehicle_->getNumWheels(); }
    const btWheelInfo& wheelInfo(int index) const { return vehicle_->getWheelInfo(index); }
    // The wheel's centre in world space, from the chassis' current pose.
    btVector3 WheelCentre(int index);
    float lastStep() const { return lastStep_; }

private:
    static void PreTick(btDynamicsWorld* world, btScalar step);
    void CopyInputs();

    btDiscreteDynamicsWorld* world_;
    btRigidBody* chassis_;
    RaycastVehicle& owner_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<FilteredVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    float lastStep_ = 0.02f;
    bool attached_ = false;
};

}  // namespace engine::bullet
