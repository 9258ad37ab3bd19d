#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "core/SteeringControl.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "level/SteeringInput.h"

namespace engine {
class HoldButton;
class RaycastVehicle;
class Rigidbody;
class SpringDial;
}  // namespace engine

// The bus's driving physics: pedals from the hold controls, steering from the arrows, the
// on-screen wheel, the keys and a game controller as the player's steering settings ask
// (SteeringInput), brakes per wheel, and the hold, pause and resume the level needs.
class CarController : public engine::ComponentBase<CarController> {
public:
    float speed = 0.0f;  // the rigid body's speed x 3, updated every physics step
    // Full brake torque of one wheel, N m: the full pedal stops the 12 t bus from 50 on `speed`
    // in under 2 s, the brake key's firm pedal from 30 in under 3 s.
    float brake = 22000.0f;
    engine::Ref<engine::Rigidbody> rigid;
    engine::Ref<engine::HoldButton> gasPedalUI;
    engine::Ref<engine::HoldButton> brakePedalUI;
    engine::Ref<engine::HoldButton> leftArrowUI;
    engine::Ref<engine::HoldButton> rightArrowUI;
    engine::Ref<engine::HoldButton> handbrakeUI;
    engine::Ref<engine::SpringDial> steeringWheelUI;
    // The player's steering settings (SaveScore's, handed over with the controls).
    SteeringControl steeringControl = SteeringControl::Arrows;
    int32_t steeringSensitivity = SteeringInput::kDefaultSensitivity;
    glm::vec3 storedVelocity{0.0f};
    float storedMotorTorgue = 0.0f;

    // Tuning: a heavy city bus. The wheels (where, how big, which steer) come with the vehicle;
    // the controller gives them the bus's springs and tyres.
    float mass = 12000.0f;
    float maxMotorTorque = 5000.0f;  // per driven wheel, N m
    // The brake key alone presses the pedal this far: a firm stop that the passengers still take
    // as light braking (0.75 x pedal stays below 0.3). Shift with it, a controller's
    // trigger or the on-screen pedal held down give the full brake.
    float keyBrakePedal = 0.39f;
    float reverseTorque = 3500.0f;
    float topSpeed = 20.0f;  // m/s: 60 on `speed`
    float reverseTopSpeed = 5.0f;
    float maxSteerAngle = 45.0f;            // degrees, standing
    float steerAngleAtTopSpeed = 8.0f;      // degrees, at top speed
    float suspensionStiffness = 350000.0f;  // N/m per wheel
    float suspensionDamping = 35000.0f;     // N s/m per wheel
    float suspensionTravel = 0.2f;
    float frictionSlip = 1.1f;
    float rollInfluence = 0.05f;

    void Initialize();
    float brakeLevel() const;
    // How hard the motor pulls, 0..1 of its full torque, as of the last physics step.
    float throttleLevel() const { return throttle_; }
    // Where the player steers, -1 (full left) to 1 (full right), as of the last frame.
    float steering() const { return steering_.value(); }
    void DisableRigidBody();
    void EnableRigidBody();
    // A second pause keeps what the first one stored (the bus stands still by then), and a resume
    // without a pause leaves the motion alone, so no pair of overlapping requests loses it.
    void Pause();
    void ContinueFromPause();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

private:
    // The five controls in the order of their keys.
    enum Control { Gas, Brake, Left, Right, Handbrake, kControls };

    // Torque on each driven wheel, and the brake of a front and of a rear wheel.
    struct WheelForces {
        float motor = 0.0f;
        float front = 0.0f;
        float rear = 0.0f;
    };

    engine::HoldButton* button(int control) const;
    float ControlInput(int control) const;
    // Which controls the keyboard and the game controller's buttons hold (the brake:
    // UpdateKeyBrake; the stick: UpdateSteering).
    static std::array<bool, kControls> HeldControls();
    // Steps the steering with the arrows, the wheel, these keys and the stick.
    void UpdateSteering(bool leftKey, bool rightKey);
    // Ramps the brake keys' pedal toward what the keys ask for.
    void UpdateKeyBrake();
    // What the pedals ask of the wheels at this forward speed (m/s, negative rolling back).
    WheelForces Forces(float drive, float forward, bool handbrake) const;
    void ReleaseKeys();

    engine::Ref<engine::RaycastVehicle> vehicle_;
    bool initialized_ = false;
    bool paused_ = false;
    bool keyDown_[kControls] = {};
    // The brake from the keys and from the controller's trigger; the keys do not press the
    // on-screen pedal, which would ramp to full.
    float keyBrake_ = 0.0f;
    float triggerBrake_ = 0.0f;
    float throttle_ = 0.0f;
    bool rollingForward_ = false;  // as of the last physics step: the brake pedal brakes
    SteeringInput steering_;
};
