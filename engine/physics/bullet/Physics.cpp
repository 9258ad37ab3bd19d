#include "engine/physics/Physics.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/PhysicsScene.h"

namespace engine {

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, RaycastHit& hit, QueryTriggerInteraction triggers) {
    return PhysicsWorld::Instance().scene().Raycast(origin, direction, maxDistance, layerMask,
                                                    triggers, hit);
}

bool Physics::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return Raycast(origin, direction, maxDistance, layerMask, hit, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return PhysicsWorld::Instance().scene().OverlapSphere(center, radius, layerMask, triggers);
}

glm::vec3 Physics::gravity() {
    return PhysicsWorld::Instance().gravity();
}

void Physics::SetGravity(const glm::vec3& value) {
    PhysicsWorld::Instance().SetGravity(value);
}

void Physics::SyncTransforms() {
    PhysicsWorld::Instance().scene().Sync();
}

}  // namespace engine
