#include "level/CarController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/GameController.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/RaycastVehicle.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/SpringDial.h"

namespace {

// Below this a pedal counts as let go.
constexpr float kDeadZone = 0.05f;
// Slower than this (m/s, forwards) the brake pedal reverses instead of braking: low, so the
// brakes themselves bring the bus to a stand.
constexpr float kStopSpeed = 0.2f;
// The drive fades out over this share of the top speed, so the bus settles at it smoothly.
constexpr float kFade = 0.15f;
// The front, rear and extra wheels: the first four are the main ones, front ones steer.
constexpr size_t kMainWheels = 4;
// How fast the key brake follows the keys, per second: as the on-screen pedal ramps.
constexpr float kKeyPedalRate = 3.0f;

// Whether an on-screen control is shown and held down.
bool ShownAndHeld(const engine::HoldButton* control) {
    return control != nullptr && control->isActiveAndEnabled() && control->pressed();
}

float Fade(float speed, float top) {
    if (top <= 0.0f) {
        return 0.0f;
    }
    return std::clamp((top - speed) / (kFade * top), 0.0f, 1.0f);
}

}  // namespace

void CarController::Initialize() {
    if (initialized_) {
        return;
    }
    initialized_ = true;
    if (!rigid) {
        rigid = GetComponent<engine::Rigidbody>();
    }
    vehicle_ = GetComponent<engine::RaycastVehicle>();
    engine::Time::SetFixedDeltaTime(0.02f);
    if (rigid) {
        rigid->maxAngularVelocity = 5.0f;
        rigid->mass = mass;
    }
    if (vehicle_) {
        for (engine::RaycastVehicle::Wheel& wheel : vehicle_->wheels) {
            wheel.suspensionStiffness = suspensionStiffness;
            wheel.suspensionDamping = suspensionDamping;
            wheel.suspensionTravel = suspensionTravel;
            wheel.frictionSlip = frictionSlip;
            wheel.rollInfluence = rollInfluence;
        }
        // Held (100 x brake) pins the bus; the pedals never reach this.
        vehicle_->holdBrakeTorque = 10.0f * brake;
    }
}

float CarController::brakeLevel() const {
    if (!vehicle_ || vehicle_->wheels.empty() || brake == 0.0f) {
        return 0.0f;
    }
    float total = 0.0f;
    for (const engine::RaycastVehicle::Wheel& wheel : vehicle_->wheels) {
        total += wheel.brakeTorque;
    }
    return total / static_cast<float>(vehicle_->wheels.size()) / brake;
}

void CarController::DisableRigidBody() {
    Initialize();
    if (vehicle_) {
        for (engine::RaycastVehicle::Wheel& wheel : vehicle_->wheels) {
            wheel.brakeTorque = 100.0f * brake;
            wheel.motorTorque = 0.0f;
        }
    }
    SetEnabled(false);
    if (rigid) {
        rigid->SetVelocity(glm::vec3(0.0f));
        rigid->SetAngularVelocity(glm::vec3(0.0f));
    }
    speed = 0.0f;
}

void CarController::EnableRigidBody() {
    Initialize();
    SetEnabled(true);
}

void CarController::Pause() {
    Initialize();
    if (paused_) {
        DisableRigidBody();
        return;
    }
    paused_ = true;
    storedMotorTorgue = 0.0f;
    if (vehicle_ && !vehicle_->wheels.empty()) {
        for (const engine::RaycastVehicle::Wheel& wheel : vehicle_->wheels) {
            storedMotorTorgue += wheel.motorTorque;
        }
        storedMotorTorgue /= static_cast<float>(vehicle_->wheels.size());
    }
    storedVelocity = rigid ? rigid->velocity() : glm::vec3(0.0f);
    DisableRigidBody();
}

void CarController::ContinueFromPause() {
    Initialize();
    if (!paused_) {
        SetEnabled(true);
        return;
    }
    paused_ = false;
    if (vehicle_) {
        size_t main = std::min(kMainWheels, vehicle_->wheels.size());
        for (size_t i = 0; i < main; ++i) {
            vehicle_->wheels[i].motorTorque = storedMotorTorgue;
        }
    }
    if (rigid) {
        rigid->SetVelocity(storedVelocity);
    }
    storedVelocity = glm::vec3(0.0f);
    storedMotorTorgue = 0.0f;
    SetEnabled(true);
}

void CarController::Start() {
    Initialize();
}

engine::HoldButton* CarController::button(int control) const {
    switch (control) {
        case Gas:
            return gasPedalUI.Get();
        case Brake:
            return brakePedalUI.Get();
        case Left:
            return leftArrowUI.Get();
        case Right:
            return rightArrowUI.Get();
        case Handbrake:
            return handbrakeUI.Get();
        default:
            return nullptr;
    }
}

float CarController::ControlInput(int control) const {
    if (control == Brake) {
        const engine::HoldButton* pedal = button(Brake);
        return std::max({pedal != nullptr ? pedal->input() : 0.0f, keyBrake_, triggerBrake_});
    }
    if (engine::HoldButton* b = button(control)) {
        return b->input();
    }
    return keyDown_[control] ? 1.0f : 0.0f;
}

void CarController::Update() {
    // Keys press the on-screen pedal, so both ramp and read alike; only changes are passed on,
    // so a key left alone does not let go of a control that something else holds. The steering
    // keys go to the steering itself, which eases them in whether the arrows are shown or not.
    const std::array<bool, kControls> keys = HeldControls();
    for (int c = 0; c < kControls; ++c) {
        if (c == Left || c == Right) {
            continue;
        }
        if (keys[c] != keyDown_[c]) {
            keyDown_[c] = keys[c];
            if (engine::HoldButton* b = button(c)) {
                b->SetPressed(keys[c]);
            }
        }
    }
    UpdateKeyBrake();
    triggerBrake_ = std::clamp(
        engine::Input::GetControllerAxis(engine::ControllerAxis::LeftTrigger), 0.0f, 1.0f);
    UpdateSteering(keys[Left], keys[Right]);
}

void CarController::UpdateSteering(bool leftKey, bool rightKey) {
    SteeringInput::Held held;
    held.left = leftKey || ShownAndHeld(leftArrowUI.Get());
    held.right = rightKey || ShownAndHeld(rightArrowUI.Get());
    const engine::SpringDial* wheel = steeringWheelUI.Get();
    held.wheel = wheel != nullptr && wheel->isActiveAndEnabled() ? wheel->value() : 0.0f;
    held.stick = engine::Input::GetControllerAxis(engine::ControllerAxis::LeftX);
    steering_.control = steeringControl;
    steering_.sensitivity = steeringSensitivity;
    steering_.Step(held, engine::Time::deltaTime());
}

std::array<bool, CarController::kControls> CarController::HeldControls() {
    using engine::ControllerAxis;
    using engine::ControllerButton;
    using engine::Input;
    using engine::Key;
    // A game controller: triggers for the pedals, the pad to steer, B to park.
    return {
        Input::GetKey(Key::Up) || Input::GetKey(Key::W) ||
            Input::GetControllerAxis(ControllerAxis::RightTrigger) > 0.3f,
        false,  // the brake has keys of its own: UpdateKeyBrake
        Input::GetKey(Key::Left) || Input::GetKey(Key::A) ||
            Input::GetControllerButton(ControllerButton::DPadLeft),
        Input::GetKey(Key::Right) || Input::GetKey(Key::D) ||
            Input::GetControllerButton(ControllerButton::DPadRight),
        Input::GetKey(Key::Space) || Input::GetControllerButton(ControllerButton::B),
    };
}

void CarController::UpdateKeyBrake() {
    using engine::Input;
    using engine::Key;
    // The brake key is firm; Shift makes it the full brake. Reversing is not braking: from a
    // stand the key reverses at full. The trigger is the pedal itself.
    float wanted = 0.0f;
    if (Input::GetKey(Key::Down) || Input::GetKey(Key::S)) {
        const bool full = Input::GetKey(Key::LeftShift) || Input::GetKey(Key::RightShift);
        wanted = full || !rollingForward_ ? 1.0f : keyBrakePedal;
    }
    const float change = kKeyPedalRate * engine::Time::deltaTime();
    keyBrake_ = wanted > keyBrake_ ? std::min(wanted, keyBrake_ + change)
                                   : std::max(wanted, keyBrake_ - change);
}

void CarController::ReleaseKeys() {
    for (int c = 0; c < kControls; ++c) {
        if (keyDown_[c]) {
            keyDown_[c] = false;
            if (engine::HoldButton* b = button(c)) {
                b->SetPressed(false);
            }
        }
    }
    keyBrake_ = 0.0f;
    triggerBrake_ = 0.0f;
    steering_.Reset();
}

void CarController::OnDisable() {
    ReleaseKeys();
    // A disabled controller drives nothing; the brakes stay as they are (held or parked).
    if (vehicle_) {
        for (engine::RaycastVehicle::Wheel& wheel : vehicle_->wheels) {
            wheel.motorTorque = 0.0f;
        }
    }
}

CarController::WheelForces CarController::Forces(float drive, float forward, bool handbrake) const {
    WheelForces forces;
    if (drive > kDeadZone) {
        if (forward < -kStopSpeed) {
            // Gas while rolling back brakes first.
            forces.front = drive * brake;
            forces.rear = drive * 0.5f * brake;
        } else {
            forces.motor = drive * maxMotorTorque * Fade(forward, topSpeed);
        }
    } else if (drive < -kDeadZone) {
        float pedal = -drive;
        if (forward < kStopSpeed) {
            forces.motor = -pedal * reverseTorque * Fade(-forward, reverseTopSpeed);
        } else {
            forces.front = pedal * brake;
            forces.rear = pedal * 0.5f * brake;
        }
    } else {
        forces.front = forces.rear = brake / 25.0f;
    }
    if (handbrake) {
        forces.rear = brake;
    }
    return forces;
}

void CarController::FixedUpdate() {
    if (!rigid || !vehicle_) {
        return;
    }
    glm::vec3 velocity = rigid->velocity();
    speed = glm::length(velocity) * 3.0f;
    float forward = glm::dot(velocity, rigid->transform().forward());
    rollingForward_ = forward >= kStopSpeed;

    float drive = ControlInput(Gas) - ControlInput(Brake);
    float steer = steering_.value();
    bool handbrake = ControlInput(Handbrake) > 0.1f;

    const WheelForces forces = Forces(drive, forward, handbrake);
    const float motor = forces.motor;
    const float front = forces.front;
    const float rear = forces.rear;
    throttle_ = maxMotorTorque > 0.0f ? std::min(std::abs(motor) / maxMotorTorque, 1.0f) : 0.0f;

    float share = std::clamp(std::abs(forward) / std::max(topSpeed, 0.1f), 0.0f, 1.0f);
    float angle = steer * (maxSteerAngle + (steerAngleAtTopSpeed - maxSteerAngle) * share);

    for (size_t i = 0; i < vehicle_->wheels.size(); ++i) {
        engine::RaycastVehicle::Wheel& wheel = vehicle_->wheels[i];
        bool main = i < kMainWheels;
        if (wheel.steerable) {
            wheel.motorTorque = 0.0f;
            wheel.brakeTorque = front;
            wheel.steerAngle = angle;
        } else {
            wheel.motorTorque = main && !handbrake ? motor : 0.0f;
            wheel.brakeTorque = rear;
            wheel.steerAngle = 0.0f;
        }
    }
}
