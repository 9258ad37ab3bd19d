#pragma once

// Backend only: includes Bullet.

#include <memory>
#include <vector>

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "engine/object/Ref.h"
#include "engine/physics/Collider.h"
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
    // What the wheel's ray hit at the last step (Bullet keeps only that it hit something).
    Collider* GroundOf(int index) const;

private:
    // Notes which collider each wheel's ray hit; Bullet casts the wheels in order.
    class Recorder final : public btVehicleRaycaster {
    public:
        explicit Recorder(FilteredVehicleRaycaster& inner) : inner_(inner) {}
        void* castRay(const btVector3& from, const btVector3& to,
                      btVehicleRaycasterResult& result) override;
        std::vector<Ref<Collider>> hits;
        size_t next = 0;

    private:
        FilteredVehicleRaycaster& inner_;
    };

    static void PreTick(btDynamicsWorld* world, btScalar step);
    void CopyInputs();

    btDiscreteDynamicsWorld* world_;
    btRigidBody* chassis_;
    RaycastVehicle& owner_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<FilteredVehicleRaycaster> raycaster_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    float lastStep_ = 0.02f;
    bool attached_ = false;
};

}  // namespace engine::bullet
