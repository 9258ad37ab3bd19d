#pragma once

// Backend only: includes Bullet.

#include <btBulletDynamicsCommon.h>

namespace engine {
class Collider;
}

namespace engine::bullet {

// The nearest hit along a ray, skipping colliders whose object's layer is not in the mask,
// triggers unless asked for, and one object of the caller's choice (a vehicle's own chassis).
class FilteredRayCallback : public btCollisionWorld::ClosestRayResultCallback {
public:
    FilteredRayCallback(const btVector3& from, const btVector3& to, int layerMask, bool hitTriggers,
                        const btCollisionObject* ignore = nullptr);

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    static bool InLayerMask(int layer, int layerMask) {
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
    }

    // The collider of the nearest accepted hit.
    Collider* hitCollider = nullptr;

private:
    int layerMask_;
    bool hitTriggers_;
    const btCollisionObject* ignore_;
};

}  // namespace engine::bullet
