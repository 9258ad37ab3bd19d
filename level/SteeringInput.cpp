#include "level/SteeringInput.h"

#include <algorithm>
#include <cmath>

namespace {

// An axis or wheel value that is a number, within -1..1; anything else counts as centred.
float Axis(float value) {
    return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
}

float Fraction(int32_t sensitivity) {
    return static_cast<float>(SteeringInput::CheckedSensitivity(sensitivity)) / 100.0f;
}

}  // namespace

int32_t SteeringInput::CheckedSensitivity(int32_t percent) {
    const int32_t held = std::clamp(percent, kMinSensitivity, kMaxSensitivity);
    const int32_t steps = (held - kMinSensitivity + kSensitivityStep / 2) / kSensitivityStep;
    return std::min(kMinSensitivity + steps * kSensitivityStep, kMaxSensitivity);
}

float SteeringInput::StickSteering(float x) {
    const float stick = Axis(x);
    const float beyond = std::abs(stick) - kStickDeadZone;
    if (beyond <= 0.0f) {
        return 0.0f;
    }
    return std::copysign(beyond / (1.0f - kStickDeadZone), stick);
}

float SteeringInput::Shape(float input, int32_t sensitivity) {
    const float x = Axis(input);
    const float s = Fraction(sensitivity);
    return std::clamp(x * (s + (1.0f - s) * std::abs(x)), -1.0f, 1.0f);
}

float SteeringInput::Step(const Held& held, float seconds) {
    bool left = held.left;
    bool right = held.right;
    float proportional = Axis(held.wheel);
    if (control == SteeringControl::Stick) {
        proportional += StickSteering(held.stick);
    } else {
        const float stick = Axis(held.stick);
        left = left || stick < -kStickAsKey;
        right = right || stick > kStickAsKey;
    }
    const float change = kRampRate * Fraction(sensitivity) * std::max(seconds, 0.0f);
    left_ = std::clamp(left ? left_ + change : left_ - change, 0.0f, 1.0f);
    right_ = std::clamp(right ? right_ + change : right_ - change, 0.0f, 1.0f);
    value_ = Shape(right_ - left_ + proportional, sensitivity);
    return value_;
}

void SteeringInput::Reset() {
    left_ = 0.0f;
    right_ = 0.0f;
    value_ = 0.0f;
}
