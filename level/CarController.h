#pragma once

#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class HoldButton;
class Rigidbody;
}  // namespace engine

// The bus's driving physics: pedals and steering from the five hold controls, brakes per wheel,
// and the hold, pause and resume the level needs.
class CarController : public engine::ComponentBase<CarController> {
public:
    float speed = 0.0f;    // the rigid body's speed x 3, updated every physics step
    float brake = 3000.0f;  // full brake torque of one wheel
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::HoldButton> gasPedalUI;
    engine::Ref<engine::HoldButton> brakePedalUI;
    engine::Ref<engine::HoldButton> leftArrowUI;
    engine::Ref<engine::HoldButton> rightArrowUI;
    engine::Ref<engine::HoldButton> handbrakeUI;
    glm::vec3 storedVelocity{0.0f};
    float storedMotorTorgue = 0.0f;

    void Initialize();
    float brakeLevel() const;
    void DisableRigidBody();
    void EnableRigidBody();
    void Pause();
    void ContinueFromPause();
};
