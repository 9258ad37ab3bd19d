#include "engine/physics/bullet/FilteredRayCallback.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/ObjectRole.h"
#include "engine/physics/bullet/PhysicsScene.h"

namespace engine::bullet {

FilteredRayCallback::FilteredRayCallback(const btVector3& from, const btVector3& to, int layerMask,
                                         bool hitTriggers, const btCollisionObject* ignore)
    : ClosestRayResultCallback(from, to),
      layerMask_(layerMask),
      hitTriggers_(hitTriggers),
      ignore_(ignore) {}

bool FilteredRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    if (!ClosestRayResultCallback::needsCollision(proxy)) {
        return false;
    }
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == ignore_) {
        return false;
    }
    auto* role = static_cast<const ObjectRole*>(object->getUserPointer());
    if (role == nullptr || role->empty || (role->trigger && !hitTriggers_)) {
        return false;
    }
    // A body's parts may sit on different layers: those are checked per hit.
    Collider* own = role->collider != nullptr ? PhysicsScene::ColliderOf(object, -1) : nullptr;
    return own == nullptr || InLayerMask(own->gameObject().layer(), layerMask_);
}

btScalar FilteredRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                              bool normalInWorldSpace) {
    // For a part of a compound Bullet passes the child's index as the triangle index.
    int child = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
    Collider* collider = PhysicsScene::ColliderOf(result.m_collisionObject, child);
    if (collider == nullptr || !InLayerMask(collider->gameObject().layer(), layerMask_)) {
        return m_closestHitFraction;
    }
    hitCollider = collider;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
}

}  // namespace engine::bullet
