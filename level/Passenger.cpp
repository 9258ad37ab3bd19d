#include "level/Passenger.h"

#include <algorithm>

#include "engine/math/Rotation.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/time/Time.h"

void Passenger::WalkToBus(const std::vector<engine::Transform*>& nodes) {
    if (nodes.empty() || !mySeat || !mySeat->placeToSit) {
        return;  // seats and a boarding path come first; without them there is nowhere to go
    }
    const engine::Transform& first = *nodes.front();
    const engine::Transform& last = *nodes.back();
    const engine::Transform& seat = *mySeat->placeToSit;
    path.clear();
    const float personForward = first.InverseTransformPoint(transform().position()).z;
    path.push_back(transform().position() - first.forward() * personForward);
    for (const engine::Transform* node : nodes) {
        path.push_back(node->position());
    }
    const float seatForward = last.InverseTransformPoint(seat.position()).z;
    path.push_back(last.position() + last.forward() * seatForward);
    path.push_back(seat.position());
    moving = true;
    SwitchAnimation(Traffic::Behaviour::Walk);
}

void Passenger::AnimatedPersonUpdate() {
    AnimatedPerson::AnimatedPersonUpdate();
    if (!moving || path.empty()) {
        return;
    }
    const glm::vec3 target = path.front();
    const glm::vec3 position = transform().position();
    const float distance = glm::length(target - position);
    const float dt = engine::Time::deltaTime();
    // Already there counts as the whole way.
    float f = distance > 0.0f ? movementSpeed * dt / distance : 1.0f;
    const float step = std::clamp(f, 0.0f, 1.0f);
    const glm::vec3 moved = position + (target - position) * step;
    transform().SetPosition(moved);
    const glm::vec3 ahead = target - moved;
    if (glm::dot(ahead, ahead) > 0.0f) {
        const glm::quat look = engine::Rotation::LookRotation(ahead);
        transform().SetRotation(engine::Rotation::Slerp(
            transform().rotation(), look, std::clamp(rotationSpeed * dt, 0.0f, 1.0f)));
    }
    if (f >= 0.95f) {
        path.erase(path.begin());
        if (path.empty()) {
            SitDown(true);
        }
    }
}
