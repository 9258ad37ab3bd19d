#include "traffic/WheelSpinner.h"

#include <cmath>

#include "engine/object/Transform.h"

namespace Traffic {

void WheelSpinner::OnEnable() {
    // Wherever the car reappears, it starts rolling from there.
    placed_ = false;
}

void WheelSpinner::LateUpdate() {
    const engine::Transform& car = transform();
    const glm::vec3 position = car.position();
    const glm::vec3 moved = position - last_;
    last_ = position;
    if (!placed_) {
        placed_ = true;
        return;
    }
    const float along = glm::dot(moved, car.forward());
    if (along == 0.0f || radius <= 0.0f || glm::dot(moved, moved) > kMaxStep * kMaxStep) {
        return;
    }
    // A positive turn about X takes a wheel's top forward: it rolls the way the car goes.
    angle_ = std::fmod(angle_ + glm::degrees(along / radius), 360.0f);
    if (angle_ < 0.0f) {
        angle_ += 360.0f;
    }
    for (const engine::Ref<engine::Transform>& wheel : wheels) {
        if (engine::Transform* target = wheel.Get()) {
            target->SetLocalEulerAngles({angle_, 0.0f, 0.0f});
        }
    }
}

}  // namespace Traffic
