#pragma once

// Backend only: includes Bullet.

#include <vector>

#include <btBulletDynamicsCommon.h>

namespace engine {
class Collider;
}

namespace engine::bullet {

// Collects every collider a query shape touches, each once, for Physics::OverlapSphere.
class OverlapCollector final : public btCollisionWorld::ContactResultCallback {
public:
    OverlapCollector(const btCollisionObject* query, int layerMask, bool hitTriggers)
        : query_(query), layerMask_(layerMask), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0,
                             int part0, int index0, const btCollisionObjectWrapper* wrap1,
                             int part1, int index1) override;

    std::vector<Collider*> found;

private:
    const btCollisionObject* query_;
    int layerMask_;
    bool hitTriggers_;
};

}  // namespace engine::bullet
