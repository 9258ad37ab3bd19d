#pragma once

// Backend only: includes Bullet.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>
#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

// Wheel rays for a btRaycastVehicle. Bullet's default raycaster has no filter, so wheels would
// stand on trigger volumes (the zones a game marks out) and on the chassis itself; this one skips
// triggers, the chassis and every layer outside the mask.
class FilteredVehicleRaycaster final : public btVehicleRaycaster {
public:
    FilteredVehicleRaycaster(btCollisionWorld& world, const btCollisionObject* chassis,
                             int layerMask = -1);

    void* castRay(const btVector3& from, const btVector3& to,
                  btVehicleRaycasterResult& result) override;

    void SetLayerMask(int layerMask) { layerMask_ = layerMask; }
    int layerMask() const { return layerMask_; }

private:
    btCollisionWorld& world_;
    const btCollisionObject* chassis_;
    int layerMask_;
};

}  // namespace engine::bullet
