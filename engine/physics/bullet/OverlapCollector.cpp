#include "engine/physics/bullet/OverlapCollector.h"

#include <algorithm>

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/bullet/FilteredRayCallback.h"
#include "engine/physics/bullet/ObjectRole.h"
#include "engine/physics/bullet/PhysicsScene.h"

namespace engine::bullet {

bool OverlapCollector::needsCollision(btBroadphaseProxy* proxy) const {
    if (!ContactResultCallback::needsCollision(proxy)) {
        return false;
    }
    auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    auto* role = static_cast<const ObjectRole*>(object->getUserPointer());
    return role != nullptr && !role->empty && (hitTriggers_ || !role->trigger);
}

btScalar OverlapCollector::addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* wrap0,
                                           int, int index0, const btCollisionObjectWrapper* wrap1,
                                           int, int index1) {
    bool firstIsQuery = wrap0->getCollisionObject() == query_;
    const btCollisionObject* other =
        firstIsQuery ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
    Collider* collider = PhysicsScene::ColliderOf(other, firstIsQuery ? index1 : index0);
    if (collider != nullptr &&
        FilteredRayCallback::InLayerMask(collider->gameObject().layer(), layerMask_) &&
        std::find(found.begin(), found.end(), collider) == found.end()) {
        found.push_back(collider);
    }
    return 0;
}

}  // namespace engine::bullet
