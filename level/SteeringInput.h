#pragma once

#include <cstdint>

#include "core/SteeringControl.h"

// Turns what the player holds into the bus's steering, from -1 (full left) to 1 (full right),
// as the settings ask:
//  - held controls (the on-screen arrows, the keys, the controller's pad) ease in: the steering
//    each way rises towards full while one is held and goes back to the centre when it is let
//    go, at kRampRate x sensitivity per second;
//  - the on-screen wheel steers as far as it is turned, and with the Stick choice so does the
//    controller's left stick once past a small dead zone; with the other choices the stick
//    pushed past kStickAsKey counts as a held control, as the pad does;
//  - the sensitivity then shapes the answer: a small input steers sensitivity times as far,
//    and a full one is always full lock, so every choice can still take a tight corner.
class SteeringInput {
public:
    struct Held {
        bool left = false;
        bool right = false;
        float wheel = 0.0f;  // the on-screen wheel, -1..1
        float stick = 0.0f;  // the controller's left stick across, -1..1
    };

    // Per second at 100 %: full lock in a third of a second, as the on-screen pedals ramp.
    static constexpr float kRampRate = 3.0f;
    static constexpr float kStickDeadZone = 0.1f;
    static constexpr float kStickAsKey = 0.4f;
    // The sensitivity setting, in percent.
    static constexpr int32_t kMinSensitivity = 50;
    static constexpr int32_t kMaxSensitivity = 150;
    static constexpr int32_t kSensitivityStep = 10;
    static constexpr int32_t kDefaultSensitivity = 100;

    // Any percent made one the setting offers: held within the range and rounded to a step.
    static int32_t CheckedSensitivity(int32_t percent);
    // The stick's position across past the dead zone: 0 at the zone's edge, 1 pushed fully.
    static float StickSteering(float x);
    // The steering for `input` (-1..1) at `sensitivity` percent: x (s + (1 - s) |x|), whose slope
    // at the centre is s and whose ends stay at -1 and 1.
    static float Shape(float input, int32_t sensitivity);

    SteeringControl control = SteeringControl::Arrows;
    int32_t sensitivity = kDefaultSensitivity;

    // One frame of `seconds` with these controls held; returns the new steering.
    float Step(const Held& held, float seconds);
    float value() const { return value_; }
    // Straight ahead at once, nothing held (a paused or parked bus).
    void Reset();

private:
    float left_ = 0.0f;  // the held controls' steering each way, 0..1
    float right_ = 0.0f;
    float value_ = 0.0f;
};
