#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine::bullet {

// Decides which pairs of objects the broadphase hands to the narrowphase: only those that can
// push each other or send a message (see PhysicsWorld.h for the rule).
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                 btBroadphaseProxy* proxy1) const override;
};

}  // namespace engine::bullet
