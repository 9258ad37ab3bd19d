#pragma once

#include <limits>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Whether a query sees trigger colliders. Queries ignore triggers unless asked: a ray cast looks
// for solid things (the ground, a vehicle), not for the zones around them.
enum class QueryTriggerInteraction { Ignore, Collide };

// Queries against the physics world. A layer mask has bit N set for layer N. Queries see the
// world as of the last physics step, plus colliders enabled since; transforms moved by game code
// since the step are picked up by SyncTransforms (or the next step).
class Physics {
public:
    static constexpr int AllLayers = -1;

    // The nearest collider along the ray within maxDistance whose object's layer is in the mask.
    // `direction` need not be normalised.
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        int layerMask, RaycastHit& hit,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool Raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = AllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // Every collider touching or inside the sphere, each once.
    static std::vector<Collider*> OverlapSphere(
        const glm::vec3& center, float radius, int layerMask = AllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    static glm::vec3 gravity();
    static void SetGravity(const glm::vec3& value);
    // Pushes transforms moved by game code into the physics world now.
    static void SyncTransforms();
};

}  // namespace engine
