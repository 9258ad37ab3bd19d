#include "engine/physics/bullet/PairFilter.h"

#include "engine/physics/bullet/ObjectRole.h"

namespace engine::bullet {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                         btBroadphaseProxy* proxy1) const {
    if ((proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) == 0 ||
        (proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask) == 0) {
        return false;
    }
    auto* o0 = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    auto* o1 = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    auto* r0 = static_cast<const ObjectRole*>(o0->getUserPointer());
    auto* r1 = static_cast<const ObjectRole*>(o1->getUserPointer());
    if (r0 == nullptr || r1 == nullptr) {
        return true;  // a query object
    }
    if (r0->empty || r1->empty) {
        return false;
    }
    if (r0->rigidbody == nullptr && r1->rigidbody == nullptr) {
        return false;
    }
    if (r0->rigidbody == r1->rigidbody) {
        return false;
    }
    if (!r0->trigger && !r1->trigger) {
        return r0->dynamic || r1->dynamic;
    }
    return true;
}

}  // namespace engine::bullet
