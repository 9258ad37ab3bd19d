#include "engine/physics/bullet/FilteredVehicleRaycaster.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet/FilteredRayCallback.h"

namespace engine::bullet {

FilteredVehicleRaycaster::FilteredVehicleRaycaster(btCollisionWorld& world,
                                                   const btCollisionObject* chassis, int layerMask)
    : world_(world), chassis_(chassis), layerMask_(layerMask) {}

void* FilteredVehicleRaycaster::castRay(const btVector3& from, const btVector3& to,
                                        btVehicleRaycasterResult& result) {
    FilteredRayCallback callback(from, to, layerMask_, false, chassis_);
    // Bullet's default cast against convex shapes loses centimetres on large boxes (a road slab).
    callback.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    world_.rayTest(from, to, callback);
    if (!callback.hasHit()) {
        return nullptr;
    }
    // The vehicle treats the ground as a rigid body (friction, impulses): statics are ones too.
    const btRigidBody* body = btRigidBody::upcast(callback.m_collisionObject);
    if (body == nullptr || !body->hasContactResponse()) {
        return nullptr;
    }
    result.m_hitPointInWorld = callback.m_hitPointWorld;
    result.m_hitNormalInWorld = callback.m_hitNormalWorld.normalized();
    result.m_distFraction = callback.m_closestHitFraction;
    return const_cast<btRigidBody*>(body);
}

}  // namespace engine::bullet
