#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "traffic/AnimatedPerson.h"

namespace engine {
class Transform;
}

// A person waiting at a stop who walks into the bus along its boarding path and sits down.
class Passenger : public engine::ComponentBase<Passenger, Traffic::AnimatedPerson> {
public:
    float movementSpeed = 2.0f;  // units per second
    float rotationSpeed = 2.0f;
    std::vector<glm::vec3> path;  // the points still to walk

    // Starts the walk: beside the person level with the first node, every node, level with the
    // seat on the last node's axis, then the seat.
    void WalkToBus(const std::vector<engine::Transform*>& nodes);
    void AnimatedPersonUpdate() override;
};
