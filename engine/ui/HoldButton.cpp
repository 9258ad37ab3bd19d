#include "engine/ui/HoldButton.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void HoldButton::Step(float seconds) {
    const float change = sensitivity * std::max(seconds, 0.0f);
    input_ = std::clamp(pressed() ? input_ + change : input_ - change, 0.0f, 1.0f);
}

void HoldButton::Update() {
    Step(Time::deltaTime());
}

void HoldButton::OnDisable() {
    pressed_ = false;
    pointerHeld_ = false;
    input_ = 0.0f;
}

}  // namespace engine
